#include "console/run.h"
#include "console/sdl/sdl_backend.h"
#include "demo/demo_loop.h"

int main() {
    console::SdlBackend backend("shipdemo");
    return console::run_program(backend, demo::run_shipdemo);
}
