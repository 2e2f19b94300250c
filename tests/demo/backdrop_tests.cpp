// The backdrop drawn on a cleared page: ground, fan and cross lines, stars.

#include "demo/backdrop.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

#include "machine/colour.h"
#include "machine/geometry.h"
#include "tests/demo/demo_scenario.h"
#include "tests/support/png_picture.h"

namespace demo::testing {
namespace {

using namespace machine::colours;
// The first row of the ground; the sky is rows 0 to 149.
constexpr int horizon = 150;

bool row_is(const console::Page& page, int y, int colour) {
    for (int x = 0; x < machine::screen_width; ++x) {
        if (page.at(x, y) != colour) return false;
    }
    return true;
}

// Separate white areas of the sky (4-connected), one for each star's core.
int white_areas_in_the_sky(const console::Page& page) {
    std::vector<std::vector<bool>> seen(horizon, std::vector<bool>(machine::screen_width, false));
    int areas = 0;
    for (int y = 0; y < horizon; ++y) {
        for (int x = 0; x < machine::screen_width; ++x) {
            if (seen[y][x] || page.at(x, y) != white) continue;
            ++areas;
            std::vector<std::pair<int, int>> todo = {{x, y}};
            seen[y][x] = true;
            while (!todo.empty()) {
                const auto [px, py] = todo.back();
                todo.pop_back();
                const std::pair<int, int> next[] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
                for (const auto& [nx, ny] : next) {
                    if (nx < 0 || nx >= machine::screen_width || ny < 0 || ny >= horizon) continue;
                    if (seen[ny][nx] || page.at(nx, ny) != white) continue;
                    seen[ny][nx] = true;
                    todo.push_back({nx, ny});
                }
            }
        }
    }
    return areas;
}

TEST(BackdropTest, TheSkyShowsEightSeparateStars) { EXPECT_EQ(white_areas_in_the_sky(backdrop_picture()), 8); }

TEST(BackdropTest, CrossLinesLieOnTheirTenRowsAndNowhereElse) {
    const console::Page page = backdrop_picture();
    std::vector<int> green_rows;
    for (int y = 0; y < machine::screen_height; ++y) {
        if (row_is(page, y, green)) green_rows.push_back(y);
    }
    EXPECT_EQ(green_rows, (std::vector<int>{160, 172, 186, 202, 220, 240, 262, 286, 312, 340}));
}

TEST(BackdropTest, FanLinesStartOnTheHorizonAndTwoEndInTheBottomCorners) {
    const console::Page page = backdrop_picture();
    for (int i = 0; i < 30; ++i) {
        EXPECT_EQ(page.at(21 * i + 15, horizon), green) << "upper end of fan line " << i;
    }
    EXPECT_EQ(page.at(0, 349), green) << "fan line 10";
    EXPECT_EQ(page.at(639, 349), green) << "fan line 19";
    // A yellow neighbour shows that the corner is green because a fan line ends there and not
    // because the whole bottom row is green.
    EXPECT_EQ(page.at(1, 349), yellow) << "next to fan line 10";
    EXPECT_EQ(page.at(638, 349), yellow) << "next to fan line 19";
    // The first line leaves the screen at its left edge about four rows down.
    bool leaves_at_left_edge = false;
    // The search stops before row 160, where the first cross line would make x = 0 green in any
    // case.
    for (int y = horizon + 1; y < 158; ++y) leaves_at_left_edge |= page.at(0, y) == green;
    EXPECT_TRUE(leaves_at_left_edge) << "fan line 0 at the left edge";
    EXPECT_FALSE(row_is(page, horizon, green)) << "no line on the horizon itself";
}

TEST(BackdropTest, GroundIsYellowAndOnlyLinesCrossIt) {
    const console::Page page = backdrop_picture();
    for (int y = horizon; y < machine::screen_height; ++y) {
        for (int x = 0; x < machine::screen_width; ++x) {
            const int colour = page.at(x, y);
            ASSERT_TRUE(colour == yellow || colour == green) << "(" << x << ", " << y << ") is " << colour;
        }
    }
}

// The pixels of a star relative to its table position, with their colours.
using StarPixels = std::set<std::pair<std::pair<int, int>, int>>;

StarPixels star_pixels(const console::Page& page, const StarPosition& star) {
    StarPixels pixels;
    // The window is 29 by 21 pixels and centred on (+1, +1) from the table position, 14 pixels to
    // each side and 10 up and down. It is read without a bounds check, so a star needs that much
    // room on the page.
    for (int dy = -9; dy <= 11; ++dy) {
        for (int dx = -13; dx <= 15; ++dx) {
            const int colour = page.at(star.x + dx, star.y + dy);
            // Sky pixels have colour 0 and are left out, so two stars compare equal when their
            // drawn pixels match in place and colour.
            if (colour != 0) pixels.insert({{dx, dy}, colour});
        }
    }
    return pixels;
}

TEST(BackdropTest, StarsLieWhollyInTheSkyAndNothingElseDoes) {
    const console::Page page = backdrop_picture();
    std::vector<std::vector<bool>> in_star(horizon, std::vector<bool>(machine::screen_width, false));
    for (const StarPosition& star : fill_star_table()) {
        ASSERT_GE(star.y - 9, 0);
        ASSERT_LT(star.y + 11, horizon);
        for (int y = star.y - 9; y <= star.y + 11; ++y) {
            for (int x = star.x - 13; x <= star.x + 15; ++x) in_star[y][x] = true;
        }
    }
    for (int y = 0; y < horizon; ++y) {
        for (int x = 0; x < machine::screen_width; ++x) {
            if (!in_star[y][x]) {
                ASSERT_EQ(page.at(x, y), 0) << "sky at (" << x << ", " << y << ")";
            }
        }
    }
}

TEST(BackdropTest, EveryStarHasTheSameShapeWithASolidWhiteCore) {
    const console::Page page = backdrop_picture();
    const StarTable table = fill_star_table();
    // The first star serves as the pattern for all the others; its own shape is checked by the
    // axis and core tests inside the loop.
    const StarPixels first = star_pixels(page, table[0]);
    for (const StarPosition& star : table) {
        SCOPED_TRACE("star at " + std::to_string(star.x) + ", " + std::to_string(star.y));
        EXPECT_EQ(star_pixels(page, star), first);
        // Core, halo and outer outline along the long horizontal axis.
        const std::pair<int, int> along_axis[] = {{1, white},      {2, white},      {7, white},      {8, 0},
                                                  {9, light_grey}, {13, dark_grey}, {15, dark_grey}, {16, 0}};
        for (const auto& [dx, colour] : along_axis) {
            // The axis runs through the centre row, y + 1. The black pixel at 8 separates the core
            // from the halo, and the one at 16 lies just past the outer outline, which ends at 15.
            EXPECT_EQ(page.at(star.x + dx, star.y + 1), colour) << "dx " << dx;
        }
        // The fill stays inside the core's outline: no white beyond its corners.
        for (const auto& [offset, colour] : star_pixels(page, star)) {
            if (colour != white) continue;
            // The core reaches 6 pixels to each side of the centre at (+1, +1) and 4 up and down,
            // which gives -5 to 7 and -3 to 5.
            EXPECT_TRUE(offset.first >= -5 && offset.first <= 7 && offset.second >= -3 && offset.second <= 5)
                << "white at offset " << offset.first << ", " << offset.second;
        }
    }
}

// The demo's first frame, pixel for pixel: the backdrop (ground, lines,
// stars and every ring of their outlines) with the ship in the middle, as
// stored in tests/demo/first_frame.png. A deliberate change of the picture
// replaces that file by the page the failed test dumps into failed_frames/.
class FirstFrameTest : public DemoScenario {};

TEST_F(FirstFrameTest, IsTheStoredPicture) {
    write_ship({"..F..", ".4F4.", "1FFF1"});
    const auto outcome = play({});
    const std::optional<console::Page> stored = test_support::read_png_picture(DEMO_TESTS_DIR "/first_frame.png");
    ASSERT_TRUE(stored) << "cannot read tests/demo/first_frame.png";
    EXPECT_TRUE(same_picture(outcome->picture, *stored));
}

}  // namespace
}  // namespace demo::testing
