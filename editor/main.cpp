#include "console/sdl/run_in_window.h"
#include "editor/editor.h"

int main() {
    return console::run_in_window("spredit", editor::run_spredit);
}
