/*
 * Tells from OpenGL's own name for its renderer whether the processor does the drawing.
 * draws_with_software_opengl asks SDL which driver is in use, looks up glGetString at run time and
 * passes the name it returns to names_software_rasterizer, which searches it for known fragments.
 * A step that yields nothing ends in false.
 */
#include "backends/sdl/software_opengl.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

namespace backends::sdl {
namespace {

// In lower case: drivers write some of them in capitals.
constexpr std::string_view software_rasterizers[] = {"llvmpipe", "softpipe", "swr", "software rasterizer"};

}  // namespace

bool names_software_rasterizer(std::string_view renderer_name) {
    std::string lower(renderer_name);
    // The lambda takes an unsigned char because std::tolower is undefined for negative values
    // other than EOF.
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(std::begin(software_rasterizers), std::end(software_rasterizers),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

bool draws_with_software_opengl(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // Six letters are compared, so "opengles2" passes as well as "opengl".
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int gl_renderer = 0x1F01;
    const auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (get_string == nullptr) return false;
    const auto* name = reinterpret_cast<const char*>(get_string(gl_renderer));
    return name != nullptr && names_software_rasterizer(name);
}

}  // namespace backends::sdl
