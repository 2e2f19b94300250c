#include "editor/file_error.h"

#include "console/keys.h"
#include "editor/dialog_layout.h"
#include "editor/layout.h"
#include "editor/screen.h"

namespace editor {
namespace {

using machine::Condition;

constexpr double error_tone_hz = 1200;
constexpr double error_tone_ticks = 2;
constexpr int heading_row = 1;
constexpr int heading_column = 38;
constexpr int cause_row = 13;
constexpr int choices_row = 25;
constexpr int choices_column = 24;

const std::string new_input_key = "1";
const std::string repeat_key = "2";

void show_error_page(console::Console& con) {
    if (con.display_mode() == console::DisplayMode::text) {
        // The failure came from the file name dialog; entering graphics mode
        // clears both pages.
        con.set_display_mode(console::DisplayMode::graphics, scratch_page);
    } else {
        con.select_pages(scratch_page);
    }
    con.clear_screen();
}

void print_error_texts(console::Console& con, const std::string& cause) {
    con.set_foreground_colour(light_grey);
    con.place_text_cursor(heading_row, heading_column);
    con.print_text("Fehler");
    con.end_line();
    const std::string cause_line = "Ursache: " + cause;
    const int length = static_cast<int>(cause_line.size());
    con.place_text_cursor(cause_row, centred_column(length));
    con.print_text(cause_line);
    con.end_line();
    con.place_text_cursor(choices_row, choices_column);
    // No line end: on the last row it would scroll the page.
    con.print_text("Neue Eingabe <1>  Wiederholen <2>");
}

std::string wait_for_choice(console::Console& con) {
    for (;;) {
        std::string key = con.read_key();
        if (key == console::keys::escape || key == new_input_key || key == repeat_key) return key;
    }
}

// Leaves the failed load or save: the file it had opened is thrown away
// (an unfinished save never replaces the old file) and the editor screen
// comes back from the snapshot the file name dialog took.
void abandon(Editor& ed) {
    if (ed.con.file_open()) ed.con.discard_file();
    restore_snapshot(ed);
}

}  // namespace

std::string cause_text(Condition condition) {
    switch (condition) {
        case Condition::access_denied: return "Datei gesch\x81tzt";
        case Condition::drive_not_ready: return "Laufwerk nicht bereit";
        case Condition::file_not_found:
        case Condition::path_not_found:
        case Condition::bad_file_name: return "Datei nicht gefunden";
        case Condition::disk_full: return "Datentr\x84ger ist voll";
        case Condition::read_past_end:
        case Condition::invalid_call:
        case Condition::other: return "";
    }
    return "";
}

void file_error(Editor& ed, Condition condition) {
    console::Console& con = ed.con;
    show_error_page(con);
    const std::string cause = cause_text(condition);
    con.tone(error_tone_hz, error_tone_ticks);
    print_error_texts(con, cause);
    const std::string choice = wait_for_choice(con);
    if (choice == repeat_key) {
        // Page 0 still holds what it held at the failure; the console
        // repeats the failed step when this returns.
        con.select_pages(editor_page);
        return;
    }
    abandon(ed);
    if (choice == new_input_key) throw NewInput{};
    throw GiveUp{};
}

}  // namespace editor
