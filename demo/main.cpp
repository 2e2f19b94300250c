/*
 * Hands the demo to the window runner, whose result becomes the exit status.
 */
#include "console/sdl/run_in_window.h"
#include "demo/demo_loop.h"

int main() {
    return console::run_in_window("shipdemo", demo::run_shipdemo);
}
