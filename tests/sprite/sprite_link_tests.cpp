// Sprites in links: what is encoded comes back cell for cell under its
// name, and every link the page could be handed that is not one of ours is
// refused from its first bytes, without memory taken for it.

#include "sprite/sprite_link.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "sprite/field.h"
#include "sprite/link_check.h"
#include "sprite/url_safe_text.h"

// Every allocation of this test program is counted, so that a test can show
// that a call took no memory. Not inlined: the compiler would otherwise see
// malloc and free where the program says new and delete, and warn.
namespace {
// Constant-initialised, so allocations made while other statics are constructed, before main, are
// counted too.
std::atomic<long> allocations{0};
}

// Replaces the global operator new; the default new[] forwards here, so vector and string blocks
// are counted alike. A request for 0 bytes asks malloc for 1, because malloc(0) may return null
// and would then be taken for exhausted memory, while new must return a non-null block.
__attribute__((noinline)) void* operator new(std::size_t size) {
    ++allocations;
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
// Both forms of delete hand the block to free, matching the malloc above; the compiler may call
// either one, depending on whether it passes the size.
__attribute__((noinline)) void operator delete(void* block) noexcept { std::free(block); }
__attribute__((noinline)) void operator delete(void* block, std::size_t) noexcept { std::free(block); }

namespace sprite {
namespace {

// The worked example of the SPT format (3 x 2 cells), in the link a build
// of version 1 made: links made before stay readable.
const char* const example_link = "AQMCBFNISVBA_wEQ4_3G";

// Cells run column by column: 4,0 then 15,15 then 0,1. In the link two cells share a byte, the
// first in the high half, which gives 0x40 0xFF 0x01.
LinkedSprite example() { return {"SHIP", 3, 2, {4, 0, 15, 15, 0, 1}}; }

// Fills the sprite with cell * 7 % 16, that is 0, 7, 14, 5, 12 and so on. As 7 and 16 share no
// factor, 16 cells in a row hold each colour once, so a lost or shifted cell shows up. Sizes
// aren't checked, which lets the refusal tests ask for 51 columns or 44 rows with a matching count
// of cells.
LinkedSprite patterned(const std::string& name, int columns, int rows) {
    LinkedSprite sprite{name, columns, rows, {}};
    for (int cell = 0; cell < columns * rows; ++cell)
        sprite.cells.push_back(static_cast<std::uint8_t>(cell * 7 % 16));
    return sprite;
}

// Columns and rows count as well as cells: a 3 x 2 and a 2 x 3 sprite can hold equal cell lists.
bool same(const LinkedSprite& a, const LinkedSprite& b) {
    return a.name == b.name && a.columns == b.columns && a.rows == b.rows && a.cells == b.cells;
}

TEST(SpriteLink, EverySpriteComesBackCellForCell) {
    // With two cells to a byte, these 16 cells put the even colours in the high halves (0, 14, 12,
    // ...) and the odd ones in the low halves (7, 5, 3, ...).
    const LinkedSprite all_colours_even = patterned("SHIP", 16, 1);
    // The colours count down from 15, so here the odd ones fall in the high halves and the even
    // ones in the low; together with the sprite above, each colour is tried in both. The 17th
    // cell, 15 again, leaves half of the last byte unused.
    LinkedSprite all_colours_odd{"A-1_", 1, 17, {}};
    for (int cell = 0; cell < 17; ++cell)
        all_colours_odd.cells.push_back(static_cast<std::uint8_t>(15 - cell % 16));
    struct Case {
        const char* what;
        LinkedSprite sprite;
    };
    const Case cases[] = {
        {"every colour, an even count of cells", all_colours_even},
        {"every colour in both halves of a byte, an odd count", all_colours_odd},
        {"a single cell", {"X", 1, 1, {15}}},
        {"an empty sprite", {"NOTHING", 2, 3, {0, 0, 0, 0, 0, 0}}},
        {"the full field under the longest name",
         patterned("-_0123456789ABCDEFGHIJKL", field_columns, field_rows)},
    };
    for (const Case& c : cases) {
        const LinkCode link = encode_link(c.sprite);
        // Stops the test here, since the code of a refused sprite is empty and the checks after it
        // would only repeat the failure.
        ASSERT_EQ(link.fault, LinkFault::none) << c.what;
        const LinkRead read = decode_link(link.code);
        EXPECT_EQ(read.fault, LinkFault::none) << c.what;
        EXPECT_TRUE(same(read.sprite, c.sprite)) << c.what;
        EXPECT_LE(link.code.size(), longest_link_code) << c.what;
    }
}

TEST(SpriteLink, AFullSpriteLeavesRoomForThePagesAddressInTwoThousandCharacters) {
    const LinkCode full = encode_link(patterned("ABCDEFGHIJKLMNOPQRSTUVWX", field_columns, field_rows));
    // The largest link: 4 bytes of version, columns, rows and name length, 24 of name, 1075 for
    // the 50 x 43 cells at two a byte, and 4 of check. Those 1107 bytes make 1107 / 3 * 4 = 1476
    // characters, so the constant has to be exact, not just an upper bound.
    EXPECT_EQ(full.code.size(), longest_link_code);
    // 500 characters are set aside for the address in front of the code: 1476 + 500 = 1976.
    EXPECT_LE(full.code.size() + 500, 2000u);
}

TEST(SpriteLink, TheFirstFormatStaysReadable) {
    // Compares the text itself, not just a round trip: an encoder and decoder changed together
    // would still agree with each other but would no longer read links already made.
    EXPECT_EQ(encode_link(example()).code, example_link);
    const LinkRead read = decode_link(example_link);
    EXPECT_EQ(read.fault, LinkFault::none);
    EXPECT_TRUE(same(read.sprite, example()));
}

// The text of the link holding these bytes and their check: links the
// encoder would never write, but that a page can be handed.
std::string code_of(std::vector<std::uint8_t> bytes) {
    // Taken before the loop appends to bytes, so the check covers what precedes it and not itself.
    const std::uint32_t check = link_check(bytes.data(), bytes.size());
    // High byte first, at shifts 24, 16, 8 and 0, the order in which the encoder writes the check.
    for (int shift = 24; shift >= 0; shift -= 8) bytes.push_back(static_cast<std::uint8_t>(check >> shift));
    return url_safe_text(bytes.data(), bytes.size());
}

// Lays out a link without its check: one byte each for version, columns, rows and name length,
// then the name, then the packed cells. Nothing is validated, so a table entry can hold sizes,
// names and cell counts that contradict each other.
std::vector<std::uint8_t> bytes_of(int version, int columns, int rows, const std::string& name,
                                   const std::vector<std::uint8_t>& cell_bytes) {
    // The casts keep the low eight bits, so 255 columns come out as the byte 0xFF again when the
    // string is copied into the vector of bytes.
    std::string bytes = {static_cast<char>(version), static_cast<char>(columns), static_cast<char>(rows),
                         static_cast<char>(name.size())};
    bytes += name;
    bytes.append(cell_bytes.begin(), cell_bytes.end());
    return {bytes.begin(), bytes.end()};
}

// Takes the code by value, so the caller's link stays intact for the next case; at() throws on a
// position past the end instead of writing there.
std::string with_character(std::string code, std::size_t at, char c) {
    code.at(at) = c;
    return code;
}

TEST(SpriteLink, ABrokenLinkIsRefusedWithoutMemoryTakenForIt) {
    const std::string good = example_link;
    const std::string full = encode_link(patterned("FULL", field_columns, field_rows)).code;
    // The six cells of the example, packed: 4,0 then 15,15 then 0,1.
    const std::vector<std::uint8_t> cells = {0x40, 0xFF, 0x01};
    // The cases below rest on code_of and bytes_of. If these did not reproduce a valid link
    // exactly, a case could be refused for a reason other than the one it names, so the test stops
    // here.
    ASSERT_EQ(code_of(bytes_of(1, 3, 2, "SHIP", cells)), good) << "the tests' own link maker";
    // Each code is a finished string before the counting loop starts, so building it never shows
    // in the count.
    struct Case {
        const char* what;
        std::string code;
        LinkFault fault;
    };
    // The table also fixes which fault wins when several apply. A version 2 link with 5000 cell
    // bytes is unknown_version, not too_long; 255 x 255 cells with just 3 bytes present is
    // bad_size, not cut_short; a link one character short is cut_short, not altered. In the last
    // case the check is right, but one cell needs only the high half of 0xF1, so the 1 in the low
    // half must be refused.
    const Case cases[] = {
        {"empty", "", LinkFault::cut_short},
        {"cut inside the first bytes", good.substr(0, 5), LinkFault::cut_short},
        {"cut by one character", good.substr(0, good.size() - 1), LinkFault::cut_short},
        {"a full sprite cut in half", full.substr(0, full.size() / 2), LinkFault::cut_short},
        {"one character more", good + "A", LinkFault::too_long},
        {"two links in one", good + good, LinkFault::too_long},
        {"ten megabytes more", good + std::string(10'000'000, 'A'), LinkFault::too_long},
        {"padded as base64 may be", good + "==", LinkFault::too_long},
        {"a cell changed", with_character(good, 13, 'B'), LinkFault::altered},
        {"the check changed", with_character(good, good.size() - 2, 'A'), LinkFault::altered},
        {"the unused bits of the last character set", with_character(good, good.size() - 1, 'H'),
         LinkFault::altered},
        {"a character outside the alphabet", with_character(good, 9, '+'), LinkFault::altered},
        {"a percent escape in the first bytes", with_character(good, 2, '%'), LinkFault::altered},
        {"version 0", code_of(bytes_of(0, 3, 2, "SHIP", cells)), LinkFault::unknown_version},
        {"version 2", code_of(bytes_of(2, 3, 2, "SHIP", cells)), LinkFault::unknown_version},
        {"a newer version, longer than ours", code_of(bytes_of(2, 3, 2, "SHIP", std::vector<std::uint8_t>(5000))),
         LinkFault::unknown_version},
        {"no columns", code_of(bytes_of(1, 0, 2, "SHIP", {})), LinkFault::bad_size},
        {"51 columns", code_of(bytes_of(1, 51, 1, "SHIP", std::vector<std::uint8_t>(26))), LinkFault::bad_size},
        {"no rows", code_of(bytes_of(1, 3, 0, "SHIP", {})), LinkFault::bad_size},
        {"44 rows", code_of(bytes_of(1, 1, 44, "SHIP", std::vector<std::uint8_t>(22))), LinkFault::bad_size},
        {"255 x 255 cells, cut", code_of(bytes_of(1, 255, 255, "SHIP", cells)), LinkFault::bad_size},
        {"no name", code_of(bytes_of(1, 3, 2, "", cells)), LinkFault::bad_name},
        {"a name longer than the field", code_of(bytes_of(1, 3, 2, std::string(25, 'A'), cells)),
         LinkFault::bad_name},
        {"a name longer than the field, on a full field",
         code_of(bytes_of(1, field_columns, field_rows, std::string(25, 'A'), std::vector<std::uint8_t>(1075))),
         LinkFault::bad_name},
        {"small letters", code_of(bytes_of(1, 3, 2, "ship", cells)), LinkFault::bad_name},
        {"an extension", code_of(bytes_of(1, 3, 2, "SHIP.SPT", cells)), LinkFault::bad_name},
        {"a directory", code_of(bytes_of(1, 3, 2, "..\\SHIP", cells)), LinkFault::bad_name},
        {"a path", code_of(bytes_of(1, 3, 2, "A/B", cells)), LinkFault::bad_name},
        {"a blank", code_of(bytes_of(1, 3, 2, "A B", cells)), LinkFault::bad_name},
        {"a zero byte", code_of(bytes_of(1, 3, 2, std::string("A\0B", 3), cells)), LinkFault::bad_name},
        {"no letter or digit", code_of(bytes_of(1, 3, 2, "-_", cells)), LinkFault::bad_name},
        {"a colour in the unused half of the last byte", code_of(bytes_of(1, 1, 1, "SHIP", {0xF1})),
         LinkFault::altered},
    };
    for (const Case& c : cases) {
        // Only decode_link may stand between this reading and the next one; the strings made
        // further down for the message check allocate and would spoil the count.
        const long before = allocations.load();
        const LinkRead read = decode_link(c.code);
        EXPECT_EQ(allocations.load() - before, 0) << c.what;
        EXPECT_EQ(read.fault, c.fault) << c.what;
        // A refused link must not leave a partly filled sprite for a caller to use.
        EXPECT_TRUE(read.sprite.cells.empty()) << c.what;
        // Every fault in the table must have a message with this phrase, so a new fault needs one
        // as well.
        EXPECT_NE(std::string(link_fault_message(read.fault)).find("link is broken"), std::string::npos) << c.what;
    }
    // The counterpart of the loop: a good link has cells to store, so its count must rise. Without
    // this, zeros above could just mean that the replaced operator new was not in use.
    const long before = allocations.load();
    EXPECT_EQ(decode_link(good).fault, LinkFault::none);
    EXPECT_GT(allocations.load() - before, 0) << "the count sees the allocations of a sprite read";
}

TEST(SpriteLink, NoLinkIsMadeOfASpriteTheProgramsCannotHave) {
    // Its cells fit 3 x 2, so in the cases that borrow them the name alone is at fault.
    const LinkedSprite good = example();
    struct Case {
        const char* what;
        LinkedSprite sprite;
        LinkFault fault;
    };
    // A LinkedSprite is plain data and can hold any of these, so the encoder has to check for
    // itself. Colour 16 does not fit the four bits of a cell, and 3 cells under a size of 3 x 2
    // would leave the link short of 3 more.
    const Case cases[] = {
        {"colour 16", {"SHIP", 1, 2, {15, 16}}, LinkFault::bad_colour},
        {"51 columns", patterned("SHIP", 51, 1), LinkFault::bad_size},
        {"44 rows", patterned("SHIP", 1, 44), LinkFault::bad_size},
        {"no cells", {"SHIP", 0, 0, {}}, LinkFault::bad_size},
        {"fewer cells than the size", {"SHIP", 3, 2, {1, 2, 3}}, LinkFault::bad_size},
        {"no name", {"", 3, 2, good.cells}, LinkFault::bad_name},
        {"small letters", {"Ship", 3, 2, good.cells}, LinkFault::bad_name},
        {"25 characters", {std::string(25, 'S'), 3, 2, good.cells}, LinkFault::bad_name},
    };
    for (const Case& c : cases) {
        const LinkCode link = encode_link(c.sprite);
        EXPECT_EQ(link.fault, c.fault) << c.what;
        // A refusal comes with no text, so a caller that overlooks the fault has no half-made link
        // to pass on.
        EXPECT_EQ(link.code, "") << c.what;
    }
}

TEST(SpriteLink, TheTextAndCheckAreTheStandardOnes) {
    // RFC 4648's examples in the URL-safe alphabet, and CRC-32's check value:
    // links can be made and read by other tools.
    const std::string text = "foobar";
    // Indexed by the number of bytes taken from the front of the text. No = padding is written: 1
    // byte gives 2 characters, 2 give 3, and 3 give 4.
    const char* const encoded[] = {"", "Zg", "Zm8", "Zm9v", "Zm9vYg", "Zm9vYmE", "Zm9vYmFy"};
    for (std::size_t count = 0; count <= text.size(); ++count) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        EXPECT_EQ(url_safe_text(bytes, count), encoded[count]) << count;
        // For a count of 0 the vector is empty and data() may be null, so the reader must cope
        // with an empty text and no place to write.
        std::vector<std::uint8_t> back(count);
        EXPECT_TRUE(read_url_safe_text(encoded[count], back.data(), count)) << count;
        EXPECT_EQ(std::string(back.begin(), back.end()), text.substr(0, count)) << count;
    }
    // Chosen to reach values 62 and 63: the bits 111110 111111 1111, filled up with 00, are 62, 63
    // and 60, written as -, _ and 8.
    const std::uint8_t high[] = {0xFB, 0xFF};
    EXPECT_EQ(url_safe_text(high, 2), "-_8") << "the alphabet's last two characters";
    const std::string digits = "123456789";
    EXPECT_EQ(link_check(reinterpret_cast<const std::uint8_t*>(digits.data()), digits.size()), 0xCBF43926u);
}

}  // namespace
}  // namespace sprite
