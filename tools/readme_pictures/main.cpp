// readme_pictures DIRECTORY: renders the README's pictures of spredit and
// shipdemo on the headless backend into DIRECTORY, together with the example
// ship as an SPT file, as a PNG made by sptconv, and as the code of the web
// page's link to it (SHIP.link, the text after "#").

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

#include "backends/headless/headless_backend.h"
#include "console/run.h"
#include "demo/demo_loop.h"
#include "editor/editor.h"
#include "tools/readme_pictures/example_ship.h"
#include "tools/readme_pictures/four_by_three.h"
#include "tools/readme_pictures/shots.h"
#include "tools/sptconv/host_file.h"
#include "tools/sptconv/png_encode.h"
#include "tools/sptconv/sprite_files.h"
#include "web/sprite_links.h"

namespace fs = std::filesystem;

namespace readme_pictures {
namespace {

constexpr int ship_png_scale = 8;

// Runs the shot in the current directory, which holds SHIP.SPT.
void take(const Shot& shot, const fs::path& output) {
    backends::headless::HeadlessBackend backend;
    backend.keys(shot.keys);
    if (shot.idle_polls_after > 0) backend.idle(shot.idle_polls_after);
    console::run_program(backend, shot.program == Program::spredit ? editor::run_spredit : demo::run_shipdemo);
    const sptconv::CellPicture picture = four_by_three(backend.last_presented());
    sptconv::write_output_file(output / shot.file, sptconv::encode_png(picture, 1, sptconv::ColourZero::black));
}

void write_link(const fs::path& spt, const fs::path& output) {
    std::ifstream in(spt, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::ofstream(output, std::ios::binary) << web::link_of_file(spt.filename().string(), bytes) << "\n";
}

int render_all(const fs::path& output) {
    fs::create_directories(output);
    const fs::path work = fs::temp_directory_path() / ("readme-pictures-" + std::to_string(::getpid()));
    fs::create_directories(work);
    const fs::path previous = fs::current_path();
    fs::current_path(work);
    sptconv::write_sprite_file("SHIP.SPT", example_ship());
    sptconv::write_output_file(output / "ship.png", sptconv::encode_png(example_ship(), ship_png_scale));
    fs::copy_file("SHIP.SPT", output / "SHIP.SPT", fs::copy_options::overwrite_existing);
    write_link("SHIP.SPT", output / "SHIP.link");
    for (const Shot& shot : readme_shots()) {
        take(shot, output);
        std::cout << (output / shot.file).string() << "\n";
    }
    fs::current_path(previous);
    fs::remove_all(work);
    return 0;
}

}  // namespace
}  // namespace readme_pictures

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: readme_pictures DIRECTORY\n";
        return 2;
    }
    try {
        return readme_pictures::render_all(fs::absolute(argv[1]));
    } catch (const std::exception& error) {
        std::cerr << "readme_pictures: " << error.what() << "\n";
        return 1;
    }
}
