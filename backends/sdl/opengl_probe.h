#pragma once
// Whether OpenGL here runs on a graphics processor, found out in a child
// process: loading the OpenGL libraries only to learn that they draw on the
// processor would keep tens of megabytes and a rasterizer's idle threads in
// this one for nothing.

namespace console::sdl {

enum class OpenGl {
    gpu,        // a graphics processor draws
    processor,  // OpenGL runs on the processor (llvmpipe and the like)
    none,       // no OpenGL context can be made
    unknown,    // the probe could not run
};

// Must be called before SDL is started in this process: the child starts
// SDL afresh on a copy of it.
OpenGl probe_opengl();

}  // namespace console::sdl
