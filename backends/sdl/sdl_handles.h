#pragma once
// Owners of SDL's window, renderer and textures: each is destroyed with its
// own SDL function when its owner goes, also when a constructor throws
// half-way.

#include <SDL.h>

#include <memory>

namespace backends::sdl {

struct WindowDestroyer {
    void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
};
struct RendererDestroyer {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct TextureDestroyer {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};

using WindowHandle = std::unique_ptr<SDL_Window, WindowDestroyer>;
using RendererHandle = std::unique_ptr<SDL_Renderer, RendererDestroyer>;
using TextureHandle = std::unique_ptr<SDL_Texture, TextureDestroyer>;

}  // namespace backends::sdl
