// The constants the page takes from the program: a JSON object whose numbers
// read back as the very doubles and bits the console uses.

#include "backends/web/page_constants.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>

#include "console/tone.h"
#include "machine/geometry.h"

namespace {

// The object's members, for an object of names and plain numbers only.
std::map<std::string, double> members(const std::string& json) {
    std::map<std::string, double> found;
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.back(), '}');
    std::size_t at = 1;
    while (at < json.size() - 1) {
        EXPECT_EQ(json[at], '"') << "at " << at << " of " << json;
        const std::size_t name_end = json.find('"', at + 1);
        const std::string name = json.substr(at + 1, name_end - at - 1);
        EXPECT_EQ(json[name_end + 1], ':') << name;
        char* end = nullptr;
        const double value = std::strtod(json.c_str() + name_end + 2, &end);
        EXPECT_TRUE(found.emplace(name, value).second) << name << " twice";
        at = static_cast<std::size_t>(end - json.c_str());
        if (json[at] == ',') ++at;
        else EXPECT_EQ(at, json.size() - 1) << "after " << name;
    }
    return found;
}

TEST(PageConstants, ReadBackExactly) {
    using namespace console;
    using namespace backends::web;
    const std::map<std::string, double> expected = {
        {"screenWidth", machine::screen_width},
        {"screenHeight", machine::screen_height},
        {"ticksPerSecond", machine::ticks_per_second},
        {"toneVolume", console::tone_volume},
        {"toneRampSeconds", console::tone_ramp_seconds},
        {"keepFromBrowser", keep_from_browser},
        {"togglesFullscreen", toggles_fullscreen},
        {"shift", shift_bit},
        {"ctrl", ctrl_bit},
        {"alt", alt_bit},
        {"meta", meta_bit},
        {"altGraph", alt_graph_bit},
    };
    EXPECT_EQ(members(page_constants_json()), expected);
}

}  // namespace
