#include "editor/file_dialog.h"

#include <string>

#include "editor/dialog_layout.h"
#include "editor/line_editor.h"
#include "editor/screen.h"
#include "machine/geometry.h"

namespace editor {
namespace {

constexpr int title_column_load = 38;
constexpr int title_column_save = 36;
constexpr int directory_row = 12;
constexpr int name_row = 14;
constexpr int name_label_column = 23;
constexpr int name_field_column = 34;
// The directory line has rows 12 and 13; the name row comes next.
constexpr std::size_t directory_line_room = 2 * machine::text_columns;
constexpr char shortened_sign[] = "...";

void print_title(Editor& ed) {
    const bool loading = load_in_progress(ed);
    ed.con.tab_to_column(loading ? title_column_load : title_column_save);
    ed.con.print_text(loading ? "Laden" : "Speichern");
    ed.con.end_line();
}

// A line longer than its two rows loses its start, so that its end, the
// innermost directories, stays readable.
std::string directory_line(Editor& ed) {
    const std::string line = "Verzeichnis: " + ed.con.current_directory();
    if (line.size() <= directory_line_room) return line;
    const std::size_t kept = directory_line_room - (sizeof shortened_sign - 1);
    return shortened_sign + line.substr(line.size() - kept);
}

void print_directory_line(Editor& ed) {
    const std::string line = directory_line(ed);
    const int length = static_cast<int>(line.size());
    ed.con.place_text_cursor(directory_row, centred_column(length));
    ed.con.print_text(line);
    ed.con.end_line();
}

void print_name_field(Editor& ed) {
    ed.con.place_text_cursor(name_row, name_label_column);
    ed.con.print_text("Dateiname: ");
    ed.con.print_text(ed.file_name);
    for (int i = static_cast<int>(ed.file_name.size()); i < name_field_length; ++i) {
        ed.con.print_text(empty_field_sign);
    }
    ed.con.end_line();
}

// A typed "X:" changes the drive. file_name is shortened only after the
// change succeeded, so a failure leaves the whole text for correction.
void change_typed_drive(Editor& ed) {
    if (ed.file_name.size() < 2 || ed.file_name[1] != ':') return;
    ed.con.change_drive(ed.file_name.substr(0, 1));
    ed.file_name = ed.file_name.substr(2);
}

// Everything up to the last "\" (or "/", the same separator on the host) is
// the directory; the appended "." makes a path ending in "\" (the root,
// "..\", "SUB\") name that directory.
void change_typed_directory(Editor& ed) {
    const std::size_t last = ed.file_name.find_last_of("\\/");
    if (last == std::string::npos) return;
    ed.con.change_directory(ed.file_name.substr(0, last + 1) + ".");
    ed.file_name = ed.file_name.substr(last + 1);
}

}  // namespace

void file_dialog(Editor& ed) {
    take_snapshot(ed);
    ed.con.set_display_mode(console::DisplayMode::text);
    ed.con.clear_screen();
    print_title(ed);
    // An offered name never shows an extension.
    ed.file_name = ed.file_name.substr(0, ed.file_name.find('.'));
    print_directory_line(ed);
    print_name_field(ed);
    edit_line(ed, name_row, name_field_column, name_field_length);
    enter_typed_path(ed);
}

void enter_typed_path(Editor& ed) {
    change_typed_drive(ed);
    change_typed_directory(ed);
}

}  // namespace editor
