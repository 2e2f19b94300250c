#pragma once
// Whether OpenGL draws on the processor (llvmpipe and the like, as in a
// virtual machine or under Xvfb): there it costs about four times the
// processor time of SDL's own software renderer for the same picture.

#include <SDL.h>

#include <string_view>

namespace backends::sdl {

// Whether an OpenGL renderer's name (GL_RENDERER) names a rasterizer that
// runs on the processor, also behind a layer ("zink (llvmpipe ...)",
// "virgl (LLVMPIPE ...)").
bool names_software_rasterizer(std::string_view renderer_name);

// Whether the renderer draws with OpenGL on the processor; false for any
// renderer that is not OpenGL.
bool draws_with_software_opengl(SDL_Renderer* renderer);

}  // namespace backends::sdl
