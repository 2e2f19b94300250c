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

// A second file kept beside one of the same name: numbered, and as short
// as the name field needs.
TEST(StoreName, ANumberedNameFitsTheNameField) {
    const std::string longest(24, 'A');
    const struct {
        std::string name;
        int number;
        std::string numbered;
    } cases[] = {
        {"SHIP.SPT", 2, "SHIP_2.SPT"},
        {"SHIP_2.SPT", 3, "SHIP_2_3.SPT"},
        {longest + ".SPT", 2, std::string(22, 'A') + "_2.SPT"},
        {longest + ".SPT", 100, std::string(20, 'A') + "_100.SPT"},
        {std::string(21, 'B') + "C.SPT", 10, std::string(21, 'B') + "_10.SPT"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(web::numbered_store_name(c.name, c.number), c.numbered) << c.name << " " << c.number;
        EXPECT_EQ(web::store_name(c.numbered).name, c.numbered) << "the editor types it as it is";
    }
}

}  // namespace
