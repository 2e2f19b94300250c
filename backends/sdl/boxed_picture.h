#pragma once
// The picture scaled on the processor (for SDL's software renderer): a
// streaming texture of the box's size that gets only the rows a new picture
// changes.

#include <SDL.h>

#include <memory>

#include "backends/sdl/picture_fit.h"
#include "backends/sdl/scaled_picture.h"
#include "backends/sdl/sdl_handles.h"
#include "console/page.h"

namespace backends::sdl {

class BoxedPicture {
public:
    explicit BoxedPicture(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~BoxedPicture() = default;
    BoxedPicture(const BoxedPicture&) = delete;
    BoxedPicture& operator=(const BoxedPicture&) = delete;

    // A texture for a box of this size, showing `picture` unless it is null.
    // Throws std::runtime_error when the texture cannot be made.
    void fit(Size box, SDL_Window* window, const console::Page* picture);
    // `shown` is the picture the texture shows now.
    void upload(const console::Page& shown, const console::Page& picture);
    void draw(const SDL_Rect& box);
    // Only the part of the window within the box given, where the window
    // still shows the rest of the last draw.
    void draw_part(const SDL_Rect& part, const SDL_Rect& box);

private:
    void draw_rows(const console::Page& picture, RowSpan rows);

    SDL_Renderer* renderer_;
    TextureHandle texture_;
    std::unique_ptr<PictureScaler> scaler_;
    bool current_ = false;  // shows the picture last uploaded
};

}  // namespace backends::sdl
