// The demo on the headless backend, for the demo's end-to-end test.
//
//   demo_picture PNG [KEY...]   in the current directory (which holds
//                               SHIP.SPT): the space bar, then each KEY as a
//                               key string, then one pass without a key;
//                               writes the picture then on show as PNG.

#include <iostream>

#include "backends/headless/headless_backend.h"
#include "console/console.h"
#include "demo/demo_loop.h"

int main(int argc, char** argv) {
    if (argc < 2) {
        std::cerr << "usage: demo_picture PNG [KEY...]\n";
        return 2;
    }
    console::headless::HeadlessBackend backend;
    backend.key(" ");
    for (int i = 2; i < argc; ++i) backend.key(argv[i]);
    backend.idle(1);
    console::Console con(backend);
    demo::DemoState state;
    try {
        demo::start_demo(con, state);
        demo::animate(con, state);
    } catch (const console::headless::ScriptEnded&) {
    } catch (const console::ProgramEnd& end) {
        std::cerr << "demo_picture: the demo ended with " << end.exit_code << "\n";
        return 1;
    }
    if (!console::headless::write_png(con.page(con.visible_page()), argv[1])) {
        std::cerr << "demo_picture: cannot write " << argv[1] << "\n";
        return 1;
    }
    return 0;
}
