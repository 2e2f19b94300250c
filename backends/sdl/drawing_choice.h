#pragma once
// How the window's picture is drawn, chosen before the window is made: the
// kind of window (with OpenGL or without) cannot change afterwards without
// SDL replacing it by another. Decided from facts that cost next to nothing
// to learn, so that no OpenGL library is loaded where no graphics processor
// can be there to use it.

#include <string>

namespace backends::sdl {

enum class Drawing {
    processor,     // SDL's software renderer, the picture scaled on the processor; no OpenGL
    opengl,        // an OpenGL window, given up for `processor` on a software rasterizer
    named_opengl,  // the OpenGL renderer the user named, in an OpenGL window
    named_other,   // another renderer the user named, in a plain window
};

struct DrawingFacts {
    std::string named_renderer;  // SDL_RENDER_DRIVER (or its hint); empty when none
    bool shows_nothing = false;  // a video driver that shows nothing (offscreen, dummy)
    bool render_node = false;    // the kernel offers a graphics processor to draw with
};

Drawing choose_drawing(const DrawingFacts& facts);
bool opens_opengl_window(Drawing drawing);

// Whether a directory (normally /dev/dri) holds a render node, the device a
// graphics processor is drawn with through: "renderD128" and the like.
bool has_render_node(const char* dri_directory);

// SDL falls back to these without a display; a window there is never seen.
bool shows_nothing(const char* video_driver);

// The facts of this process and host; SDL's video must be started.
DrawingFacts drawing_facts_here();

}  // namespace backends::sdl
