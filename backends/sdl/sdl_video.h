#pragma once
// The window and its picture: one renderer (never the window surface), a
// streaming ARGB texture of the 640 x 350 picture, and a larger target
// texture it is scaled into by whole factors (nearest neighbour) before it
// goes to the window with linear filtering, letterboxed at 4:3. With SDL's
// software renderer the processor does both stages at once instead, into a
// streaming texture of the box's size.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "backends/sdl/boxed_picture.h"
#include "backends/sdl/drawing_choice.h"
#include "backends/sdl/picture_fit.h"
#include "backends/sdl/sdl_handles.h"
#include "backends/sdl/window_icon.h"
#include "console/backend.h"

namespace backends::sdl {

class SdlVideo {
public:
    // Throws std::runtime_error when no window can be opened. Drawn on the
    // processor, the window loads no OpenGL library.
    SdlVideo(const std::string& title, const WindowIcon& icon, Drawing drawing);
    ~SdlVideo() = default;
    SdlVideo(const SdlVideo&) = delete;
    SdlVideo& operator=(const SdlVideo&) = delete;

    // Uploads the picture when its generation changed and redraws when
    // anything that can be seen changed. cursor_lit is the blink phase.
    void show(const console::Frame& frame, bool cursor_lit);
    void handle(const SDL_WindowEvent& event);
    void targets_lost();
    void toggle_fullscreen();
    // True when the picture shows a text cursor that blinks.
    bool cursor_blinks() const;

private:
    void make_room_for_frame();
    void set_icon(const WindowIcon& icon);
    void open_window(const std::string& title, Drawing& drawing);
    void create_renderer(Drawing drawing);
    void cover_display();
    void uncover_display();
    void fit_to_output();
    void fit_scaled_texture();
    void upload(const console::Page& picture);
    void redraw();
    void redraw_cursor_cell();
    SDL_Rect cursor_rect() const;
    void draw_cursor();

    // Destroyed in reverse order: textures, then the renderer, then the window.
    WindowHandle window_;
    RendererHandle renderer_;
    TextureHandle picture_;
    TextureHandle scaled_;                 // null where render targets are missing
    std::unique_ptr<BoxedPicture> boxed_;  // only with the software renderer
    Size scale_factors_;
    Rect box_;
    bool scaled_current_ = false;
    Size windowed_size_;
    SDL_Point windowed_position_{};  // while covering the display
    bool covering_display_ = false;  // fullscreen where the window manager does none

    bool have_picture_ = false;
    std::uint64_t generation_ = 0;
    console::Page uploaded_;  // what the picture texture holds
    bool text_mode_ = false;
    console::TextCursor cursor_;
    bool cursor_lit_ = false;
};

}  // namespace backends::sdl
