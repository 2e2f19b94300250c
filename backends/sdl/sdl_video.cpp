/*
 * Shows the console's picture in a window, scaled into a letterboxed area, with a blinking text
 * cursor drawn on top. show compares each frame with the last one, uploads the pixels if they
 * differ and redraws as little as it can. There are two drawing paths: a software renderer works
 * through boxed_, any other through picture_ and, where render targets exist, the enlarged copy
 * scaled_. Whatever changes the output size must call fit_to_output before redraw, because box_
 * and the scaled pictures depend on it.
 */
#include "backends/sdl/sdl_video.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "backends/sdl/argb_picture.h"
#include "backends/sdl/software_opengl.h"
#include "backends/sdl/window_manager.h"
#include "machine/colour.h"
#include "machine/geometry.h"

namespace backends::sdl {
namespace {

constexpr Size fallback_window = {1024, 768};
constexpr Size smallest_window = {320, 240};
// How long a window manager may take to tell the size of its frame; without
// one it never does.
constexpr Uint32 frame_wait_ms = 100;
constexpr Uint32 frame_poll_ms = 5;
// The text cursor takes the colour of text mode.
constexpr machine::Rgb cursor_rgb = machine::ega_rgb(machine::text_mode_colour);

[[noreturn]] void fail(const std::string& what) { throw std::runtime_error(what + ": " + SDL_GetError()); }

// The largest picture that fits the desktop together with the frame the
// window manager puts around the window (known once the window is shown).
Size window_size_for_desktop(int display, int frame_width, int frame_height) {
    SDL_Rect usable;
    // Without usable bounds the fallback size stands in, and the frame is not subtracted from it.
    if (SDL_GetDisplayUsableBounds(display, &usable) != 0) return largest_picture(fallback_window);
    // With 1920 by 1040 usable and a frame 2 wide and 31 high in total, the picture must fit into
    // 1918 by 1009.
    return largest_picture({usable.w - frame_width, usable.h - frame_height});
}

bool is_software(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

}  // namespace

// The order matters: the frame can be measured only on an open window, and the renderer comes
// after the resize. open_window may change drawing to processor, which create_renderer then obeys.
SdlVideo::SdlVideo(const std::string& title, const WindowIcon& icon, Drawing drawing) {
    open_window(title, drawing);
    set_icon(icon);
    SDL_SetWindowMinimumSize(window_.get(), smallest_window.width, smallest_window.height);
    make_room_for_frame();
    create_renderer(drawing);
    fit_to_output();
    redraw();
}

// An OpenGL window from the start where OpenGL may draw: giving a plain
// window an OpenGL renderer later makes SDL replace it by another.
void SdlVideo::open_window(const std::string& title, Drawing& drawing) {
    // A first guess without a frame; make_room_for_frame corrects it once the frame is known.
    windowed_size_ = window_size_for_desktop(0, 0, 0);
    const auto open = [&](Uint32 flags) {
        window_.reset(SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                       windowed_size_.width, windowed_size_.height, SDL_WINDOW_RESIZABLE | flags));
    };
    if (opens_opengl_window(drawing)) {
        open(SDL_WINDOW_OPENGL);
        if (window_ == nullptr) drawing = Drawing::processor;  // no OpenGL to be had here
    }
    // Reached both when no OpenGL window was wanted and when opening one failed.
    if (window_ == nullptr) open(0);
    if (window_ == nullptr) fail("cannot open a window");
}

void SdlVideo::set_icon(const WindowIcon& icon) {
    // Without an icon the window keeps its default one.
    if (icon.size <= 0 || icon.argb == nullptr) return;
    // SDL copies the pixels; the surface only lends them for the call.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<std::uint32_t*>(icon.argb), icon.size, icon.size, 32,
        icon.size * static_cast<int>(sizeof(std::uint32_t)), SDL_PIXELFORMAT_ARGB8888);
    if (surface == nullptr) return;
    SDL_SetWindowIcon(window_.get(), surface);
    SDL_FreeSurface(surface);
}

