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

struct Members {
    std::map<std::string, double> numbers;
    std::map<std::string, std::string> strings;
};

// The object's members, for an object of names, plain numbers and strings
// (with \\ and \" escaped) only.
Members members(const std::string& json) {
    // The scan moves one index through the text. For {"a":4} the name ends at 3, the value starts
    // at 5, and strtod stops at 6, the closing brace, which ends the loop.
    Members found;
    EXPECT_EQ(json.front(), '{');
    EXPECT_EQ(json.back(), '}');
    std::size_t at = 1;
    while (at < json.size() - 1) {
        EXPECT_EQ(json[at], '"') << "at " << at << " of " << json;
        // Names are taken up to the next quote with no unescaping, so a name must not contain an
        // escaped quote.
        const std::size_t name_end = json.find('"', at + 1);
        const std::string name = json.substr(at + 1, name_end - at - 1);
        EXPECT_EQ(json[name_end + 1], ':') << name;
        at = name_end + 2;
        if (json[at] == '"') {
            std::string text;
            for (++at; json[at] != '"'; ++at) {
                // The backslash is skipped and the character after it is taken as it is, so an
                // escaped quote does not end the string.
                if (json[at] == '\\') ++at;
                text += json[at];
            }
            ++at;
            // emplace refuses a name already present, which is how a duplicate member is noticed;
            // the map alone would hide it.
            EXPECT_TRUE(found.strings.emplace(name, text).second) << name << " twice";
        } else {
            char* end = nullptr;
            const double value = std::strtod(json.c_str() + at, &end);
            EXPECT_TRUE(found.numbers.emplace(name, value).second) << name << " twice";
            // strtod reports where the number ended, and that is where the comma or closing brace
            // is expected.
            at = static_cast<std::size_t>(end - json.c_str());
        }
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
        {"aspectWidth", 4},
        {"aspectHeight", 3},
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
        {"repeat", repeat_bit},
    };
    const Members found = members(page_constants_json());
    // Whole maps are compared, so a missing or additional number fails as well as a wrong one.
    // Doubles are compared exactly: the JSON must carry enough digits for strtod to return the
    // same value.
    EXPECT_EQ(found.numbers, expected);
    // The backslashes in storeForUser exercise the escaping, since the parsed text must have
    // single ones again.
    const std::map<std::string, std::string> texts = {
        {"storeDirectory", "/home/web"},
        {"storeForUser", "C:\\home\\web"},
        {"temporaryPrefix", ".~save-"},
        {"temporarySuffix", ".tmp"},
    };
    EXPECT_EQ(found.strings, texts);
}

}  // namespace
