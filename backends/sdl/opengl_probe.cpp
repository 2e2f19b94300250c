/*
 * Forks a child that starts SDL, makes a hidden OpenGL window and sends one letter about the
 * renderer back through a pipe. The parent waits for that letter with a time limit, reaps the
 * child and translates the letter, so the SDL and OpenGL start-up stays out of the calling
 * process.
 */
#include "backends/sdl/opengl_probe.h"

#include <SDL.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <initializer_list>

namespace console::sdl {
namespace {

// Making a first OpenGL context can take a while on a real driver.
constexpr int probe_timeout_ms = 5000;

// Looks for a part of the name, as llvmpipe, for one, adds further details after its own.
bool names_software_renderer(const char* name) {
    for (const char* software : {"llvmpipe", "softpipe", "SWR", "Software Rasterizer"}) {
        if (std::strstr(name, software) != nullptr) return true;
    }
    return false;
}

// Runs in the child: a hidden window, a context, the renderer's name.
char verdict_in_this_process() {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 'n';
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window == nullptr || SDL_GL_CreateContext(window) == nullptr) return 'n';
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int gl_renderer = 0x1F01;
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (get_string == nullptr) return 'n';
    const auto* name = reinterpret_cast<const char*>(get_string(gl_renderer));
    if (name == nullptr) return 'n';
    return names_software_renderer(name) ? 'p' : 'g';
}

OpenGl opengl_of(char verdict) {
    switch (verdict) {
        case 'g': return OpenGl::gpu;
        case 'p': return OpenGl::processor;
        case 'n': return OpenGl::none;
        default: return OpenGl::unknown;
    }
}

char read_verdict(int fd) {
    pollfd ready = {fd, POLLIN, 0};
    char verdict = '?';
    // A timeout or failed poll leaves '?', and so does a child that ends without writing: poll
    // then reports the closed pipe and read returns 0 bytes.
    if (poll(&ready, 1, probe_timeout_ms) == 1 && read(fd, &verdict, 1) != 1) verdict = '?';
    return verdict;
}

}  // namespace

OpenGl probe_opengl() {
    int fds[2];
    if (pipe2(fds, O_CLOEXEC) != 0) return OpenGl::unknown;
    const pid_t child = fork();
    if (child < 0) {
        close(fds[0]);
        close(fds[1]);
        return OpenGl::unknown;
    }
    if (child == 0) {
        close(fds[0]);
        const char verdict = verdict_in_this_process();
        const ssize_t written = write(fds[1], &verdict, 1);
        // Nothing of the child's is cleaned up: exit at once, leaving the
        // display connection and the parent's state alone.
        _exit(written == 1 ? 0 : 1);
    }
    // While this copy of the write end stayed open, a child that died silently would not close the
    // pipe, and the whole time limit would pass.
    close(fds[1]);
    const char verdict = read_verdict(fds[0]);
    close(fds[0]);
    // A child that gave no answer may still be stuck, and waitpid below would block for as long as
    // it is.
    if (verdict == '?') kill(child, SIGKILL);
    int status = 0;
    // A signal can interrupt the wait, so it is repeated until the child is reaped.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return opengl_of(verdict);
}

}  // namespace console::sdl
