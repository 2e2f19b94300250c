// F8 against every action that touches the undo snapshot or its flag, run
// through the real editor: the field F8 brings back is the field as it
// stood at the action that took the snapshot still marked ready.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/editor/editor_session.h"
#include "tests/support/temporary_directory.h"

namespace editor_test {
namespace {

namespace keys = console::keys;

// Replays each table row in fresh sessions: once as written, once with F8 added and, if the row
// sets a mark, once more cut off at that mark. The field after F8 must equal the field at the
// mark, or the field just before F8 if there is none. A mark is a count of keys, so the earlier
// field comes from running the editor again and not from a hand-written picture. This value, which
// no script length reaches, stands for a mark that was not set.
constexpr std::size_t unchanged = static_cast<std::size_t>(-1);

// What is kept of a session after it is gone: the cells as the preview shows them, and the editor
// fields that F8 is compared on.
struct Outcome {
    std::vector<int> preview;
    int undo_ready;
    int fg_colour;
    int cursor_x;
    int cursor_y;
    int brush_mode;
    int corner_toggle;
    std::string grid_mismatch;
};

// Each call gets its own directory, so a file saved by one run cannot be loaded by the next. The
// directory is declared before the session and therefore outlives it. An empty spt_file means that
// no A.SPT is written.
Outcome run_keys(const std::vector<std::string>& list, const std::string& spt_file) {
    TemporaryDirectory directory;
    if (!spt_file.empty()) directory.write("A.SPT", spt_file);
    EditorSession s;
    s.backend.keys(list);
    s.run();
    // The run has to stop because the keys ran out; otherwise the state read below would not
    // belong to the end of the list.
    EXPECT_TRUE(s.script_ended());
    const editor::Editor& ed = s.ed();
    return {s.preview(), ed.undo_ready, ed.fg_colour,     ed.cursor_x,
            ed.cursor_y, ed.brush_mode, ed.corner_toggle, s.grid_mismatch()};
}

// The script receives Keys that already hold the start keys, so a mark counts those too. The
// expected undo_ready is the value before F8 is pressed.
struct UndoCase {
    const char* name;
    // Builds the script; sets mark to the number of keys after which the
    // field is the one F8 must bring back, or leaves it unchanged when F8
    // must change nothing.
    std::function<void(Keys&, std::size_t& mark)> script;
    int undo_ready;
};

// Keys are only appended after this, so the count stays valid as the length of a prefix.
std::size_t here(const Keys& k) { return k.list().size(); }

void save_as_a(Keys& k) { k.press(keys::f3).type("A").press(keys::enter); }
void load_a(Keys& k) { k.press(keys::f2).type("A").press(keys::enter); }

const std::vector<UndoCase>& undo_cases() {
    // Rows that paint and set no mark expect a flag of 0. Painting sets the flag, so F9, F10, a
    // save, a first F8 or leaving with Esc must have cleared it again.
    static const std::vector<UndoCase> cases = {
        {"editor start", [](Keys&, std::size_t&) {}, 0},
        {"Enter sets a cell",
         [](Keys& k, std::size_t& m) {
             m = here(k);
             k.paint(3, 2, 15);
         },
         1},
        {"space bar clears a cell",
         [](Keys& k, std::size_t& m) {
             // The mark comes after both cells are painted, so F8 must undo the space bar alone
             // and not the painting before it.
             k.paint(0, 0, 15).paint(1, 0, 15).move_to(0, 0);
             m = here(k);
             k.press(keys::space);
         },
         1},
        {"brush path goes at once",
         [](Keys& k, std::size_t& m) {
             // One F8 must take back all six steps of the path, since the snapshot dates from F5
             // and not from the last step.
             k.paint(5, 5, 12);
             m = here(k);
             k.press(keys::f5).press("6", 4).press("2", 2);
         },
         1},
        {"brush on, off, on: only the last stroke goes",
         [](Keys& k, std::size_t& m) {
             // The third F5 turns the brush on again, and the mark sits just before it: the three
             // steps to the right stay, the three down go.
             k.press(keys::f5).press("6", 3).press(keys::f5);
             m = here(k);
             k.press(keys::f5).press("2", 3);
         },
         1},
        {"brush on keeps the flag and retakes the snapshot",
         [](Keys& k, std::size_t& m) {
             // Without a new snapshot at F5, F8 would go back to the field before the painting and
             // remove cell (0, 0).
             k.paint(0, 0, 15);
             m = here(k);
             k.press(keys::f5).press(keys::f5);
         },
         1},
        {"Enter and space in brush mode take no snapshot",
         [](Keys& k, std::size_t& m) {
             k.paint(0, 0, 15);
             m = here(k);
             k.press(keys::f5).press(keys::enter).press(keys::space).press("5");
         },
         1},
        {"Home",
         [](Keys& k, std::size_t& m) {
             k.paint(7, 8, 15).paint(9, 9, 15);
             m = here(k);
             k.press(keys::home);
         },
         1},
        {"F6 replace colour",
         [](Keys& k, std::size_t& m) {
             k.paint(0, 0, 4).paint(2, 1, 4).colour(2).move_to(0, 0);
             m = here(k);
             k.press(keys::f6);
         },
         1},
        {"F7 area fill",
         [](Keys& k, std::size_t& m) {
             k.paint(0, 0, 15).paint(10, 10, 3).move_to(20, 20);
             m = here(k);
             k.press(keys::f7);
         },
         1},
        {"F9 centre", [](Keys& k, std::size_t&) { k.paint(1, 1, 15).press(keys::f9); }, 0},
        {"F10 corner", [](Keys& k, std::size_t&) { k.paint(1, 1, 15).press(keys::f10); }, 0},
        {"F10 twice", [](Keys& k, std::size_t&) { k.paint(1, 1, 15).press(keys::f10, 2); }, 0},
        {"F11 mirror",
         [](Keys& k, std::size_t& m) {
             // The two cells differ in colour, so the mirror visibly swaps them and a missing undo
             // cannot pass.
             k.paint(0, 0, 4).paint(1, 0, 15);
             m = here(k);
             k.press(keys::f11);
         },
         1},
        {"F12 mirror",
         [](Keys& k, std::size_t& m) {
             k.paint(0, 0, 4).paint(0, 1, 15);
             m = here(k);
             k.press(keys::f12);
         },
         1},
        {"F3, F9 to F12 on an empty field keep the snapshot and flag",
         [](Keys& k, std::size_t& m) {
             // The space bar empties the field and leaves a snapshot that still holds the cell.
             // The five keys that follow find nothing to work on and must leave snapshot and flag
             // as they are.
             k.paint(0, 0, 15);
             m = here(k);
             k.move_to(0, 0).press(keys::space);
             for (const auto& key : {keys::f3, keys::f9, keys::f10, keys::f11, keys::f12}) k.press(key);
         },
         1},
        {"a second F8 does nothing", [](Keys& k, std::size_t&) { k.paint(0, 0, 15).press(keys::f8); }, 0},
        {"F3 save",
         [](Keys& k, std::size_t&) {
             k.paint(2, 2, 6);
             save_as_a(k);
         },
         0},
        {"F2 load brings back the field from before",
         [](Keys& k, std::size_t& m) {
             k.paint(4, 4, 1);
             m = here(k);
             load_a(k);
         },
         1},
        {"F2 load after a failed load restarted with 1",
         [](Keys& k, std::size_t& m) {
             // The mark precedes the failed load, so neither the failure nor the restart may
             // replace the snapshot with a different field.
             k.paint(4, 4, 1);
             m = here(k);
             k.press(keys::f2).type("NOPE").press(keys::enter).press("1");
             // The dialog may still hold the four letters of NOPE; four Backspaces and four
             // deletes clear them wherever the cursor stands.
             k.press(keys::backspace, 4).press(keys::del, 4).type("A").press(keys::enter);
         },
         1},
        {"Esc in the save dialog",
         [](Keys& k, std::size_t&) { k.paint(2, 2, 6).press(keys::f3).type("X").press(keys::escape); }, 0},
        {"Esc in the load dialog",
         [](Keys& k, std::size_t&) { k.paint(2, 2, 6).press(keys::f2).press(keys::escape); }, 0},
        {"Esc on the error page after a failed load",
         [](Keys& k, std::size_t&) {
             k.paint(2, 2, 6).press(keys::f2).type("NOPE").press(keys::enter).press(keys::escape);
         },
         0},
        {"help, palette and cursor moves leave undo alone",
         [](Keys& k, std::size_t& m) {
             // The mark lies before the painting: after help, palette and moves, F8 must still
             // remove the painted cell.
             m = here(k);
             k.paint(0, 0, 15).press(keys::f1).press(keys::space).press(keys::escape);
             k.colour(5).press("6").press("2").press("3");
         },
         1},
    };
    return cases;
}

TEST(Undo, EveryActionLeavesTheSnapshotAndFlagAsTheTableSays) {
    const std::string spt_file = "0,0\r\n$\r\n";
    for (const UndoCase& c : undo_cases()) {
        Keys k;
        // Added before the row's own keys, so that every prefix also gets past the start of the
        // editor.
        k.start();
        std::size_t mark = unchanged;
        c.script(k, mark);
        const std::vector<std::string> script = k.list();
        std::vector<std::string> with_undo = script;
        with_undo.push_back(keys::f8);

        const Outcome before = run_keys(script, spt_file);
        const Outcome after = run_keys(with_undo, spt_file);
        EXPECT_EQ(before.undo_ready, c.undo_ready) << c.name;
        if (mark == unchanged) {
            EXPECT_EQ(after.preview, before.preview) << c.name << ": F8 must change nothing";
        } else {
            // The first mark keys of the same script, run on their own, give the field to compare
            // with.
            const std::vector<std::string> prefix(script.begin(), script.begin() + static_cast<long>(mark));
            EXPECT_EQ(after.preview, run_keys(prefix, spt_file).preview) << c.name << ": F8 brings back";
        }
        EXPECT_EQ(after.undo_ready, 0) << c.name;
        // F8 brings back cells only, so these are compared with the state just before F8 and not
        // with the mark. A colour chosen after the mark, such as 5 in the last row, must stay.
        EXPECT_EQ(after.fg_colour, before.fg_colour) << c.name;
        EXPECT_EQ(after.cursor_x, before.cursor_x) << c.name;
        EXPECT_EQ(after.cursor_y, before.cursor_y) << c.name;
        EXPECT_EQ(after.brush_mode, before.brush_mode) << c.name;
        EXPECT_EQ(after.corner_toggle, before.corner_toggle) << c.name;
        EXPECT_EQ(after.grid_mismatch, "") << c.name;
    }
}

}  // namespace
}  // namespace editor_test