void SdlVideo::make_room_for_frame() {
    int top = 0;
    int left = 0;
    int bottom = 0;
    int right = 0;
    const Uint32 start = SDL_GetTicks();
    for (;;) {
        // The frame's size arrives as an event from the window manager, so the queue must be
        // pumped for the answer to change.
        SDL_PumpEvents();
        // Where the platform cannot tell the borders, the first size stays.
        if (SDL_GetWindowBordersSize(window_.get(), &top, &left, &bottom, &right) != 0) return;
        if (top + left + bottom + right != 0) break;
        if (SDL_GetTicks() - start >= frame_wait_ms) return;
        SDL_Delay(frame_poll_ms);
    }
    // The window may have opened on another display than the first. A failed lookup gives a
    // negative index, which becomes display 0.
    const int display = std::max(0, SDL_GetWindowDisplayIndex(window_.get()));
    windowed_size_ = window_size_for_desktop(display, left + right, top + bottom);
    SDL_SetWindowSize(window_.get(), windowed_size_.width, windowed_size_.height);
    SDL_SetWindowPosition(window_.get(), SDL_WINDOWPOS_CENTERED_DISPLAY(display),
                          SDL_WINDOWPOS_CENTERED_DISPLAY(display));
}

void SdlVideo::create_renderer(Drawing drawing) {
    if (drawing != Drawing::processor) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, 0));
    // Drawing::opengl is given up when OpenGL itself runs on the processor, because SDL's own
    // software renderer then does the job more directly. Resetting leads into the fallback below.
    if (renderer_ != nullptr && drawing == Drawing::opengl && draws_with_software_opengl(renderer_.get())) {
        renderer_.reset();
    }
    if (renderer_ == nullptr) {
        // Straight to the window's pixels, with no OpenGL in between.
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
    }
    if (renderer_ == nullptr) fail("cannot draw in the window");
    // Asks the renderer, not drawing: SDL may also have picked its software renderer by itself
    // above. From here on, a non-null boxed_ marks the software path, and picture_ and scaled_
    // stay null on it.
    if (is_software(renderer_.get())) {
        boxed_ = std::make_unique<BoxedPicture>(renderer_.get());
        return;
    }
    picture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                     machine::screen_width, machine::screen_height));
    if (picture_ == nullptr) fail("cannot create the picture texture");
    // Nearest keeps the pixels sharp while they are enlarged by whole factors; the smoothing is
    // left to the step from scaled_ to the window.
    SDL_SetTextureScaleMode(picture_.get(), SDL_ScaleModeNearest);
}

void SdlVideo::fit_to_output() {
    int width = 0;
    int height = 0;
    SDL_GetRendererOutputSize(renderer_.get(), &width, &height);
    box_ = letterbox({width, height});
    if (boxed_ != nullptr) {
        // Before the first picture there is nothing to scale again, hence the null pointer.
        boxed_->fit({box_.width, box_.height}, window_.get(), have_picture_ ? &uploaded_ : nullptr);
    } else {
        fit_scaled_texture();
    }
}

// Prepares scaling in two steps: first to a whole multiple of the screen, then smoothly to the
// box. Factors of 3 by 2, for example, give a texture three screens wide and two high.
void SdlVideo::fit_scaled_texture() {
    const Size factors = whole_scale_factors(box_);
    scaled_current_ = false;
    // Resizing the window often leaves the factors alike, and then the texture can stay.
    if (scaled_ != nullptr && factors.width == scale_factors_.width && factors.height == scale_factors_.height) {
        return;
    }
    scaled_.reset();
    scale_factors_ = factors;
    // With scaled_ left null, redraw copies picture_ straight to the box.
    if (!SDL_RenderTargetSupported(renderer_.get())) return;
    scaled_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                    machine::screen_width * factors.width,
                                    machine::screen_height * factors.height));
    if (scaled_ != nullptr) SDL_SetTextureScaleMode(scaled_.get(), SDL_ScaleModeLinear);
}

