/*
 * Checks the drawing operations on a page of one byte a pixel: single pixels, lines, boxes, flood
 * fill, block copies and glyphs. Most tests draw in a colour the page does not otherwise hold,
 * collect the pixels of that colour as a set, and compare the set with another drawing or with a
 * count worked out by hand. Clipping at the page edges is tested throughout, and the flood fill is
 * also compared with a simple fill written here.
 */
#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <set>
#include <utility>

#include "console/page.h"

namespace console {
namespace {

using Points = std::set<std::pair<int, int>>;

// Returns the places as a set, so two drawings compare equal whatever order their pixels were
// drawn in. It scans the whole page on each call.
Points pixels_of(const Page& page, int colour) {
    Points points;
    for (int y = 0; y < machine::screen_height; ++y) {
        for (int x = 0; x < machine::screen_width; ++x) {
            if (page.at(x, y) == colour) points.insert({x, y});
        }
    }
    return points;
}

// The page is held on the heap because of its size: 640 x 350 pixels at one byte each are 224000
// bytes.
struct PageTest : ::testing::Test {
    std::unique_ptr<Page> page = std::make_unique<Page>();
};

TEST_F(PageTest, PixelsOutsideThePageAreNotDrawnAndColoursKeepTheirLowFourBits) {
    set_pixel(*page, -1, 0, 4);
    set_pixel(*page, 640, 0, 4);
    set_pixel(*page, 0, 350, 4);
    EXPECT_TRUE(pixels_of(*page, 4).empty());
    // 16 + 5 is 21, whose low four bits are 5. The place is the last pixel of the page, just
    // inside both limits tried above.
    set_pixel(*page, 639, 349, 16 + 5);
    EXPECT_EQ(read_pixel(*page, 639, 349), 5);
    EXPECT_EQ(read_pixel(*page, 700, 10), 0);
}

TEST_F(PageTest, LineIncludesBothEndsAndIsTheSameBothWays) {
    // The cases cover a flat and a steep slope, a vertical line leaving the page at the top, a
    // line crossing both sides, and a single point.
    const int cases[][4] = {{0, 0, 10, 3}, {5, 20, 1, 2}, {3, 3, 3, -4}, {-5, 10, 700, 12}, {7, 7, 7, 7}};
    for (const auto& c : cases) {
        Page forward;
        Page backward;
        draw_line(forward, c[0], c[1], c[2], c[3], 1);
        draw_line(backward, c[2], c[3], c[0], c[1], 1);
        EXPECT_EQ(pixels_of(forward, 1), pixels_of(backward, 1))
            << c[0] << "," << c[1] << " to " << c[2] << "," << c[3];
        // An end off the page cannot be read with at, so only the ends on the page are checked.
        if (Page::contains(c[0], c[1])) {
            EXPECT_EQ(forward.at(c[0], c[1]), 1) << "start " << c[0] << "," << c[1];
        }
        if (Page::contains(c[2], c[3])) {
            EXPECT_EQ(forward.at(c[2], c[3]), 1) << "end " << c[2] << "," << c[3];
        }
    }
    Page diagonal;
    draw_line(diagonal, 0, 0, 4, 4, 2);
    EXPECT_EQ(pixels_of(diagonal, 2), (Points{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}));
}

TEST_F(PageTest, BoxesCoverTheSamePixelsWithTheirCornersInAnyOrder) {
    struct Case {
        const char* name;
        int left, top, right, bottom;
        std::size_t filled, outline;  // pixels
    };
    // In the first box the columns 10 to 30 make 21 and the rows 20 to 25 make 6. The outline has
    // two edges of 21 and two sides of 4 more, 50 pixels, since the corners belong to the edges. A
    // box one pixel wide or high is all outline, so both counts agree.
    const Case cases[] = {
        {"21 x 6", 10, 20, 30, 25, 21u * 6u, 2u * 21u + 2u * 4u},
        {"one pixel wide", 10, 20, 10, 25, 6u, 6u},
        {"one pixel high", 10, 20, 30, 20, 21u, 21u},
        {"one pixel", 7, 7, 7, 7, 1u, 1u},
    };
    for (const Case& c : cases) {
        Page outline;
        Page filled;
        draw_box(outline, c.left, c.top, c.right, c.bottom, 3);
        draw_filled_box(filled, c.left, c.top, c.right, c.bottom, 3);
        const Points drawn = pixels_of(filled, 3);
        EXPECT_EQ(drawn.size(), c.filled) << c.name;
        EXPECT_EQ(pixels_of(outline, 3).size(), c.outline) << c.name;
        for (const auto& [x, y] : drawn) {
            EXPECT_TRUE(x >= c.left && x <= c.right && y >= c.top && y <= c.bottom)
                << c.name << ": " << x << "," << y;
        }
        // The same box named by each pair of opposite corners, in both orders.
        const int corners[][4] = {{c.left, c.top, c.right, c.bottom},
                                  {c.right, c.bottom, c.left, c.top},
                                  {c.right, c.top, c.left, c.bottom},
                                  {c.left, c.bottom, c.right, c.top}};
        for (const auto& corner : corners) {
            Page box;
            Page full;
            draw_box(box, corner[0], corner[1], corner[2], corner[3], 3);
            draw_filled_box(full, corner[0], corner[1], corner[2], corner[3], 3);
            EXPECT_EQ(pixels_of(box, 3), pixels_of(outline, 3))
                << c.name << ": box " << corner[0] << "," << corner[1] << " " << corner[2] << "," << corner[3];
            EXPECT_EQ(pixels_of(full, 3), drawn)
                << c.name << ": filled " << corner[0] << "," << corner[1] << " " << corner[2] << "," << corner[3];
        }
    }
}

TEST_F(PageTest, BoxesReachingOffThePageAreClipped) {
    draw_filled_box(*page, -10, -10, 1000, 1000, 6);
    EXPECT_EQ(pixels_of(*page, 6).size(), page->pixels.size());
    Page outline;
    draw_box(outline, -5, 10, 700, 20, 6);  // only top and bottom edges are on the page
    // The sides at x = -5 and x = 700 are off the page. They must be dropped, not moved to the
    // page edge, so only two rows of 640 pixels remain.
    EXPECT_EQ(pixels_of(outline, 6).size(), 2u * machine::screen_width);
}

// A diamond whose slanted edges touch only at their corners.
void draw_diamond(Page& page, int cx, int cy, int r, int colour) {
    draw_line(page, cx, cy - r, cx + r, cy, colour);
    draw_line(page, cx + r, cy, cx, cy + r, colour);
    draw_line(page, cx, cy + r, cx - r, cy, colour);
    draw_line(page, cx - r, cy, cx, cy - r, colour);
}

TEST_F(PageTest, FloodFillHoldsAtADiagonalOutline) {
    draw_diamond(*page, 100, 100, 20, 4);
    // Paint and border are the same colour here. The fill must spread only to the four direct
    // neighbours, because a diagonal step would slip out between two outline pixels that touch at
    // their corners.
    flood_fill(*page, 100, 100, 4, 4);
    for (int y = 75; y <= 125; ++y) {
        for (int x = 75; x <= 125; ++x) {
            const bool inside = std::abs(x - 100) + std::abs(y - 100) <= 20;
            EXPECT_EQ(page->at(x, y), inside ? 4 : 0) << "pixel " << x << "," << y;
        }
    }
    // A diamond of radius r holds 2r(r + 1) + 1 pixels, which is 841 for 20. Counting the whole
    // page also catches paint beyond the window checked above.
    EXPECT_EQ(pixels_of(*page, 4).size(), 2u * 20 * 21 + 1);
}

TEST_F(PageTest, FloodFillPaintsOverOtherColoursUpToTheBorder) {
    draw_box(*page, 10, 10, 50, 50, 2);
    draw_filled_box(*page, 20, 20, 30, 30, 9);  // an island of another colour
    draw_line(*page, 12, 40, 48, 40, 7);        // and a line of the paint colour
    flood_fill(*page, 11, 11, 7, 2);
    // The inside runs from 11 to 49 both ways, 39 pixels each. The line already in the paint
    // colour must not stop the fill, or the part below it would be left out.
    EXPECT_EQ(pixels_of(*page, 7).size(), 39u * 39u);
    EXPECT_EQ(pixels_of(*page, 2).size(), 4u * 40u);
    EXPECT_TRUE(pixels_of(*page, 9).empty());
    EXPECT_EQ(page->at(9, 9), 0);
}

TEST_F(PageTest, FloodFillStartingOnTheBorderOrOffThePagePaintsNothing) {
    draw_box(*page, 10, 10, 50, 50, 2);
    flood_fill(*page, 10, 10, 5, 2);
    flood_fill(*page, -1, 5, 5, 2);
    EXPECT_TRUE(pixels_of(*page, 5).empty());
}

TEST_F(PageTest, FloodFillOfAnOpenPageReachesEveryPixel) {
    // A comb of walls open alternately at top and bottom makes the fill turn
    // back many times.
    for (int x = 4; x < machine::screen_width; x += 4) {
        // The first wall, at x = 4, is open at the bottom and the next, at x = 8, at the top. Each
        // gap is one pixel high, so the fill has to go down and up the full height in turn.
        const bool open_at_top = (x / 4) % 2 == 0;
        draw_line(*page, x, open_at_top ? 1 : 0, x,
                  open_at_top ? machine::screen_height - 1 : machine::screen_height - 2, 8);
    }
    flood_fill(*page, 0, 0, 3, 8);
    // The walls have colour 8 and the rest began as 0, so any 0 left is a pixel the fill missed.
    EXPECT_EQ(pixels_of(*page, 0).size(), 0u);
}

// The plain breadth-first fill the scanline fill must agree with.
void reference_fill(Page& page, int x, int y, int paint, int border) {
    // The start must lie on the page, since it is read and marked without a check.
    if (page.at(x, y) == border) return;
    std::vector<bool> seen(page.pixels.size(), false);
    std::vector<std::pair<int, int>> queue{{x, y}};
    seen[y * machine::screen_width + x] = true;
    for (std::size_t i = 0; i < queue.size(); ++i) {
        const auto [px, py] = queue[i];
        const int neighbours[4][2] = {{px + 1, py}, {px - 1, py}, {px, py + 1}, {px, py - 1}};
        for (const auto& n : neighbours) {
            if (!Page::contains(n[0], n[1]) || seen[n[1] * machine::screen_width + n[0]]) continue;
            if (page.at(n[0], n[1]) == border) continue;
            // A pixel is marked when it is queued, not when it is taken out, so it enters the
            // queue once at most and the search must end.
            seen[n[1] * machine::screen_width + n[0]] = true;
            queue.push_back({n[0], n[1]});
        }
    }
    // Painting waits until the search is over. Painting on the way could change what the search
    // reads as border when paint and border are the same colour.
    for (const auto& [px, py] : queue) page.at(px, py) = static_cast<std::uint8_t>(paint);
}

TEST(FloodFillProperty, AgreesWithAPlainFillOnRandomScribbles) {
    // The seed is fixed so that a failing round can be repeated.
    std::mt19937 random(20240601);
    // Coordinates reach 20 beyond the page on each side, so some strokes are clipped.
    const auto coordinate = [&](int limit) { return std::uniform_int_distribution<int>(-20, limit + 20)(random); };
    for (int round = 0; round < 40; ++round) {
        auto page = std::make_unique<Page>();
        const int border = 1 + round % 3;
        // Odd rounds paint with the border colour itself, even ones with 9, which no stroke uses.
        const int paint = round % 2 ? border : 9;
        for (int stroke = 0; stroke < 60; ++stroke) {
            // Every fourth stroke is in a colour the fill must paint over, so 15 of the 60 do not
            // act as walls.
            const int colour = stroke % 4 == 0 ? 5 : border;
            draw_line(*page, coordinate(machine::screen_width), coordinate(machine::screen_height),
                      coordinate(machine::screen_width), coordinate(machine::screen_height), colour);
        }
        draw_box(*page, 100, 100, 200, 150, border);
        // The copy must be taken before either fill so that both start from the same page.
        auto expected = std::make_unique<Page>(*page);
        const int x = std::uniform_int_distribution<int>(0, machine::screen_width - 1)(random);
        const int y = std::uniform_int_distribution<int>(0, machine::screen_height - 1)(random);
        flood_fill(*page, x, y, paint, border);
        reference_fill(*expected, x, y, paint, border);
        EXPECT_TRUE(page->pixels == expected->pixels)
            << "round " << round << " from " << x << "," << y << " paint " << paint << " border " << border;
    }
}

TEST_F(PageTest, BlocksRoundTripAndClipAtThePageEdges) {
    draw_filled_box(*page, 0, 0, 3, 1, 12);
    set_pixel(*page, 2, 1, 5);
    Block block;
    // The corners are given from bottom right to top left, and the block still comes out the right
    // way round. Its pixels lie row by row, so (2, 1) is at 1 * 4 + 2 = 6.
    copy_block(*page, 3, 1, 0, 0, block);
    ASSERT_EQ(block.width, 4);
    ASSERT_EQ(block.height, 2);
    EXPECT_EQ(block.pixels[1 * 4 + 2], 5);

    put_block(*page, 100, 100, block);
    // Only columns 0 to 2 of the block fit on the page here. Its pixel (2, 1) lands on (639, 349)
    // and (1, 0) on (638, 348), as checked below.
    put_block(*page, 637, 348, block);  // partly off the page
    put_block(*page, -2, -1, block);
    for (int y = 0; y < 2; ++y) {
        for (int x = 0; x < 4; ++x) {
            EXPECT_EQ(page->at(100 + x, 100 + y), block.pixels[y * 4 + x]) << x << "," << y;
        }
    }
    EXPECT_EQ(page->at(638, 348), 12);
    EXPECT_EQ(page->at(639, 349), 5);
    EXPECT_EQ(page->at(0, 0), 5);  // (2, 1) of the block

    Block edge;
    // This takes 4 x 4 pixels, of which only the 2 x 2 at the top left are on the page.
    copy_block(*page, 638, 348, 641, 351, edge);  // outside pixels read as 0
    EXPECT_EQ(edge.pixels[0], 12);
    EXPECT_EQ(edge.pixels[edge.pixels.size() - 1], 0);
}

TEST_F(PageTest, GlyphsAreOpaque) {
    // The filled area covers exactly the two cells drawn next, so any pixel of colour 1 left at
    // the end is background a glyph failed to replace.
    draw_filled_box(*page, 0, 0, 15, 13, 1);
    draw_glyph(*page, 0, 0, 0xDB, 14);  // full block
    draw_glyph(*page, 8, 0, ' ', 14);
    for (int y = 0; y < machine::glyph_height; ++y) {
        for (int x = 8; x < 16; ++x) EXPECT_EQ(page->at(x, y), 0) << "blank cell " << x << "," << y;
    }
    EXPECT_EQ(page->at(3, 5), 14);
    EXPECT_EQ(pixels_of(*page, 1).size(), 0u);
}

}  // namespace
}  // namespace console
