// What the screen shows between two waits, as a screen that is memory shows
// it: the headless backend lets each step of drawing take virtual time, as
// on a slow machine, and keeps every picture shown in its frame log.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "console/display_pace.h"
#include "machine/colour.h"
#include "tests/editor/file_session.h"

namespace {

using backends::headless::FrameRecord;
using file_tests::Ending;
using file_tests::FileSession;
namespace keys = console::keys;

const file_tests::Cell painted = {0, 0, 4};

int preview_cell(const console::Page& picture, int column, int row) {
    return picture.at(editor::preview_x + column, editor::preview_y + row);
}
int grid_cell(const console::Page& picture, int column, int row) {
    return picture.at(column * editor::cell_size + 3, row * editor::cell_size + 3);
}

// The error page: "Fehler" in light grey in row 1 from column 38.
bool is_error_page(const FrameRecord& frame) {
    if (frame.text_mode) return false;
    for (int x = 37 * 8; x < 43 * 8; ++x) {
        for (int y = 0; y < 14; ++y) {
            if (frame.picture.at(x, y) == machine::text_mode_colour) return true;
        }
    }
    return false;
}

using FrameTest = std::function<bool(const FrameRecord&)>;

// The index of the first frame from `from` on that passes the test, or the
// log's size.
std::size_t find_frame(const std::vector<FrameRecord>& log, std::size_t from, const FrameTest& test) {
    return static_cast<std::size_t>(
        std::find_if(log.begin() + static_cast<std::ptrdiff_t>(std::min(from, log.size())), log.end(), test) -
        log.begin());
}

// A failed load of a missing file, up to its error page, where the user
// takes a moment before the keys that follow.
Ending fail_a_load(FileSession& s, double drawing_seconds, const std::vector<std::string>& then) {
    s.paint({painted});
    s.backend.drawing_time(drawing_seconds).keep_frames();
    s.backend.keys(FileSession::type_name("NOPE")).idle(100);
    return s.run(keys::f2, then);
}

// How long the frame at index stood before the next one replaced it.
double stood(const std::vector<FrameRecord>& log, std::size_t index) {
    return index + 1 < log.size() ? log[index + 1].shown_at - log[index].shown_at : 0;
}

// "1": the field from before F2 is put back, then the dialog opens again.
// Both happen without a wait in between, yet the restored field is seen for
// a refresh, on a fast machine (no drawing time) as on a slower one.
TEST(SeenBetweenWaits, NewInputShowsTheRestoredFieldBeforeTheDialog) {
    for (const double drawing_seconds : {0.0, 0.004}) {
        SCOPED_TRACE("drawing time " + std::to_string(drawing_seconds));
        FileSession s;
        EXPECT_EQ(fail_a_load(s, drawing_seconds, {"1"}), Ending::script_ended);
        const auto& log = s.backend.frame_log();
        const std::size_t error_page = find_frame(log, 0, is_error_page);
        ASSERT_LT(error_page, log.size());
        const std::size_t dialog = find_frame(log, error_page, [](const FrameRecord& f) { return f.text_mode; });
        ASSERT_LT(dialog, log.size()) << "the dialog opens again";
        // The last picture before the dialog: the field as it was put back.
        const std::size_t restored = dialog - 1;
        ASSERT_GT(restored, error_page) << "a frame between the error page and the dialog";
        EXPECT_FALSE(log[restored].text_mode);
        EXPECT_EQ(preview_cell(log[restored].picture, painted.column, painted.row), painted.colour);
        EXPECT_EQ(grid_cell(log[restored].picture, painted.column, painted.row), painted.colour);
        EXPECT_GE(stood(log, restored), console::display_refresh_seconds);
    }
}

// "2": page 0 comes back and the failed step runs again; it fails again and
// the error page returns. Page 0 as the failure left it is seen meanwhile
// for a refresh, however fast the step runs.
TEST(SeenBetweenWaits, RepeatShowsPageZeroBeforeTheStepRunsAgain) {
    for (const double drawing_seconds : {0.0, 0.02}) {
        SCOPED_TRACE("drawing time " + std::to_string(drawing_seconds));
        FileSession s;
        EXPECT_EQ(fail_a_load(s, drawing_seconds, {"2"}), Ending::script_ended);
        const auto& log = s.backend.frame_log();
        const std::size_t first = find_frame(log, 0, is_error_page);
        ASSERT_LT(first, log.size());
        const std::size_t page_zero = find_frame(log, first, [&](const FrameRecord& f) {
            return !f.text_mode && f.picture.pixels == s.con().page(0).pixels;
        });
        const std::size_t again = find_frame(log, page_zero, is_error_page);
        ASSERT_LT(page_zero, log.size()) << "page 0 is shown after 2";
        EXPECT_LT(again, log.size()) << "and then the error page again";
        EXPECT_GE(stood(log, page_zero), console::display_refresh_seconds);
    }
}

// A load paints the cells as it reads them: the sprite is seen being built,
// column by column, and never a column before the one left of it.
TEST(SeenBetweenWaits, LoadShowsTheSpriteBuiltColumnByColumn) {
    FileSession s;
    std::string bytes = "49,42\r\n";
    for (int cell = 0; cell < sprite::field_columns * sprite::field_rows; ++cell) bytes += "/\r\n";
    s.directory.write("FULL.SPT", bytes);
    s.backend.drawing_time(0.004).keep_frames();
    EXPECT_EQ(s.run(keys::f2, FileSession::type_name("FULL")), Ending::finished);
    const auto& log = s.backend.frame_log();
    const std::size_t dialog = find_frame(log, 0, [](const FrameRecord& f) { return f.text_mode; });
    int partly_built = 0;
    int columns_before = 0;
    for (std::size_t i = dialog; i < log.size(); ++i) {
        if (log[i].text_mode) continue;
        int columns = 0;
        while (columns < sprite::field_columns &&
               preview_cell(log[i].picture, columns, sprite::field_rows - 1) == machine::colour_count - 1) {
            ++columns;
        }
        EXPECT_GE(columns, columns_before) << "frame " << i;
        for (int column = columns + 1; column < sprite::field_columns; ++column) {
            EXPECT_EQ(preview_cell(log[i].picture, column, 0), 0) << "frame " << i << ", column " << column;
        }
        if (columns > 0 && columns < sprite::field_columns) ++partly_built;
        columns_before = columns;
    }
    EXPECT_GE(partly_built, 2) << "frames of the sprite half built";
}

}  // namespace
