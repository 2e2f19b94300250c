/*
 * Checks the scenario helper that runs a program against a console fed from a script of keys. A
 * small program echoes what it reads, and the tests look at its exit status, the screen text and
 * the dumped pictures.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/scenario.h"

namespace test_support {
namespace {

void typing_program(console::Console& con) {
    con.set_display_mode(console::DisplayMode::graphics, 0);
    for (;;) {
        const std::string key = con.read_key();
        // This is the loop's only exit of its own; without a "q" the run lasts until the script is
        // used up, which gives status 0.
        if (key == "q") con.end_program(4);
        con.print_text(key);
    }
}

TEST(Scenario, RunsUntilTheProgramEndsOrTheScriptIsUsedUp) {
    Scenario quits;
    quits.backend.text("ab").idle(3).text("cq");
    EXPECT_EQ(quits.run(typing_program), 4);
    EXPECT_FALSE(quits.script_ended());
    EXPECT_EQ(quits.console().display_mode(), console::DisplayMode::text) << "the end restores text mode";

    Scenario runs_out;
    runs_out.backend.text("Hallo");
    EXPECT_EQ(runs_out.run(typing_program), 0);
    EXPECT_TRUE(runs_out.script_ended());
    EXPECT_TRUE(screen_shows(runs_out.console(), "Hallo"));
    EXPECT_EQ(screen_row(runs_out.console(), 1).substr(0, 6), "Hallo ");
}

TEST(Scenario, PixelsAsText) {
    console::Page page;
    page.at(1, 0) = 15;
    page.at(0, 1) = 4;
    // Both corners are included, so this is three columns by two rows, with one hexadecimal digit
    // per pixel.
    EXPECT_EQ(pixels_as_text(page, 0, 0, 2, 1), "0F0\n400\n");
}

TEST(Scenario, DumpsThePicturesAsPng) {
    Scenario run;
    run.backend.text("x");
    run.run(typing_program);
    const std::filesystem::path directory = run.dump_pngs("probe");
    const std::string base = "Scenario.DumpsThePicturesAsPng-probe-";
    for (const char* what : {"presented", "page0", "page1", "text"}) {
        const auto file = directory / (base + what + ".png");
        EXPECT_TRUE(std::filesystem::exists(file)) << file;
        // Removing the file keeps a later run from passing on a leftover.
        std::filesystem::remove(file);
    }
}

}  // namespace
}  // namespace test_support