void SdlVideo::upload(const console::Page& picture) {
    if (boxed_ != nullptr) {
        // uploaded_ still holds the previous picture here, so the two can be compared; show
        // replaces it only after this call.
        boxed_->upload(uploaded_, picture);
        return;
    }
    void* pixels = nullptr;
    int pitch = 0;
    if (SDL_LockTexture(picture_.get(), nullptr, &pixels, &pitch) != 0) return;
    // SDL gives the pitch in bytes and the conversion wants it in pixels: 2560 bytes are 640
    // pixels. Rows may be padded, so the pitch need not equal the width.
    convert_to_argb(picture, static_cast<std::uint32_t*>(pixels), pitch / static_cast<int>(sizeof(std::uint32_t)));
    SDL_UnlockTexture(picture_.get());
    // The enlarged copy is now out of date; redraw renews it when it next needs it.
    scaled_current_ = false;
}

void SdlVideo::show(const console::Frame& frame, bool cursor_lit) {
    bool changed = false;
    // The generation number is the cheap test; the pixels are compared only when it has moved on.
    if (frame.picture != nullptr && (!have_picture_ || frame.generation != generation_)) {
        // A page flip often shows the very picture already on the screen (an
        // animation redraws everything in every pass); nothing to upload then.
        if (!have_picture_ || frame.picture->pixels != uploaded_.pixels) {
            upload(*frame.picture);
            uploaded_ = *frame.picture;
            changed = true;
        }
        have_picture_ = true;
        // Taken over even when the pixels were equal, or the comparison would run again for the
        // same generation at every call.
        generation_ = frame.generation;
    }
    if (frame.text_mode != text_mode_ || frame.cursor != cursor_) {
        text_mode_ = frame.text_mode;
        cursor_ = frame.cursor;
        changed = true;
    }
    // Must be worked out after the cursor has been updated and before cursor_lit_ is overwritten.
    // A hidden cursor never counts as blinking, so its phase causes no drawing.
    const bool blinked = cursor_blinks() && cursor_lit != cursor_lit_;
    cursor_lit_ = cursor_lit;
    // A full redraw includes the cursor in its new phase, so it covers a blink that falls together
    // with a change.
    if (changed) {
        redraw();
    } else if (blinked) {
        redraw_cursor_cell();
    }
}

bool SdlVideo::cursor_blinks() const { return text_mode_ && cursor_.shown; }

void SdlVideo::redraw() {
    // Black fills the bars around the letterboxed picture.
    SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, SDL_ALPHA_OPAQUE);
    SDL_RenderClear(renderer_.get());
    if (have_picture_) {
        const SDL_Rect box = {box_.x, box_.y, box_.width, box_.height};
        if (boxed_ != nullptr) {
            boxed_->draw(box);
        } else if (scaled_ == nullptr) {
            SDL_RenderCopy(renderer_.get(), picture_.get(), nullptr, &box);
        } else {
            // The enlargement is done once per picture; blinks and exposures reuse the copy.
            if (!scaled_current_) {
                SDL_SetRenderTarget(renderer_.get(), scaled_.get());
                SDL_RenderCopy(renderer_.get(), picture_.get(), nullptr, nullptr);
                // Back to the window, or the copy below would not reach the screen.
                SDL_SetRenderTarget(renderer_.get(), nullptr);
                scaled_current_ = true;
            }
            SDL_RenderCopy(renderer_.get(), scaled_.get(), nullptr, &box);
        }
        if (cursor_blinks() && cursor_lit_) draw_cursor();
    }
    SDL_RenderPresent(renderer_.get());
}

