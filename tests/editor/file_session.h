#pragma once
// A small editor session for the tests of loading, saving and their dialogs:
// a fresh working directory, a headless console in graphics mode on page 0
// with the file error page installed as the failure handler, and a runner
// that starts F2 or F3 the way painting mode does (GiveUp back to painting
// mode, NewInput restarting the operation) until it ends or the script is
// used up.

#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/headless/faulty_file_system.h"
#include "console/headless/headless_backend.h"
#include "console/host_files.h"
#include "console/keys.h"
#include "editor/editor.h"
#include "editor/file_error.h"
#include "editor/load_save.h"
#include "sprite/field.h"
#include "tests/support/temporary_directory.h"

namespace file_tests {

enum class Ending { finished, gave_up, script_ended };

inline const char* ending_name(Ending e) {
    switch (e) {
        case Ending::finished: return "finished";
        case Ending::gave_up: return "gave up";
        case Ending::script_ended: return "script ended";
    }
    return "?";
}

struct Cell {
    int column;
    int row;
    int colour;
};

class FileSession {
public:
    TemporaryDirectory directory;   // first: the console starts in it
    console::PosixFileSystem host;
    console::FaultyFileSystem faulty{host};
    console::HeadlessBackend backend;

    FileSession() { backend.use_files(faulty); }

    // Made on first use, so that faults and directories can be set up first.
    console::Console& con() {
        start();
        return *console_;
    }
    editor::Editor& ed() {
        start();
        return *editor_;
    }

    void paint(const std::vector<Cell>& cells) {
        for (const Cell& cell : cells) {
            con().set_foreground_colour(cell.colour);
            sprite::paint_cell(con(), cell.column * sprite::cell_size, cell.row * sprite::cell_size);
        }
    }
    int cell(int column, int row) { return con().page(0).at(sprite::preview_x + column, sprite::preview_y + row); }
    int grid_cell(int column, int row) {
        return con().page(0).at(column * sprite::cell_size, row * sprite::cell_size);
    }

    // Types the keys, then runs the operation of the function key (f2 or f3)
    // as painting mode does.
    Ending run(const std::string& function_key, const std::vector<std::string>& keys = {}) {
        start();
        backend.keys(keys);
        editor::Editor& e = *editor_;
        e.key = function_key;
        e.ext_key = function_key.substr(1);
        try {
            for (;;) {
                try {
                    if (editor::load_in_progress(e)) {
                        editor::load_sprite(e);
                    } else {
                        editor::save_sprite(e);
                    }
                    return Ending::finished;
                } catch (const editor::NewInput&) {
                }
            }
        } catch (const editor::GiveUp&) {
            return Ending::gave_up;
        } catch (const console::ScriptEnded&) {
            return Ending::script_ended;
        }
    }

    // Keys that type a name into the offered field and accept it.
    static std::vector<std::string> type_name(const std::string& name) {
        std::vector<std::string> keys;
        for (char c : name) keys.emplace_back(1, c);
        keys.push_back(console::keys::enter);
        return keys;
    }

private:
    void start() {
        if (console_) return;
        console_ = std::make_unique<console::Console>(backend);
        editor_ = std::make_unique<editor::Editor>(*console_);
        editor::Editor* e = editor_.get();
        console_->install_failure_handler([e](console::Condition c) { editor::file_error(*e, c); });
        console_->set_display_mode(console::DisplayMode::graphics, 0);
    }

    std::unique_ptr<console::Console> console_;
    std::unique_ptr<editor::Editor> editor_;
};

}  // namespace file_tests
