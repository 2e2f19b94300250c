#include "editor/line_editor.h"

#include <string>
#include <string_view>

#include "console/keys.h"
#include "editor/dialog_layout.h"
#include "editor/screen.h"

namespace editor {
namespace {

// Scan lines of the text cursor: 6 to 7 is the thin underline of overwrite
// mode, 0 to 7 the block of insert mode.
constexpr int underline_first_line = 6;
constexpr int cursor_last_line = 7;

using console::keys::scan_part;

const std::string lowest_typed = " ";
const std::string highest_typed = "\xFE";  // "■"

class LineEditor {
public:
    LineEditor(Editor& ed, int row, int column, int max)
        : ed_(ed), con_(ed.con), text_(ed.file_name), row_(row), column_(column), max_(max) {}

    void run() {
        con_.place_text_cursor(row_, column_);
        con_.show_text_cursor(true);
        set_cursor_shape();
        for (;;) {
            if (pass(con_.read_key())) return;
        }
    }

private:
    // One pass per key; true when Enter accepted the text.
    bool pass(const std::string& key) {
        if (key == console::keys::backspace && pos_ > 1) {
            delete_left();
            return false;
        }
        const std::string_view code = scan_part(key);
        if (code == scan_part(console::keys::del) && pos_ <= max_) delete_here();
        move_or_switch(code);
        if (key == console::keys::enter) {
            con_.show_text_cursor(false);
            return true;
        }
        if (key == console::keys::escape) abandon();
        if (key < lowest_typed || key > highest_typed || pos_ > max_) return false;
        type(key);
        return false;
    }

    void move_or_switch(std::string_view code) {
        namespace keys = console::keys;
        if (code == scan_part(keys::cursor_right) && pos_ <= length()) {
            cursor_to(pos_ + 1);
        } else if (code == scan_part(keys::cursor_left) && pos_ > 1) {
            cursor_to(pos_ - 1);
        } else if (code == scan_part(keys::insert)) {
            overwrite_mode_ = 1 - overwrite_mode_;
            set_cursor_shape();
        } else if (code == scan_part(keys::end)) {
            cursor_to(length() + 1);
        } else if (code == scan_part(keys::home)) {
            cursor_to(1);
        }
    }

    void delete_left() {
        text_ = text_.substr(0, pos_ - 2) + rest_from(pos_);
        show_shortened();
        cursor_to(pos_ - 1);
    }

    // After the last character this leaves the text as it is.
    void delete_here() {
        text_ = text_.substr(0, pos_ - 1) + rest_from(pos_ + 1);
        show_shortened();
        cursor_to(pos_);
    }

    // Overwrite replaces the character under the cursor; insert shifts the
    // rest right, and a character pushed past the field is lost.
    void type(const std::string& character) {
        const std::string kept = rest_from(pos_ + overwrite_mode_).substr(0, max_ - pos_);
        text_ = text_.substr(0, pos_ - 1) + character + kept;
        con_.place_text_cursor(row_, column_);
        con_.print_text(text_);
        cursor_to(pos_ + 1);
    }

    [[noreturn]] void abandon() {
        con_.show_text_cursor(false);
        restore_snapshot(ed_);
        throw GiveUp{};
    }

    // The text has lost one character: one "·" covers the one that moved left.
    void show_shortened() {
        con_.place_text_cursor(row_, column_);
        con_.print_text(text_);
        con_.print_text(empty_field_sign);
    }

    void cursor_to(int pos) {
        pos_ = pos;
        con_.place_text_cursor(row_, column_ + pos_ - 1);
    }

    void set_cursor_shape() {
        con_.set_text_cursor_shape(underline_first_line * overwrite_mode_, cursor_last_line);
    }

    int length() const { return static_cast<int>(text_.size()); }

    // The text from position pos (counted from 1) on; empty past the end.
    std::string rest_from(int pos) const { return pos - 1 < length() ? text_.substr(pos - 1) : std::string(); }

    Editor& ed_;
    console::Console& con_;
    std::string& text_;
    const int row_;
    const int column_;
    const int max_;
    int pos_ = 1;
    int overwrite_mode_ = 1;
};

}  // namespace

void edit_line(Editor& ed, int edit_row, int edit_column, int edit_max) {
    LineEditor(ed, edit_row, edit_column, edit_max).run();
}

}  // namespace editor
