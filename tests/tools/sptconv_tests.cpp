// sptconv from its command line: round trips, refused inputs that leave
// nothing behind, and usage errors.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/spt_bytes.h"
#include "tests/support/temporary_directory.h"
#include "tests/tools/png_samples.h"
#include "tools/sptconv/png_decode.h"
#include "tools/sptconv/sptconv.h"

namespace sptconv {
namespace {

using test::filled;
using test::rgba_png;
using test::set;

// What one run left behind. The tests expect status 0 for success, 1 for a refused file and 2 for
// wrong usage.
struct Outcome {
    int status;
    std::string out;
    std::string err;
};

// Runs the converter inside the test process, with its output caught in strings. Relative names
// are resolved against the current directory, so tests that use files create their
// TemporaryDirectory first.
Outcome sptconv(const std::vector<std::string>& arguments) {
    std::ostringstream out;
    std::ostringstream err;
    const int status = run_sptconv(arguments, out, err);
    return {status, out.str(), err.str()};
}

// Joins the channels as 0xRRGGBB so that one comparison covers all three.
std::uint32_t packed(Rgb rgb) { return (rgb.red << 16) | (rgb.green << 8) | rgb.blue; }

// Built from the range and not from a C string, so the zero bytes inside a PNG are kept.
std::string text_of(const std::vector<std::uint8_t>& bytes) { return {bytes.begin(), bytes.end()}; }

using spt_test::spt_bytes;

// No cell is empty, so the stored extent is the full 50 x 43. The colour moves on by 1 to the
// right and by 2 downwards ('1', '2' in the first row, '3' below the '1'), so neighbours differ
// and a scaled picture has no uniform blocks larger than its scale.
std::vector<std::string> full_field() {
    const char* digits = "123456789ABCDEF";
    std::vector<std::string> rows(43, std::string(50, '.'));
    for (int y = 0; y < 43; ++y) {
        for (int x = 0; x < 50; ++x) rows[y][x] = digits[(x + 2 * y) % 15];
    }
    return rows;
}

TEST(Sptconv, SptToPngToSptGivesTheSameBytes) {
    struct Case {
        const char* name;
        std::string spt;
    };
    const Case cases[] = {
        {"single cell", "0,0\r\n/\r\n"},
        {"quote and comma", spt_bytes({"2C", "C2"})},
        {"three by two with blanks", "2,1\r\n$\r\n \r\n/\r\n/\r\n \r\n!\r\n"},
        {"holes", spt_bytes({"F..4", ".7..", "...E", "1..."})},
        {"largest field", spt_bytes(full_field())},
    };
    TemporaryDirectory directory;
    for (const Case& c : cases) {
        for (const std::string scale : {"1", "3", "64"}) {
            const std::string name = std::string(c.name) + " at scale " + scale;
            directory.write("IN.SPT", c.spt);
            ASSERT_EQ(sptconv({"IN.SPT", "OUT.png", "--scale", scale}).status, 0) << name;
            const Outcome back = sptconv({"OUT.png", "BACK.SPT", "--scale", scale});
            ASSERT_EQ(back.status, 0) << name << ": " << back.err;
            EXPECT_EQ(directory.read("BACK.SPT"), c.spt) << name;
        }
    }
}

TEST(Sptconv, ARefusedScaledPictureNamesItsScale) {
    TemporaryDirectory directory;
    directory.write("IN.SPT", spt_bytes(full_field()));
    ASSERT_EQ(sptconv({"IN.SPT", "OUT.png", "--scale", "8"}).status, 0);
    // Read without a scale, the 50 x 43 cells count as 50 * 8 = 400 by 43 * 8 = 344 pixels. The
    // hint has to work out the 8 from the pixels.
    const Outcome back = sptconv({"OUT.png", "BACK.SPT"});
    EXPECT_EQ(back.status, 1);
    EXPECT_EQ(back.err,
              "sptconv: OUT.png: the picture is 400 x 344 pixels, larger than the 50 x 43 "
              "field; --crop keeps its top-left part, --scale 8 reads it as cells of 8 x 8 "
              "pixels\n");
}

TEST(Sptconv, TheScaleHintNamesTheBlocksThePictureHas) {
    TemporaryDirectory directory;
    // At scale 8 the 13 x 2 cells are 104 x 16 pixels. Reading them at scale 4 would also fit the
    // field, as 26 x 4 cells, so the hint must find the largest uniform block and not just a scale
    // that fits.
    directory.write("IN.SPT", spt_bytes({"1.2.3.4.5.6.7", "F.E.D.C.B.A.9"}));
    ASSERT_EQ(sptconv({"IN.SPT", "OUT.png", "--scale", "8"}).status, 0);
    const Outcome back = sptconv({"OUT.png", "BACK.SPT"});
    EXPECT_EQ(back.status, 1);
    EXPECT_NE(back.err.find(", --scale 8 reads it as cells of 8 x 8 pixels\n"), std::string::npos) << back.err;
    // Following the hint has to succeed and give back the original file.
    ASSERT_EQ(sptconv({"OUT.png", "BACK.SPT", "--scale", "8"}).status, 0);
    EXPECT_EQ(directory.read("BACK.SPT"), directory.read("IN.SPT"));
}

TEST(Sptconv, PngHoldsTheCellsAtTheScale) {
    TemporaryDirectory directory;
    directory.write("IN.SPT", "2,1\r\n$\r\n \r\n/\r\n/\r\n \r\n!\r\n");
    // The joined form of the option; the other tests that set a valid scale pass the number as an
    // argument of its own.
    ASSERT_EQ(sptconv({"IN.SPT", "OUT.png", "--scale=2"}).status, 0);
    const std::string bytes = directory.read("OUT.png");
    const RgbaImage image = decode_png(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    ASSERT_EQ(image.width, 6);
    ASSERT_EQ(image.height, 4);
    // The size line holds the last column and row, so 2,1 means 3 x 2 cells. The cells follow
    // column by column, each as the character at a space plus its colour: '$' is 4, '/' is 15 and
    // '!' is 1. The six lines are therefore 4, 0 for the first column, 15, 15 for the second and
    // 0, 1 for the third.
    const int expected[2][3] = {{4, 15, 0}, {0, 15, 1}};
    for (int y = 0; y < 4; ++y) {
        for (int x = 0; x < 6; ++x) {
            // Integer division leads each pixel back to its cell: at scale 2, pixel (3, 1) belongs
            // to column 1 of row 0.
            const int colour = expected[y / 2][x / 2];
            EXPECT_EQ(image.alpha(x, y), colour == 0 ? 0 : 255) << x << ", " << y;
            if (colour != 0) {
                EXPECT_EQ(packed(image.rgb(x, y)), packed(ega_rgb(colour))) << x << ", " << y;
            }
        }
    }
}

TEST(Sptconv, SptReadingIsAsLenientAsTheEditors) {
    TemporaryDirectory directory;
    const std::string cells = "$\r\n \r\n/\r\n/\r\n \r\n!\r\n";
    directory.write("PLAIN.SPT", "2,1\r\n" + cells);
    // The plainly written file sets the standard. Each variant must give the same PNG byte for
    // byte, which compares size and cells without decoding.
    ASSERT_EQ(sptconv({"PLAIN.SPT", "plain.png"}).status, 0);
    struct Case {
        const char* name;
        std::string spt;
    };
    const Case cases[] = {
        {"blanks in the size line", " 2 , 1 \r\n" + cells},
        {"one number a line", "2\r\n1\r\n" + cells},
        {"extra lines at the end", "2,1\r\n" + cells + "junk\r\nmore"},
        {"text after the cell character", "2,1\r\n$ red\r\n \r\n/\r\n/\r\n \r\n!x\r\n"},
    };
    for (const Case& c : cases) {
        directory.write("IN.SPT", c.spt);
        const Outcome run = sptconv({"IN.SPT", "out.png"});
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
        EXPECT_EQ(directory.read("out.png"), directory.read("plain.png")) << c.name;
    }
}

TEST(Sptconv, BrokenSptFilesAreRefusedAndNothingIsWritten) {
    struct Case {
        const char* name;
        const char* spt;  // nullptr: no file
        const char* message;
    };
    // Sizes are one more than the numbers in the file: 50,0 gives 51 x 1 and -1,0 gives 0 x 1. The
    // size 2,1 calls for 3 * 2 = 6 cell lines. The second cell line is column 0, row 1, because
    // the cells run down the columns. At 1e30 adding one no longer changes the printed value.
    const Case cases[] = {
        {"missing", nullptr, "file not found"},
        {"empty", "", "the file ends before its size line is complete"},
        {"one number", "2\r\n", "the file ends before its size line is complete"},
        {"cells missing", "2,1\r\n$\r\n", "the file ends after 1 cell line of 6"},
        {"empty cell line", "0,1\r\n$\r\n\r\n", "cell line 2 (column 0, row 1) holds no cell character"},
        {"letter as cell", "1,0\r\nA\r\n$\r\n", "cell line 1 (column 0, row 0) holds no cell character"},
        {"too wide", "50,0\r\n", "the size line gives 51 x 1 cells"},
        {"too high", "0,43\r\n", "the size line gives 1 x 44 cells"},
        {"negative", "-1,0\r\n", "the size line gives 0 x 1 cells"},
        {"size beyond any field", "1e30,5\r\n", "the size line gives 1E+30 x 6 cells;"},
        {"lines ended by LF alone", "0,0\n/\n",
         "the file ends after 0 cell lines of 1 (SPT lines end with CR LF; this file's lines "
         "end with LF alone)"},
    };
    for (const Case& c : cases) {
        // A new directory for each case keeps files of earlier cases out of the count at the end.
        TemporaryDirectory directory;
        if (c.spt) directory.write("IN.SPT", c.spt);
        const Outcome run = sptconv({"IN.SPT", "OUT.png"});
        EXPECT_EQ(run.status, 1) << c.name;
        // rfind with position 0 can match nowhere but at the start, so this checks that the
        // message begins with the program and the file at fault.
        EXPECT_EQ(run.err.rfind("sptconv: IN.SPT: ", 0), 0u) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
        // Nothing but the input may be there: no output, complete or partial, and no temporary
        // file.
        EXPECT_EQ(directory.entry_count(), c.spt ? 1 : 0) << c.name;
    }
}

TEST(Sptconv, RefusedPicturesLeaveTheOutputAsItWas) {
    RgbaImage foreign = filled(3, 2, 0xFFFFFF);
    set(foreign, 1, 1, 0x123456);
    const std::string good_png = text_of(rgba_png(filled(4, 4, 0x00AA00)));
    struct Case {
        const char* name;
        std::string png;
        const char* message;
    };
    // The last two pictures are valid and convert to cells, but all of these are colour 0, whether
    // transparent or black, so there is no extent to store.
    const Case cases[] = {
        {"foreign colour", text_of(rgba_png(foreign)), "pixel (1, 1) has colour #123456"},
        {"oversize", text_of(rgba_png(filled(51, 43, 0xFFFFFF))),
         "is 51 x 43 pixels, larger than the 50 x 43 field"},
        {"truncated", good_png.substr(0, good_png.size() / 2), "the PNG data ends early"},
        {"not a PNG", "0,0\r\n/\r\n", "not a PNG file"},
        {"all transparent", text_of(rgba_png(filled(5, 5, 0xFFFFFF, 0))), "nothing to save"},
        {"all black", text_of(rgba_png(filled(5, 5, 0x000000))), "nothing to save"},
    };
    for (const Case& c : cases) {
        TemporaryDirectory directory;
        directory.write("IN.png", c.png);
        // An older output with content of its own, so that overwriting or emptying it before the
        // input has been checked would show.
        directory.write("OUT.SPT", "0,0\r\n!\r\n");
        const Outcome run = sptconv({"IN.png", "OUT.SPT"});
        EXPECT_EQ(run.status, 1) << c.name;
        EXPECT_EQ(run.err.rfind("sptconv: IN.png: ", 0), 0u) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ": " << run.err;
        EXPECT_EQ(directory.read("OUT.SPT"), "0,0\r\n!\r\n") << c.name;
        EXPECT_EQ(directory.entry_count(), 2) << c.name;
    }
}

TEST(Sptconv, StoresTheExtentOfTheNonEmptyCells) {
    TemporaryDirectory directory;
    // The filled cells inside the field are (10, 20) and (12, 21), so columns 10 to 12 and rows 20
    // to 21 are stored, 3 x 2 cells. Their position in the picture is not kept.
    RgbaImage picture = filled(60, 50, 0x000000, 0);
    set(picture, 10, 20, 0xAA0000);
    set(picture, 12, 21, 0xFFFFFF);
    set(picture, 55, 45, 0xFFFFFF);  // outside the field: cropped away
    directory.write("IN.png", text_of(rgba_png(picture)));
    // 60 x 50 is larger than the field, and without --crop that is enough for a refusal.
    EXPECT_EQ(sptconv({"IN.png", "OUT.SPT"}).status, 1);
    const Outcome run = sptconv({"IN.png", "OUT.SPT", "--crop"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(directory.read("OUT.SPT"), spt_bytes({"4..", "..F"}));
}

TEST(Sptconv, NearestMapsForeignColours) {
    TemporaryDirectory directory;
    RgbaImage picture = filled(2, 1, 0x0000B0);
    set(picture, 1, 0, 0xF0F0F0);
    directory.write("IN.png", text_of(rgba_png(picture)));
    // The same picture is refused without the option, so the success below is owed to --nearest.
    // There the option stands before the file names, where it must work too.
    EXPECT_EQ(sptconv({"IN.png", "OUT.SPT"}).status, 1);
    ASSERT_EQ(sptconv({"--nearest", "IN.png", "OUT.SPT"}).status, 0);
    // #0000B0 is 6 away from EGA blue (1), and #F0F0F0 is nearer to white (15) than to the light
    // grey #AAAAAA.
    EXPECT_EQ(directory.read("OUT.SPT"), spt_bytes({"1F"}));
}

TEST(Sptconv, OutputThatCannotBeWrittenIsRefused) {
    TemporaryDirectory directory;
    directory.write("IN.SPT", "0,0\r\n/\r\n");
    directory.write("IN.png", text_of(rgba_png(filled(1, 1, 0xFFFFFF))));
    // A directory with the name of the output cannot be replaced by a file, which makes the write
    // fail whatever the user's rights are.
    std::filesystem::create_directory("OUT.png");
    const Outcome png = sptconv({"IN.SPT", "OUT.png"});
    EXPECT_EQ(png.status, 1);
    EXPECT_EQ(png.err, "sptconv: OUT.png: cannot write the file: access denied\n");
    const Outcome euro = sptconv({"IN.png", "\xE2\x82\xAC.SPT"});  // no such letter in the code page
    EXPECT_EQ(euro.status, 1);
    EXPECT_NE(euro.err.find("the file name holds characters that SPT file names cannot carry"), std::string::npos)
        << euro.err;
    // The two inputs and the directory. Neither failed run may leave a temporary file or one with
    // an altered name.
    EXPECT_EQ(directory.entry_count(), 3);
}

TEST(Sptconv, HostFilesAreNamedExactlyAsGiven) {
    TemporaryDirectory directory;
    directory.write("SHIP.SPT", "0,0\r\n!\r\n");
    directory.write("a.png", text_of(rgba_png(filled(1, 1, 0xFFFFFF))));
    // The names differ in case alone and must stay two files, so the test needs a file system that
    // tells case apart. The lower-case extension is still recognised as SPT.
    ASSERT_EQ(sptconv({"a.png", "Ship.spt"}).status, 0);
    EXPECT_EQ(directory.read("SHIP.SPT"), "0,0\r\n!\r\n");
    EXPECT_EQ(directory.read("Ship.spt"), "0,0\r\n/\r\n");
    // Differs from SHIP.SPT in two letters' case, and the converter must not go looking for the
    // near match.
    const Outcome other_case = sptconv({"ship.SPT", "out.png"});
    EXPECT_EQ(other_case.status, 1);
    EXPECT_EQ(other_case.err, "sptconv: ship.SPT: file not found\n");
    EXPECT_EQ(directory.entry_count(), 3);
}

TEST(Sptconv, BothDirectionsNameFaultsInTheSameWords) {
    TemporaryDirectory directory;
    directory.write("IN.SPT", "0,0\r\n/\r\n");
    directory.write("IN.png", text_of(rgba_png(filled(1, 1, 0xFFFFFF))));
    // The cases come mostly in pairs, one for each direction, and the whole message is compared. A
    // fault in the output says that the file cannot be written; a fault in the input gives the
    // reason alone.
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"NONE.SPT", "OUT.png"}, "sptconv: NONE.SPT: file not found\n"},
        {{"none.png", "OUT.SPT"}, "sptconv: none.png: file not found\n"},
        {{"gone/IN.SPT", "OUT.png"}, "sptconv: gone/IN.SPT: path not found\n"},
        {{"gone/IN.png", "OUT.SPT"}, "sptconv: gone/IN.png: path not found\n"},
        {{"IN.SPT", "gone/OUT.png"}, "sptconv: gone/OUT.png: cannot write the file: path not found\n"},
        {{"IN.png", "gone/OUT.SPT"}, "sptconv: gone/OUT.SPT: cannot write the file: path not found\n"},
        {{"IN.png", "DANGLING.SPT"}, "sptconv: DANGLING.SPT: cannot write the file: path not found\n"},
        {{"LOOP.SPT", "OUT.png"}, "sptconv: LOOP.SPT: bad file name\n"},
        {{"IN.SPT", "LOOP.png"}, "sptconv: LOOP.png: cannot write the file: bad file name\n"},
    };
    // The first argument is the target and the second the link. This link leads into a directory
    // that does not exist, so writing through it fails with the same words as naming gone/OUT.SPT
    // directly. The next two point to themselves and cannot be resolved at all.
    std::filesystem::create_symlink("gone/OUT.SPT", "DANGLING.SPT");
    std::filesystem::create_symlink("LOOP.SPT", "LOOP.SPT");
    std::filesystem::create_symlink("LOOP.png", "LOOP.png");
    for (const auto& [arguments, message] : cases) {
        const Outcome run = sptconv(arguments);
        EXPECT_EQ(run.status, 1) << message;
        EXPECT_EQ(run.err, message);
    }
    // Two inputs and three links: a failed write must neither replace a link nor leave a file
    // beside it.
    EXPECT_EQ(directory.entry_count(), 5);
}

TEST(Sptconv, InputThatIsNoRegularFileIsRefusedAtOnce) {
    TemporaryDirectory directory;
    // Opening a pipe for reading waits until someone opens it for writing, and nobody does here. A
    // converter that opened its input before looking at its type would hang the test, and with
    // /dev/zero it would read without end.
    ASSERT_EQ(::mkfifo("PIPE.SPT", 0600), 0);
    ASSERT_EQ(::mkfifo("pipe.png", 0600), 0);
    std::filesystem::create_directory("DIR.SPT");
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"PIPE.SPT", "OUT.png"}, "sptconv: PIPE.SPT: access denied: not a regular file\n"},
        {{"pipe.png", "OUT.SPT"}, "sptconv: pipe.png: access denied: not a regular file\n"},
        {{"/dev/zero", "OUT.SPT"}, "sptconv: /dev/zero: access denied: not a regular file\n"},
        {{"DIR.SPT", "OUT.png"}, "sptconv: DIR.SPT: access denied: a directory\n"},
    };
    for (const auto& [arguments, message] : cases) {
        const Outcome run = sptconv(arguments);
        EXPECT_EQ(run.status, 1) << message;
        EXPECT_EQ(run.err, message);
    }
    EXPECT_EQ(directory.entry_count(), 3);
}

