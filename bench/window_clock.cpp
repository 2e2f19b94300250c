// Times a program's start as its user sees it: from starting it to its
// window being mapped, and to the first picture in that window that is not
// all black. Both are waited for as X events (the map as MapNotify, the
// picture as Damage reports), never by polling. Not a test; the script
// bench/window_start.sh runs it.
//   window_clock PROGRAM [ARGS...]
// Prints "mapped_s <S> picture_s <S> windows <N>", then ends the program.
// A program that replaces its first window by another (to change its kind)
// is timed to the map of the one that shows the picture; N counts both.

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>

namespace {

using Clock = std::chrono::steady_clock;
constexpr int timeout_ms = 20000;

double seconds_since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

std::optional<long> window_pid(Display* display, Window window) {
    const Atom pid_atom = XInternAtom(display, "_NET_WM_PID", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    std::optional<long> pid;
    if (XGetWindowProperty(display, window, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &count, &after,
                           &data) == Success &&
        data != nullptr && format == 32 && count == 1) {
        pid = *reinterpret_cast<long*>(data);
    }
    if (data != nullptr) XFree(data);
    return pid;
}

// A window that is not all on the screen yet cannot be read: that is an X
// error here, and the picture is looked at again with the next report.
bool read_failed = false;
int note_error(Display*, XErrorEvent*) {
    read_failed = true;
    return 0;
}

bool shows_more_than_black(Display* display, Window window) {
    XWindowAttributes attributes;
    if (XGetWindowAttributes(display, window, &attributes) == 0 || attributes.map_state != IsViewable)
        return false;
    read_failed = false;
    XImage* image = XGetImage(display, window, 0, 0, attributes.width, attributes.height, AllPlanes, ZPixmap);
    XSync(display, False);
    if (image == nullptr || read_failed) {
        if (image != nullptr) XDestroyImage(image);
        return false;
    }
    bool coloured = false;
    for (int y = 0; y < image->height && !coloured; ++y) {
        const char* row = image->data + static_cast<long>(y) * image->bytes_per_line;
        if (image->bits_per_pixel == 32) {
            // Straight from the bytes: XGetPixel for every pixel would be
            // slower than the program being timed.
            const auto* pixels = reinterpret_cast<const std::uint32_t*>(row);
            for (int x = 0; x < image->width && !coloured; ++x) coloured = (pixels[x] & 0xFFFFFF) != 0;
        } else {
            for (int x = 0; x < image->width && !coloured; ++x)
                coloured = (XGetPixel(image, x, y) & 0xFFFFFF) != 0;
        }
    }
    XDestroyImage(image);
    return coloured;
}

// Waits for the next event, at most until the deadline.
bool next_event(Display* display, XEvent& event, Clock::time_point deadline) {
    while (XPending(display) == 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
        if (left <= 0) return false;
        pollfd ready = {ConnectionNumber(display), POLLIN, 0};
        poll(&ready, 1, static_cast<int>(left));
    }
    XNextEvent(display, &event);
    return true;
}

struct Clocked {
    double mapped = -1;
    double picture = -1;
    int windows = 0;  // mapped, up to the one with the picture
};

class Watch {
public:
    Watch(Display* display, int damage_base) : display_(display), damage_base_(damage_base) {}

    // Returns false when the deadline passed first.
    bool run(pid_t program, Clock::time_point start, Clocked& times) {
        const auto deadline = start + std::chrono::milliseconds(timeout_ms);
        XEvent event;
        while (times.picture < 0) {
            if (!next_event(display_, event, deadline)) return false;
            if (event.type == CreateNotify && event.xcreatewindow.parent == DefaultRootWindow(display_)) {
                const Window created = event.xcreatewindow.window;
                XSelectInput(display_, created, StructureNotifyMask);
                // It may have been mapped before it was watched.
                XWindowAttributes attributes;
                if (XGetWindowAttributes(display_, created, &attributes) != 0 &&
                    attributes.map_state != IsUnmapped) {
                    mapped(created, program, start, times);
                }
            } else if (event.type == MapNotify && window_ == None) {
                mapped(event.xmap.window, program, start, times);
            } else if (event.type == DestroyNotify && event.xdestroywindow.window == window_) {
                // Replaced by another before it showed a picture: that one counts.
                window_ = None;
            } else if (event.type == damage_base_ + XDamageNotify) {
                // The time it was drawn, not the time the picture was read back.
                const double drawn = seconds_since(start);
                XDamageSubtract(display_, damage_, None, None);
                if (shows_more_than_black(display_, window_)) times.picture = drawn;
            }
        }
        return true;
    }

private:
    void mapped(Window window, pid_t program, Clock::time_point start, Clocked& times) {
        if (window_ != None || window_pid(display_, window) != program) return;
        times.mapped = seconds_since(start);
        ++times.windows;
        window_ = window;
        damage_ = XDamageCreate(display_, window, XDamageReportNonEmpty);
        if (shows_more_than_black(display_, window)) times.picture = seconds_since(start);
    }

    Display* display_;
    int damage_base_;
    Window window_ = None;
    Damage damage_ = None;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: window_clock PROGRAM [ARGS...]\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "window_clock: cannot open the display\n");
        return 1;
    }
    int damage_base = 0;
    int damage_error = 0;
    if (!XDamageQueryExtension(display, &damage_base, &damage_error)) {
        std::fprintf(stderr, "window_clock: the display has no Damage extension\n");
        return 1;
    }
    XSetErrorHandler(note_error);
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    const Clock::time_point start = Clock::now();
    const pid_t program = fork();
    if (program < 0) return 1;
    if (program == 0) {
        // What the program prints is not the clock's output.
        if (std::freopen("/dev/null", "w", stdout) == nullptr) _exit(126);
        execvp(argv[1], argv + 1);
        _exit(127);
    }
    Clocked times;
    const bool seen = Watch(display, damage_base).run(program, start, times);
    kill(program, SIGTERM);
    waitpid(program, nullptr, 0);
    if (!seen) {
        std::fprintf(stderr, "window_clock: no window with a picture from %s within %d ms\n", argv[1], timeout_ms);
        return 1;
    }
    std::printf("mapped_s %.4f picture_s %.4f windows %d\n", times.mapped, times.picture, times.windows);
    XCloseDisplay(display);
    return 0;
}
