// A small program on the console for the console's own end-to-end test.
//
//   console_probe window KEYLOG   in a real window: draws the probe picture,
//                                 then writes every key string it reads to
//                                 KEYLOG in hex, one key a line ("00 3b" for
//                                 F1), until "q" or the window is closed.
//   console_probe picture PNG     the same picture on the headless backend,
//                                 written as PNG.

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include "backends/headless/headless_backend.h"
#include "backends/sdl/sdl_backend.h"
#include "console/console.h"
#include "console/run.h"

namespace {

constexpr int box_width = machine::screen_width / machine::colour_count;
constexpr int box_top = 100;
constexpr int box_bottom = 199;
constexpr int text_row = 18;
const std::string quit_key = "q";
const std::string tone_key = "t";
const std::string text_mode_key = "c";
constexpr int cursor_row = 5;
constexpr int cursor_column = 10;

void draw_probe_picture(console::Console& con) {
    con.set_display_mode(console::DisplayMode::graphics, 0);
    for (int colour = 0; colour < machine::colour_count; ++colour) {
        con.draw_filled_box(colour * box_width, box_top, colour * box_width + box_width - 1, box_bottom, colour);
    }
    con.draw_box(0, 0, machine::screen_width - 1, machine::screen_height - 1, 15);
    con.set_foreground_colour(14);
    con.place_text_cursor(text_row, 3);
    con.print_text("Konsole: \x84\x94\x81 \xC4\xC4 \xDB\xBA\xB1\xFE \xFA 0123456789");
}

// Text mode with the blinking cursor on an empty cell.
void show_text_screen(console::Console& con) {
    con.set_display_mode(console::DisplayMode::text);
    con.print_text("Textmodus");
    con.place_text_cursor(cursor_row, cursor_column);
    con.show_text_cursor(true);
}

std::string hex_of(const std::string& key) {
    std::string line;
    char byte[4];
    for (const char c : key) {
        std::snprintf(byte, sizeof byte, "%s%02x", line.empty() ? "" : " ", static_cast<unsigned char>(c));
        line += byte;
    }
    return line;
}

int run_window(const std::string& log_path) {
    std::ofstream log(log_path, std::ios::app);  // the test may empty it meanwhile
    if (!log) {
        std::cerr << "console_probe: cannot write " << log_path << "\n";
        return 2;
    }
    backends::sdl::SdlBackend backend("console probe");
    return console::run_program(backend, [&](console::Console& con) {
        draw_probe_picture(con);
        for (;;) {
            const std::string key = con.read_key();
            if (key.empty()) continue;
            log << hex_of(key) << std::endl;
            if (key == tone_key) con.tone(1200, 2);
            if (key == text_mode_key) show_text_screen(con);
            if (key == quit_key) con.end_program(0);
        }
    });
}

int write_picture(const std::string& png_path) {
    backends::headless::HeadlessBackend backend;
    console::Console con(backend);
    draw_probe_picture(con);
    try {
        con.read_key();  // shows the picture; the empty script then ends the run
    } catch (const console::ProgramEnd&) {
    }
    return backends::headless::write_png(backend.last_presented(), png_path) ? 0 : 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    try {
        if (mode == "window") return run_window(argv[2]);
        if (mode == "picture") return write_picture(argv[2]);
    } catch (const std::exception& error) {
        std::cerr << "console_probe: " << error.what() << "\n";
        return 2;
    }
    std::cerr << "usage: console_probe window KEYLOG | console_probe picture PNG\n";
    return 2;
}
