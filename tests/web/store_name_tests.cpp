// Names of files brought into the page's store: what a user's file system
// allows (or a hostile page hands over) becomes a name the editor can type
// and open, inside the store.

#include "web/store_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct NameCase {
    const char* given;
    const char* stored;  // "" when refused
};

TEST(StoreName, EveryNameStaysInTheStoreAndCanBeTyped) {
    const std::string long_name(300, 'a');
    const NameCase cases[] = {
        {"rocket.spt", "ROCKET.SPT"},
        {"Rocket.png", "ROCKET.SPT"},
        {"ship", "SHIP.SPT"},
        {"../../ESCAPE.spt", "ESCAPE.SPT"},
        {"sub/dir.spt", "DIR.SPT"},
        {"A\\B.SPT", "B.SPT"},
        {"C:\\TEMP\\X.SPT", "X.SPT"},
        {"dir/", ""},
        {"..", ""},
        {".spt", ""},
        {"", ""},
        {"\xC3\x89\xE4\xB8\xAD.SPT", ""},      // É中: nothing the keys type
        {"\xC3\x89t\xC3\xA9.png", "_T_.SPT"},  // Été: one "_" per character
        {"my ship (2).spt", "MY_SHIP__2_.SPT"},
        {"a.b.c.png", "A_B_C.SPT"},
        {"-_-1.spt", "-_-1.SPT"},
        {"---.spt", ""},
        {"CON:.spt", "CON_.SPT"},
    };
    for (const NameCase& c : cases) {
        const web::StoreName named = web::store_name(c.given);
        EXPECT_EQ(named.name, c.stored) << c.given;
        EXPECT_EQ(named.refusal.empty(), !named.name.empty()) << c.given;
    }
    const web::StoreName cut = web::store_name(long_name + ".spt");
    EXPECT_EQ(cut.name, std::string(24, 'A') + ".SPT") << "cut to the 24 characters of the name field";
}

}  // namespace
