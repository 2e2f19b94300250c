// A file the user brings in from outside while the editor runs: painting
// mode loads it exactly as F2 with its name typed would; anywhere else it is
// left alone, and it is not loaded later either.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/editor/editor_session.h"
#include "tests/support/temporary_directory.h"

namespace {

using editor_test::EditorSession;
using editor_test::Keys;
namespace keys = console::keys;

const std::string rocket = "1,0\r\n$\r\n!\r\n";

struct Store {
    TemporaryDirectory directory;  // the editor's current directory
    std::filesystem::path store = directory.path() / "STORE";
    Store() {
        std::filesystem::create_directory(store);
        std::ofstream(store / "ROCKET.SPT", std::ios::binary) << rocket;
    }
    std::string arrival() const { return (store / "ROCKET.SPT").string(); }
};

// Some work on the field first, so that undo has something to bring back.
Keys painted() {
    Keys k;
    k.start().paint(5, 6, 13);
    return k;
}

std::vector<int> pixels(const console::Block& block) { return {block.pixels.begin(), block.pixels.end()}; }

TEST(ArrivedFile, InPaintingModeLoadsAsF2WithItsNameTyped) {
    Store arrived;
    EditorSession brought;
    brought.keys(painted());
    brought.backend.arrival(arrived.arrival());
    brought.run();
    ASSERT_TRUE(brought.script_ended());

    Store typed;
    EditorSession loaded;
    loaded.keys(painted().press(keys::f2).type("STORE\\ROCKET").press(keys::enter));
    loaded.run();
    ASSERT_TRUE(loaded.script_ended());

    EXPECT_EQ(brought.cell(0, 0), 4);
    EXPECT_EQ(brought.cell(1, 0), 1);
    EXPECT_TRUE(brought.page(0).pixels == loaded.page(0).pixels) << "the editor screen differs from F2's";
    EXPECT_EQ(brought.con().display_mode(), console::DisplayMode::graphics);
    EXPECT_EQ(brought.ed().file_name, "ROCKET");
    EXPECT_EQ(brought.ed().undo_ready, 1);
    EXPECT_EQ(pixels(brought.ed().undo_block), pixels(loaded.ed().undo_block));
    // The directory of the file becomes the current one, as a typed path does.
    const std::string current = brought.con().current_directory();
    EXPECT_EQ(current.substr(current.size() - 6), "\\STORE");
    EXPECT_EQ(brought.grid_mismatch(), "");
}

struct ElsewhereCase {
    const char* name;
    Keys before;  // ends where the file arrives
    Keys after;   // back to painting mode
};

TEST(ArrivedFile, ElsewhereIsLeftAloneAndNotLoadedLater) {
    const std::vector<ElsewhereCase> cases = {
        {"the title screen", Keys(), Keys().start()},
        {"the help page", painted().press(keys::f1), Keys().press(keys::escape)},
        {"the name dialog of a save", painted().press(keys::f3).type("KEEP"), Keys().press(keys::enter)},
    };
    for (const ElsewhereCase& c : cases) {
        Store arrived;
        EditorSession s;
        s.keys(c.before);
        s.backend.arrival(arrived.arrival());
        s.keys(Keys(c.after).press(keys::f5).press(keys::f5));
        s.run();
        ASSERT_TRUE(s.script_ended()) << c.name;
        EXPECT_EQ(s.con().display_mode(), console::DisplayMode::graphics) << c.name;
        EXPECT_EQ(s.cell(0, 0), 0) << c.name << ": the file was loaded";
        EXPECT_NE(s.ed().file_name, "ROCKET") << c.name;
    }
}

}  // namespace
