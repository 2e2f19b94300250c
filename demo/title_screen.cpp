#include "demo/title_screen.h"

#include <cstddef>
#include <iterator>

#include "console/keys.h"

namespace demo {
namespace {

struct TitleLine {
    int row;
    int column;  // centres the text on the 80 columns
    const char* text;
};

constexpr TitleLine title_lines[] = {
    {1, 32, "> SPACESHIP-DEMO <"},
    {3, 26, "(C) 2026 The shipdemo authors"},
    {5, 24, "written by the shipdemo developers"},
    {13, 27, "Press <Space> to start demo!"},
    {23, 7, "<Nummernblock>=Schiff bewegen  <Z>=Schiff zoomen  <D>=Schiff drehen"},
    {25, 31, "<ESC>=Demo abbrechen"},
};

}  // namespace

void show_title(console::Console& con) {
    con.clear_screen();
    for (std::size_t i = 0; i < std::size(title_lines); ++i) {
        const TitleLine& line = title_lines[i];
        con.place_text_cursor(line.row, line.column);
        con.print_text(line.text);
        // No line end after the bottom row, so the screen does not scroll.
        if (i + 1 < std::size(title_lines)) con.end_line();
    }
}

void wait_for_space(console::Console& con) {
    while (con.read_key() != console::keys::space) {
    }
}

}  // namespace demo