// The blink alone: with the processor doing the scaling, only the cursor's
// cell is drawn again, which keeps a dialog's idle time next to nothing.
// A renderer on OpenGL keeps no picture between presents: all again there.
void SdlVideo::redraw_cursor_cell() {
    const SDL_Rect rect = cursor_rect();
    // Needs the software path, a picture to restore the cell from and a cell that is not empty.
    if (boxed_ == nullptr || !have_picture_ || rect.h <= 0) {
        redraw();
        return;
    }
    // Restoring the picture under the cell wipes out a lit cursor, so the dark phase needs nothing
    // more.
    boxed_->draw_part(rect, {box_.x, box_.y, box_.width, box_.height});
    if (cursor_lit_) draw_cursor();
    SDL_RenderPresent(renderer_.get());
}

SDL_Rect SdlVideo::cursor_rect() const {
    const console::PixelRect cell = cursor_cell_rect(cursor_);
    // An empty cell stays empty, and callers test the height for it.
    if (cell.height <= 0) return {0, 0, 0, 0};
    const Rect on_window = picture_to_window({cell.x, cell.y, cell.width, cell.height}, box_);
    return {on_window.x, on_window.y, on_window.width, on_window.height};
}

void SdlVideo::draw_cursor() {
    const SDL_Rect rect = cursor_rect();
    if (rect.h <= 0) return;
    SDL_SetRenderDrawColor(renderer_.get(), cursor_rgb.red, cursor_rgb.green, cursor_rgb.blue, SDL_ALPHA_OPAQUE);
    SDL_RenderFillRect(renderer_.get(), &rect);
}

void SdlVideo::handle(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            // The box and the scaled picture belong to the old size and must be renewed before
            // drawing.
            fit_to_output();
            redraw();
            break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_RESTORED: redraw(); break;
        default: break;
    }
}

// After a reset the content of render targets is gone, though the texture objects remain; marking
// the copy stale makes redraw fill it from picture_ again.
void SdlVideo::targets_lost() {
    scaled_current_ = false;
    redraw();
}

// Leaves whichever kind of fullscreen is active, or enters one. covering_display_ is tested first
// because SDL's window flags know nothing of a window that merely covers the display.
void SdlVideo::toggle_fullscreen() {
    if (covering_display_) {
        uncover_display();
    } else if ((SDL_GetWindowFlags(window_.get()) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) {
        SDL_SetWindowFullscreen(window_.get(), 0);
        SDL_SetWindowSize(window_.get(), windowed_size_.width, windowed_size_.height);
    } else {
        // Remembers a size the user may have chosen by dragging, for the way back.
        SDL_GetWindowSize(window_.get(), &windowed_size_.width, &windowed_size_.height);
        if (window_manager_does_fullscreen(window_.get())) {
            SDL_SetWindowFullscreen(window_.get(), SDL_WINDOW_FULLSCREEN_DESKTOP);
        } else {
            cover_display();
        }
    }
    fit_to_output();
    redraw();
}

// Fullscreen done by the window itself: no frame, the display's size, at the
// display's corner. Sizes set this way are the window's real ones.
void SdlVideo::cover_display() {
    SDL_Rect bounds;
    // Without the display's bounds the window stays as it is, and covering_display_ stays false,
    // so the next toggle tries again.
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window_.get())), &bounds) != 0) return;
    // Must come before the window is moved, since uncover_display returns it to this place.
    SDL_GetWindowPosition(window_.get(), &windowed_position_.x, &windowed_position_.y);
    SDL_SetWindowBordered(window_.get(), SDL_FALSE);
    SDL_SetWindowPosition(window_.get(), bounds.x, bounds.y);
    SDL_SetWindowSize(window_.get(), bounds.w, bounds.h);
    covering_display_ = true;
}

void SdlVideo::uncover_display() {
    // The frame comes back before size and position are restored, undoing cover_display in full.
    SDL_SetWindowBordered(window_.get(), SDL_TRUE);
    SDL_SetWindowSize(window_.get(), windowed_size_.width, windowed_size_.height);
    SDL_SetWindowPosition(window_.get(), windowed_position_.x, windowed_position_.y);
    covering_display_ = false;
}

}  // namespace backends::sdl
