// The page's links: a file of the store shared and opened again is the same
// file under the same name, a file that is no sprite is not shared, the
// names a link carries are the store's own, and the README's links carry
// the example ship.

#include "web/sprite_links.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "sprite/sprite_link.h"
#include "tests/support/spt_bytes.h"
#include "web/store_name.h"

namespace {

using spt_test::spt_bytes;

// Three shares no factor with 16, so 16 columns in a row hold every character once, "." included.
// Row 0 begins ".369", row 1 begins "58BE", and the last cell (row 42, column 49) is 357 % 16 = 5,
// a "5".
std::vector<std::string> full_field() {
    std::vector<std::string> rows(43, std::string(50, '.'));
    for (std::size_t row = 0; row < rows.size(); ++row) {
        for (std::size_t column = 0; column < rows[row].size(); ++column) {
            rows[row][column] = ".123456789ABCDEF"[(row * 5 + column * 3) % 16];
        }
    }
    return rows;
}

TEST(SpriteLinks, AFileSharedOpensAsTheSameFile) {
    struct Case {
        const char* file_name;
        std::vector<std::string> rows;
        const char* opened_as;
    };
    // The store's form of the name comes back, not the one given: lower case is raised and the
    // space becomes "_".
    const Case cases[] = {
        {"SHIP.SPT", {"4F.", ".F1"}, "SHIP.SPT"},
        {"ship.SPT", {"2C", "C2"}, "SHIP.SPT"},
        {"my ship.SPT", {"1"}, "MY_SHIP.SPT"},
        {"ROCKET.SPT", full_field(), "ROCKET.SPT"},
    };
    for (const Case& c : cases) {
        const std::string bytes = spt_bytes(c.rows);
        const web::LinkedFile opened = web::file_of_link(web::link_of_file(c.file_name, bytes));
        EXPECT_EQ(opened.name, c.opened_as) << c.file_name;
        EXPECT_EQ(opened.spt, bytes) << c.file_name;
    }
}

// The message a refusal gives, "" when there is none.
template <class Step>
std::string refusal(Step step) {
    // Only web::Refusal is caught; any other exception leaves the helper and fails the test.
    try {
        step();
    } catch (const web::Refusal& refused) {
        return refused.what();
    }
    return "";
}

TEST(SpriteLinks, WhatIsNoSpriteIsNotShared) {
    struct Case {
        const char* file_name;
        std::string bytes;
        const char* message;
    };
    // The size line gives the last column and row, so "50,0" means 51 x 1 and "1,1" means 4 cells.
    // The bytes of ---.SPT are a sound single cell, which leaves the name as the one reason to
    // refuse.
    const Case cases[] = {
        {"WIDE.SPT", "50,0\r\n" + std::string(51 * 3, ' '), "WIDE.SPT: the size line gives 51 x 1 cells"},
        {"CUT.SPT", "1,1\r\n!\r\n", "CUT.SPT: the file ends after 1 cell line of 4."},
        {"COLOUR.SPT", "0,0\r\n0\r\n", "COLOUR.SPT: cell line 1 (column 0, row 0) holds no cell character"},
        {"---.SPT", "0,0\r\n!\r\n", "---.SPT: the editor cannot type this name."},
    };
    for (const Case& c : cases) {
        const std::string message = refusal([&] { web::link_of_file(c.file_name, c.bytes); });
        // Only the start of the message is compared. A file that was not refused gives "", where
        // rfind returns npos, so it fails here too.
        EXPECT_EQ(message.rfind(c.message, 0), 0u) << c.file_name << ": " << message;
    }
}

TEST(SpriteLinks, ABrokenLinkSaysSo) {
    const std::string code = web::link_of_file("SHIP.SPT", spt_bytes({"4F.", ".F1"}));
    // Three characters short, one too many, and with the "#" that file_of_link expects to be
    // already removed.
    for (const std::string& broken : {code.substr(0, code.size() - 3), code + "x", std::string("#") + code}) {
        EXPECT_EQ(refusal([&] { web::file_of_link(broken); }).rfind("This link is broken", 0), 0u) << broken;
    }
}

TEST(SpriteLinks, ALinksNameIsOneTheStoreKeepsAsItIs) {
    const char* const names[] = {"SHIP", "A", "-_-1", "X_", "ABCDEFGHIJKLMNOPQRSTUVWX", "0"};
    for (const std::string name : names) {
        EXPECT_TRUE(sprite::is_link_name(name)) << name;
        EXPECT_EQ(web::store_name(name + ".SPT").name, name + ".SPT") << name;
    }
    // These names do change on the way into the store: the 30 letters, for one, are cut to 24.
    const std::string file_names[] = {"rocket.png", "my ship (2).spt", "\xC3\x89t\xC3\xA9.png",
                                      std::string(30, 'z')};
    for (const std::string& file_name : file_names) {
        const std::string stored = web::store_name(file_name).name;
        // Drops the four characters of ".SPT", leaving the bare name a link carries.
        EXPECT_TRUE(sprite::is_link_name(stored.substr(0, stored.size() - 4))) << file_name;
    }
}

// Binary mode keeps the CR LF line ends of an SPT file. A file that cannot be opened reads as "",
// which is why the caller checks the ship before using it.
std::string source_file(const std::string& path) {
    std::ifstream in(std::string(SOURCE_DIR) + "/" + path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SpriteLinks, TheReadmesLinksCarryTheExampleShip) {
    const std::string ship = source_file("docs/SHIP.SPT");
    ASSERT_FALSE(ship.empty());
    const std::string code = web::link_of_file("SHIP.SPT", ship);
    EXPECT_EQ(source_file("docs/SHIP.link"), code + "\n");
    const std::string readme = source_file("README.md");
    // The ")" that closes the README's link must follow the code directly, so a longer code that
    // merely starts the same does not match.
    for (const std::string page : {"spredit.html#", "shipdemo.html#"}) {
        EXPECT_NE(readme.find(page + code + ")"), std::string::npos) << page;
    }
}

}  // namespace
