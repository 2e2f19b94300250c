/*
 * Reads the environment to steer SDL's choice of video driver before it starts, and to word the
 * error when no window could be opened.
 */
#include "backends/sdl/display_check.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cstdlib>

namespace backends::sdl {

namespace {

bool is_set(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// An inherited socket or an absolute display path needs no runtime directory. Otherwise the name
// is relative to XDG_RUNTIME_DIR, of which only its being an existing directory is tested, not the
// socket in it.
bool wayland_reachable() {
    if (is_set("WAYLAND_SOCKET")) return true;
    const char* display = std::getenv("WAYLAND_DISPLAY");
    if (display != nullptr && display[0] == '/') return true;
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    struct stat status {};
    return runtime != nullptr && runtime[0] == '/' && ::stat(runtime, &status) == 0 && S_ISDIR(status.st_mode);
}

}  // namespace

void skip_unreachable_wayland() {
    if (SDL_GetHint(SDL_HINT_VIDEODRIVER) != nullptr || wayland_reachable()) return;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
}

std::string no_display_message() {
    if (is_set("DISPLAY")) return std::string("cannot open display ") + std::getenv("DISPLAY");
    if (is_set("WAYLAND_DISPLAY")) {
        return std::string("cannot open Wayland display ") + std::getenv("WAYLAND_DISPLAY");
    }
    return "no display to open a window on: DISPLAY is not set";
}

}  // namespace backends::sdl
