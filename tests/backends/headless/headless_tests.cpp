/*
 * Checks the headless backend's scripted keys, its simulated clock and the PNG it writes, which is
 * read back through libpng.
 */
#include <gtest/gtest.h>

#include <png.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>

#include "backends/headless/headless_backend.h"

namespace backends::headless {
namespace {

TEST(HeadlessBackend, ScriptGivesKeysIdlePollsAndThenEndsTheRun) {
    HeadlessBackend backend;
    backend.key("a").idle(2).text("bc");
    EXPECT_EQ(backend.poll_key(), "a");
    EXPECT_EQ(backend.poll_key(), "");
    EXPECT_EQ(backend.poll_key(), "");
    EXPECT_GT(backend.now(), 0) << "empty polls let time pass";
    // text("bc") comes out as two separate keys, one a poll.
    EXPECT_EQ(backend.poll_key(), "b");
    EXPECT_FALSE(backend.script_used_up());
    EXPECT_EQ(backend.poll_key(), "c");
    EXPECT_TRUE(backend.script_used_up());
    // Taking the last key does not end the run; the next poll does.
    EXPECT_THROW(backend.poll_key(), ScriptEnded);
}

TEST(HeadlessBackend, ClockAdvancesOnlyByWaiting) {
    HeadlessBackend backend;
    backend.key("k");
    backend.wait_for_input(1);
    EXPECT_EQ(backend.now(), 0) << "a key is already waiting";
    backend.sleep_until(2.5);
    // Times are absolute, and an earlier one must not turn the clock back.
    backend.sleep_until(1);
    EXPECT_EQ(backend.now(), 2.5);
    // Takes the key, so that the next wait finds none and lasts its full 0.25: 2.5 + 0.25 = 2.75.
    backend.poll_key();
    backend.wait_for_input(0.25);
    EXPECT_EQ(backend.now(), 2.75);
}

TEST(HeadlessBackend, WritesAnRgbPngInTheEgaColours) {
    console::Page page;
    page.at(0, 0) = 12;
    page.at(639, 349) = 1;
    // The process number keeps test runs going on side by side from sharing a file.
    const std::string name = "headless_backend_test_" + std::to_string(::getpid()) + ".png";
    const std::string path = (std::filesystem::temp_directory_path() / name).string();
    ASSERT_TRUE(write_png(page, path));
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
    // Set after the header is read, because that call fills in the file's own format;
    // PNG_IMAGE_SIZE then counts three bytes a pixel.
    image.format = PNG_FORMAT_RGB;
    std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
    ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
    EXPECT_EQ(image.width, 640u);
    EXPECT_EQ(image.height, 350u);
    EXPECT_EQ((std::vector<int>{rgb[0], rgb[1], rgb[2]}), (std::vector<int>{0xFF, 0x55, 0x55}));
    const std::size_t last = rgb.size() - 3;
    EXPECT_EQ((std::vector<int>{rgb[last], rgb[last + 1], rgb[last + 2]}), (std::vector<int>{0, 0, 0xAA}));
    std::remove(path.c_str());
    EXPECT_FALSE(write_png(page, "/nonexistent-directory/x.png"));
}

}  // namespace
}  // namespace backends::headless
