#include "console/run.h"
#include "console/sdl/sdl_backend.h"
#include "editor/editor.h"

int main() {
    console::SdlBackend backend("spredit");
    return console::run_program(backend, editor::run_spredit);
}
