#include "backends/sdl/picture_fit.h"

#include <gtest/gtest.h>

#include "machine/geometry.h"

namespace backends::sdl {
namespace {

struct FitCase {
    const char* name;
    Size window;
    Rect box;
    Size factors;
};

TEST(PictureFit, LetterboxesAtFourToThreeWithWholeFactorsAtLeastAsLarge) {
    const FitCase cases[] = {
        {"Xvfb screen, bars below", {1280, 1024}, {0, 32, 1280, 960}, {2, 3}},
        {"wide desktop, bars beside", {1920, 1080}, {240, 0, 1440, 1080}, {3, 4}},
        {"exactly 4:3", {1024, 768}, {0, 0, 1024, 768}, {2, 3}},
        {"tall window", {1000, 900}, {0, 75, 1000, 750}, {2, 3}},
        {"smaller than the screen", {400, 300}, {0, 0, 400, 300}, {1, 1}},
        {"odd width", {1001, 2000}, {0, 625, 1001, 750}, {2, 3}},
        {"degenerate", {0, 0}, {-2, -1, 4, 3}, {1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect box = letterbox(c.window);
        EXPECT_EQ(box.x, c.box.x);
        EXPECT_EQ(box.y, c.box.y);
        EXPECT_EQ(box.width, c.box.width);
        EXPECT_EQ(box.height, c.box.height);
        const Size factors = whole_scale_factors(box);
        EXPECT_EQ(factors.width, c.factors.width);
        EXPECT_EQ(factors.height, c.factors.height);
        // Scaled up by whole factors, the picture is at least the box and
        // less than one factor larger: scaling down from it never skips rows.
        EXPECT_GE(machine::screen_width * factors.width, box.width);
        EXPECT_GE(machine::screen_height * factors.height, box.height);
        if (factors.width > 1) {
            EXPECT_LT(machine::screen_width * (factors.width - 1), box.width);
        }
        if (factors.height > 1) {
            EXPECT_LT(machine::screen_height * (factors.height - 1), box.height);
        }
    }
}

TEST(PictureFit, LargestPictureNeverExceedsTheSpace) {
    for (int width = 4; width <= 2000; width += 37) {
        for (int height = 3; height <= 2000; height += 41) {
            const Size picture = largest_picture({width, height});
            ASSERT_LE(picture.width, width) << width << " x " << height;
            ASSERT_LE(picture.height, height) << width << " x " << height;
            // One of the two sides is used up (within the 4:3 rounding).
            ASSERT_TRUE(picture.width == width || picture.height == height) << width << " x " << height;
        }
    }
}

TEST(PictureFit, MapsPictureRectanglesOntoTheBox) {
    const Rect box = {0, 32, 1280, 960};
    // The text cursor of row 25, column 80 in its last two scan lines.
    const Rect cursor = picture_to_window({632, 348, 8, 2}, box);
    EXPECT_EQ(cursor.x, 1264);
    EXPECT_EQ(cursor.width, 16);
    EXPECT_EQ(cursor.y + cursor.height, box.y + box.height);
    EXPECT_GE(cursor.height, 5);
}

}  // namespace
}  // namespace backends::sdl