TEST(Sptconv, DirectoriesMayHaveAnyName) {
    TemporaryDirectory directory;
    // The euro sign in UTF-8 and a space. The same letter is refused in the name of an SPT file,
    // but directories on the way to the file are not held to that rule.
    const std::string euro = "\xE2\x82\xAC 1";
    std::filesystem::create_directory(euro);
    directory.write(euro + "/IN.SPT", "0,0\r\n/\r\n");
    // The second round takes the same directory by its full path, so that path must pass as well
    // as the relative one.
    const std::string absolute = (directory.path() / euro).string();
    for (const std::string& place : {euro, absolute}) {
        ASSERT_EQ(sptconv({place + "/IN.SPT", place + "/OUT.png"}).status, 0) << place;
        const Outcome back = sptconv({place + "/OUT.png", place + "/BACK.SPT"});
        ASSERT_EQ(back.status, 0) << place << ": " << back.err;
        EXPECT_EQ(directory.read(euro + "/BACK.SPT"), "0,0\r\n/\r\n") << place;
    }
}

TEST(Sptconv, UsageErrorsExitWithTwo) {
    // Scales 0 and 65 lie just outside the range, and --scale without a number has nothing to
    // take. --nearest and --crop change how a picture is read, so they are refused when the output
    // is the PNG.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"IN.SPT"},
        {"IN.SPT", "OUT.png", "MORE.png"},
        {"IN.SPT", "OUT.bmp"},
        {"A.SPT", "B.SPT"},
        {"IN.SPT", "OUT.png", "--fast"},
        {"IN.SPT", "OUT.png", "--scale"},
        {"IN.SPT", "OUT.png", "--scale", "0"},
        {"IN.SPT", "OUT.png", "--scale", "65"},
        {"IN.SPT", "OUT.png", "--scale=two"},
        {"IN.SPT", "OUT.png", "--nearest"},
        {"IN.SPT", "OUT.png", "--crop"},
    };
    // Stays empty throughout. None of the named inputs exists, so a converter that opened files
    // before checking its arguments would report a missing file with status 1 instead of 2.
    TemporaryDirectory directory;
    for (const auto& arguments : cases) {
        std::string name;
        for (const auto& argument : arguments) name += argument + " ";
        const Outcome run = sptconv(arguments);
        EXPECT_EQ(run.status, 2) << name;
        EXPECT_EQ(run.err.rfind("sptconv: ", 0), 0u) << name;
        // Exactly two lines: the error itself and the pointer to the help, which is checked next.
        EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << name << run.err;
        EXPECT_NE(run.err.find("\nsee 'sptconv --help'\n"), std::string::npos) << name << run.err;
        EXPECT_EQ(directory.entry_count(), 0) << name;
    }
    const Outcome help = sptconv({"--help"});
    // Help that was asked for is a success and goes to the normal output, with nothing in the
    // error stream.
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: sptconv", 0), 0u);
    EXPECT_EQ(help.err, "");
    // When both options are given, the version is printed and not the help.
    for (const std::vector<std::string>& asked :
         {std::vector<std::string>{"--version"}, {"--version", "--help"}}) {
        const Outcome version = sptconv(asked);
        EXPECT_EQ(version.status, 0) << asked.size();
        EXPECT_EQ(version.out.rfind("sptconv ", 0), 0u) << version.out;
        EXPECT_EQ(version.err, "");
    }
}

}  // namespace
}  // namespace sptconv
