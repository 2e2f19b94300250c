#pragma once
// Runs the real editor on the headless backend from its title screen and
// keeps the console and the editor's state for inspection afterwards.
//
//   EditorSession s;
//   s.keys(Keys().start().paint(3, 5, 2).press(keys::f11));
//   s.run();                       // ends when the script is used up
//   EXPECT_EQ(s.cell(7, 5), 2);
//   EXPECT_EQ(s.grid_mismatch(), "");

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/font.h"
#include "console/keys.h"
#include "editor/editor.h"
#include "editor/field.h"
#include "editor/program.h"
#include "tests/support/key_script.h"
#include "tests/support/scenario.h"
#include "tests/support/screen_text.h"

namespace editor_test {

using console::Page;
using editor::cell_size;
using sprite::field_columns;
using sprite::field_rows;

// A key script, with a model of the cursor and the colour so that painting
// a cell can be written as where and what colour.
class Keys : public test_support::KeyPresses<Keys> {
public:
    // The space bar that leaves the title screen.
    Keys& start() { return press(console::keys::space); }
    // F4 and the colour's two digits.
    Keys& colour(int c) {
        press(console::keys::f4);
        type(std::string(1, static_cast<char>('0' + c / 10)) + static_cast<char>('0' + c % 10));
        colour_ = c;
        return *this;
    }
    // Straight moves to the cell.
    Keys& move_to(int column, int row) {
        press(column > column_ ? "6" : "4", std::abs(column - column_));
        press(row > row_ ? "2" : "8", std::abs(row - row_));
        column_ = column;
        row_ = row;
        return *this;
    }
    // Moves there, sets the colour if needed, and presses Enter, which
    // advances the cursor.
    Keys& paint(int column, int row, int c) {
        if (c != colour_) colour(c);
        move_to(column, row);
        press(console::keys::enter);
        if (column_ < field_columns - 1) {
            ++column_;
        } else if (row_ < field_rows - 1) {
            ++row_;
            column_ = 0;
        }
        return *this;
    }
    // From the title screen, each cell {column, row, colour} painted in turn.
    static Keys painted(const std::vector<std::vector<int>>& cells) {
        Keys keys;
        keys.start();
        for (const auto& c : cells) keys.paint(c[0], c[1], c[2]);
        return keys;
    }

private:
    int column_ = 0;
    int row_ = 0;
    int colour_ = 15;
};

// The real editor from its title screen, run by a test_support::Scenario;
// the editor's state stays for inspection after the run.
class EditorSession {
public:
    test_support::Scenario scenario;
    test_support::WatchedBackend& backend = scenario.backend;

    EditorSession& keys(const Keys& script) {
        backend.keys(script.list());
        return *this;
    }

    // Runs the editor until the script is used up or the program ends.
    void run() {
        const int code = scenario.run([this](console::Console& con) {
            ed_ = std::make_unique<editor::Editor>(con);
            editor::run_editor(*ed_);
        });
        exit_code_ = scenario.script_ended() ? -1 : code;
    }

    console::Console& con() { return scenario.console(); }
    editor::Editor& ed() { return *ed_; }
    bool script_ended() const { return scenario.script_ended(); }
    // The program's exit code; -1 when the script was used up first.
    int exit_code() const { return exit_code_; }
    const Page& page(int number) { return con().page(number); }

    // Colour of a cell in the preview on page 0.
    int cell(int column, int row) { return page(0).at(editor::preview_x + column, editor::preview_y + row); }
    void expect_cells(const std::vector<std::vector<int>>& cells, const std::string& what) {
        for (const auto& c : cells) {
            EXPECT_EQ(cell(c[0], c[1]), c[2]) << what << ": cell (" << c[0] << ", " << c[1] << ")";
        }
    }
    int count_cells(int colour) {
        int n = 0;
        for (int column = 0; column < field_columns; ++column) {
            for (int row = 0; row < field_rows; ++row) n += cell(column, row) == colour;
        }
        return n;
    }
    std::vector<int> preview() {
        std::vector<int> cells;
        for (int row = 0; row < field_rows; ++row) {
            for (int column = 0; column < field_columns; ++column) cells.push_back(cell(column, row));
        }
        return cells;
    }

    // "" when every grid cell but the cursor's is a filled 8 x 8 box of its
    // preview colour; otherwise the first cell that is not.
    std::string grid_mismatch() {
        const Page& p = page(0);
        for (int row = 0; row < field_rows; ++row) {
            for (int column = 0; column < field_columns; ++column) {
                if (column * cell_size == ed_->cursor_x && row * cell_size == ed_->cursor_y) continue;
                for (int i = 0; i < cell_size * cell_size; ++i) {
                    if (p.at(column * cell_size + i % cell_size, row * cell_size + i / cell_size) !=
                        cell(column, row)) {
                        return "grid cell (" + std::to_string(column) + ", " + std::to_string(row) +
                               ") differs from its preview pixel";
                    }
                }
            }
        }
        return "";
    }

private:
    std::unique_ptr<editor::Editor> ed_;
    int exit_code_ = -1;
};

// Whether the glyph's pixel (i, j) is set.
inline bool glyph_bit(std::uint8_t code, int i, int j) { return (console::glyph(code)[j] >> (7 - i)) & 1; }

// The text row as the console recognises it on the active page.
inline std::string text_at(console::Console& con, int row, int column, std::size_t length) {
    return test_support::screen_row(con, row).substr(column - 1, length);
}

}  // namespace editor_test
