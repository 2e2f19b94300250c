// The demo on the headless backend, for the demo's end-to-end tests.
//
//   demo_picture PNG [KEY...]   in the current directory (which holds
//                               SHIP.SPT): the space bar, then each KEY as a
//                               key string, then one pass without a key;
//                               writes the picture then on show as PNG.
//   demo_picture --failure PNG [DIR]
//                               in a directory where the demo cannot fly
//                               (or as if started in DIR, which need not
//                               exist, as the web page's directory): the
//                               space bar; writes the picture of the
//                               failure report that ends the demo.

#include <algorithm>
#include <iostream>
#include <string>

#include "backends/headless/headless_backend.h"
#include "console/console.h"
#include "demo/demo_loop.h"
#include "host/host_files.h"

namespace {

// The host's files, the program started in a directory of our choice.
struct StartedIn : host::PosixFileSystem {
    explicit StartedIn(std::string d) : directory(std::move(d)) {}
    host::Result<std::string> working_directory() override { return directory; }
    std::string directory;
};

int write_picture(const console::Page& picture, const char* path) {
    if (backends::headless::write_png(picture, path)) return 0;
    std::cerr << "demo_picture: cannot write " << path << "\n";
    return 1;
}

int failure_picture(const char* path, const char* directory) {
    backends::headless::HeadlessBackend backend;
    StartedIn files(directory != nullptr ? directory : "");
    if (directory != nullptr) backend.use_files(files);
    backend.key(" ").idle(1).keep_frames();
    console::Console con(backend);
    demo::DemoState state;
    try {
        demo::start_demo(con, state);
        demo::animate(con, state);
    } catch (const console::ProgramEnd& end) {
        const auto& log = backend.frame_log();
        const auto report = std::find_if(log.rbegin(), log.rend(),
                                         [](const backends::headless::FrameRecord& f) { return !f.text_mode; });
        if (end.exit_code == 1 && report != log.rend()) return write_picture(report->picture, path);
    }
    std::cerr << "demo_picture: the demo did not end with a failure report\n";
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: demo_picture PNG [KEY...] | demo_picture --failure PNG [DIR]\n";
        return 2;
    }
    if (std::string(argv[1]) == "--failure") {
        if (argc != 3 && argc != 4) {
            std::cerr << "usage: demo_picture --failure PNG [DIR]\n";
            return 2;
        }
        return failure_picture(argv[2], argc == 4 ? argv[3] : nullptr);
    }
    backends::headless::HeadlessBackend backend;
    backend.key(" ");
    for (int i = 2; i < argc; ++i) backend.key(argv[i]);
    backend.idle(1);
    console::Console con(backend);
    demo::DemoState state;
    try {
        demo::start_demo(con, state);
        demo::animate(con, state);
    } catch (const backends::headless::ScriptEnded&) {
    } catch (const console::ProgramEnd& end) {
        std::cerr << "demo_picture: the demo ended with " << end.exit_code << "\n";
        return 1;
    }
    return write_picture(con.page(con.visible_page()), argv[1]);
}
