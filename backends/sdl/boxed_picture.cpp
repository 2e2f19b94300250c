#include "backends/sdl/boxed_picture.h"

#include <stdexcept>
#include <string>

namespace backends::sdl {
namespace {

// The window's own format where it has the same bytes as ARGB (alpha or
// not), so that copying to the window converts nothing.
Uint32 texture_format(SDL_Window* window) {
    const Uint32 format = SDL_GetWindowPixelFormat(window);
    return format == SDL_PIXELFORMAT_RGB888 ? format : Uint32{SDL_PIXELFORMAT_ARGB8888};
}

}  // namespace

void BoxedPicture::fit(Size box, SDL_Window* window, const console::Page* picture) {
    if (scaler_ != nullptr && scaler_->size().width == box.width && scaler_->size().height == box.height) {
        return;
    }
    texture_.reset();
    scaler_ = std::make_unique<PictureScaler>(box);
    texture_.reset(
        SDL_CreateTexture(renderer_, texture_format(window), SDL_TEXTUREACCESS_STREAMING, box.width, box.height));
    if (texture_ == nullptr) {
        throw std::runtime_error(std::string("cannot create the picture texture: ") + SDL_GetError());
    }
    SDL_SetTextureBlendMode(texture_.get(), SDL_BLENDMODE_NONE);
    current_ = false;
    if (picture != nullptr) draw_rows(*picture, {0, box.height});
}

// Only the rows of the box that show changed rows of the picture: an
// animation mostly changes a part of it.
void BoxedPicture::upload(const console::Page& shown, const console::Page& picture) {
    draw_rows(picture,
              current_ ? scaler_->rows_showing(changed_rows(shown, picture)) : RowSpan{0, scaler_->size().height});
}

void BoxedPicture::draw_rows(const console::Page& picture, RowSpan rows) {
    if (rows.count == 0) return;
    const SDL_Rect rect = {0, rows.first, scaler_->size().width, rows.count};
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(texture_.get(), &rect, &pixels, &pitch) != 0) {
        current_ = false;
        return;
    }
    scaler_->draw_rows(picture, rows, static_cast<std::uint32_t*>(pixels),
                       pitch / static_cast<int>(sizeof(std::uint32_t)));
    SDL_UnlockTexture(texture_.get());
    current_ = true;
}

void BoxedPicture::draw(const SDL_Rect& box) { SDL_RenderCopy(renderer_, texture_.get(), nullptr, &box); }

void BoxedPicture::draw_part(const SDL_Rect& part, const SDL_Rect& box) {
    const SDL_Rect source = {part.x - box.x, part.y - box.y, part.w, part.h};
    SDL_RenderCopy(renderer_, texture_.get(), &source, &part);
}

}  // namespace backends::sdl
