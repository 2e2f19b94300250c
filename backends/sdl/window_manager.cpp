/*
 * Decides whether fullscreen can be left to the window manager, by searching the feature list on
 * the X11 root window for the fullscreen atom. Without X11 in the build, or with a window on
 * another video driver, the answer is true and nothing is asked.
 */
#include "backends/sdl/window_manager.h"

#include <SDL_syswm.h>

namespace backends::sdl {

#if defined(SDL_VIDEO_DRIVER_X11)
namespace {

// Whether a property of the root window lists the atom.
bool root_lists_atom(Display* display, Atom property, Atom wanted) {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // A property that does not exist still gives Success, with format 0 and no items, so the
    // format test below turns it into false. The length 4096 counts 32-bit units, hence at most
    // 4096 atoms are read.
    if (XGetWindowProperty(display, DefaultRootWindow(display), property, 0, 4096, False, XA_ATOM, &type, &format,
                           &count, &after, &data) != Success) {
        return false;
    }
    bool found = false;
    if (data != nullptr && format == 32) {
        const auto* atoms = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count && !found; ++i) found = atoms[i] == wanted;
    }
    if (data != nullptr) XFree(data);
    return found;
}

}  // namespace
#endif

bool window_manager_does_fullscreen(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    // SDL reads the version from the struct to learn its layout, so it must be set before the
    // call.
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) != SDL_TRUE || info.subsystem != SDL_SYSWM_X11) return true;
    Display* display = info.info.x11.display;
    return root_lists_atom(display, XInternAtom(display, "_NET_SUPPORTED", False),
                           XInternAtom(display, "_NET_WM_STATE_FULLSCREEN", False));
#else
    (void)window;
    return true;
#endif
}

}  // namespace backends::sdl
