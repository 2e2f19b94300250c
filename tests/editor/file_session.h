#pragma once
// A small editor session for the tests of loading, saving and their dialogs:
// a fresh working directory, a headless console in graphics mode on page 0
// with the file error page installed as the failure handler, and a runner
// that starts F2 or F3 the way painting mode does, until the operation
// settles or the script is used up.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "editor/editor.h"
#include "editor/field.h"
#include "editor/file_dialog.h"
#include "editor/file_error.h"
#include "editor/load_save.h"
#include "editor/painting_mode.h"
#include "host/host_files.h"
#include "tests/faults/faulty_file_system.h"
#include "tests/support/key_script.h"
#include "tests/support/scenario.h"
#include "tests/support/temporary_directory.h"

namespace file_tests {

enum class Ending { finished, gave_up, script_ended, program_ended };

inline const char* ending_name(Ending e) {
    switch (e) {
        case Ending::finished: return "finished";
        case Ending::gave_up: return "gave up";
        case Ending::script_ended: return "script ended";
        case Ending::program_ended: return "program ended";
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
    TemporaryDirectory directory;  // first: the console starts in it
    host::PosixFileSystem host;
    host::FaultyFileSystem faulty{host};
    test_support::Scenario scenario;
    test_support::WatchedBackend& backend = scenario.backend;

    FileSession() { backend.use_files(faulty); }

    // Made on first use, so that faults and directories can be set up first.
    console::Console& con() {
        start();
        return scenario.console();
    }
    editor::Editor& ed() {
        start();
        return *editor_;
    }

    void paint(const std::vector<Cell>& cells) {
        for (const Cell& cell : cells) {
            con().set_foreground_colour(cell.colour);
            editor::paint_cell(con(), cell.column * editor::cell_size, cell.row * editor::cell_size);
        }
    }
    int cell(int column, int row) { return con().page(0).at(editor::preview_x + column, editor::preview_y + row); }
    int grid_cell(int column, int row) {
        return con().page(0).at(column * editor::cell_size, row * editor::cell_size);
    }

    // Types the keys, then runs the operation of the function key (f2 or f3)
    // as painting mode does.
    Ending run(const std::string& function_key, const std::vector<std::string>& keys = {}) {
        start();
        backend.keys(keys);
        editor::Editor& e = *editor_;
        e.key = function_key;
        e.ext_key = function_key.substr(1);
        bool finished = false;
        const bool settled = scenario.run_part([&](console::Console&) {
            finished = editor::run_until_settled(e, editor::load_in_progress(e) ? editor::load_sprite
                                                                                : editor::save_sprite);
        });
        if (!settled) return scenario.script_ended() ? Ending::script_ended : Ending::program_ended;
        return finished ? Ending::finished : Ending::gave_up;
    }

    // Runs the file name dialog of the operation (ext_key "<" load, "="
    // save) until it returns or the script is used up; an end of the program
    // fails the test.
    Ending run_dialog(const std::string& ext_key) {
        start();
        editor_->ext_key = ext_key;
        if (scenario.run_part([this](console::Console&) { editor::file_dialog(*editor_); }))
            return Ending::finished;
        if (scenario.script_ended()) return Ending::script_ended;
        ADD_FAILURE() << "the program ended in the file name dialog, exit code " << scenario.exit_code();
        return Ending::program_ended;
    }

    // Keys that type a name into the offered field and accept it.
    static std::vector<std::string> type_name(const std::string& name) {
        return test_support::typed_and_entered(name).list();
    }

private:
    void start() {
        if (editor_) return;
        console::Console& screen = scenario.console();
        editor_ = std::make_unique<editor::Editor>(screen);
        editor::Editor* e = editor_.get();
        screen.install_failure_handler([e](machine::Condition c) { editor::file_error(*e, c); });
        screen.set_display_mode(console::DisplayMode::graphics, 0);
    }

    std::unique_ptr<editor::Editor> editor_;
};

}  // namespace file_tests
