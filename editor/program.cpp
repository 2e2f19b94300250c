/*
 * Shows the title screen, waits for the space bar, switches to graphics and hands control to the
 * key loop, which does not return. The start-up order matters: the glyphs are captured from the
 * screen before editor_setup clears it and draws the bar from the captured block.
 */
#include "editor/program.h"

#include "console/keys.h"
#include "editor/file_error.h"
#include "editor/layout.h"
#include "editor/painting_mode.h"
#include "editor/screen.h"

namespace editor {

namespace {

struct TitleLine {
    int row;
    int column;
    const char* text;
};

// The maker's notice is 29 characters, the credit 34.
constexpr TitleLine title_lines[] = {
    {1, 32, "> SPRITE-Editor <"},
    {3, 26, "(C) 2026, the spredit authors"},
    {5, 24, "Written in C++ by the spredit team"},
    {13, 26, "Press <SPACE> to start editor!"},
    {24, 18, "<Nummernblock>=Cursor bewegen   <F1>=Anleitung"},
};

void show_title_screen(console::Console& con) {
    con.clear_screen();
    for (const TitleLine& line : title_lines) {
        con.place_text_cursor(line.row, line.column);
        con.print_text(line.text);
        con.end_line();
    }
}

// Only the space bar leaves the title screen.
void wait_for_space(console::Console& con) {
    while (con.read_key() != console::keys::space) {
    }
}

}  // namespace

void run_editor(Editor& ed) {
    console::Console& con = ed.con;
    show_title_screen(con);
    wait_for_space(con);
    con.set_display_mode(console::DisplayMode::graphics, editor_page);
    // The handler holds ed by reference, so it must not be called once ed is gone.
    con.install_failure_handler([&ed](machine::Condition condition) { file_error(ed, condition); });
    // The captured glyphs keep the colour they are printed in, so this comes before
    // capture_glyphs.
    con.set_foreground_colour(white);
    capture_glyphs(ed);
    editor_setup(ed);
    main_loop(ed);
}

void run_spredit(console::Console& con) {
    Editor ed(con);
    run_editor(ed);
}

}  // namespace editor
