// Loads SHIP.SPT from the current directory the way a user does, on the
// headless backend, so that scripts/measure-read-memory can take the peak
// memory of the read: "demo" starts shipdemo (space bar, the load, the end
// of the script), "editor" starts spredit and loads SHIP with F2.

#include <cstdio>
#include <string>

#include "backends/headless/headless_backend.h"
#include "console/keys.h"
#include "console/run.h"
#include "demo/demo_loop.h"
#include "editor/editor.h"

int main(int argc, char** argv) {
    const std::string program = argc == 2 ? argv[1] : "";
    backends::headless::HeadlessBackend backend;
    backend.key(console::keys::space);
    if (program == "demo") return console::run_program(backend, demo::run_shipdemo);
    if (program == "editor") {
        backend.key(console::keys::f2).text("SHIP").key(console::keys::enter);
        return console::run_program(backend, editor::run_spredit);
    }
    std::fprintf(stderr, "usage: spt_read_peak demo|editor (in a directory holding SHIP.SPT)\n");
    return 2;
}
