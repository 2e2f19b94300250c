#include "sprite/spt_file.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "console/headless/headless_backend.h"
#include "tests/support/temporary_directory.h"

namespace sprite {
namespace {

struct Refused {
    console::Condition condition;
};

class SptFileTest : public ::testing::Test {
protected:
    SptFileTest() {
        con.install_failure_handler([](console::Condition c) { throw Refused{c}; });
    }

    std::optional<console::Condition> failure_of(const std::function<void()>& action) {
        try {
            action();
        } catch (const Refused& refused) {
            con.discard_file();
            return refused.condition;
        }
        return std::nullopt;
    }

    TemporaryDirectory dir;
    console::HeadlessBackend backend;
    console::Console con{backend};
};

TEST_F(SptFileTest, WritesTheThreeByTwoExampleByteForByte) {
    con.open_file_for_writing("EXAMPLE.SPT");
    write_spt_header(con, 2, 1);
    for (int colour : {4, 0, 15, 15, 0, 1}) write_spt_cell(con, colour);
    con.close_file();
    EXPECT_EQ(dir.read("EXAMPLE.SPT"),
              "2,1\r\n$\r\n \r\n/\r\n/\r\n \r\n!\r\n");
}

TEST_F(SptFileTest, EveryColourRoundTrips) {
    con.open_file_for_writing("ALL.SPT");
    write_spt_header(con, 0, 15);
    for (int colour = 0; colour < 16; ++colour) write_spt_cell(con, colour);
    con.close_file();
    con.open_file_for_reading("ALL.SPT");
    const SptHeader header = read_spt_header(con);
    EXPECT_EQ(header.last_column, 0);
    EXPECT_EQ(header.last_row, 15);
    for (int colour = 0; colour < 16; ++colour) EXPECT_EQ(read_spt_cell(con), colour);
    con.close_file();
}

TEST_F(SptFileTest, HeadersWithBlanksOrOneNumberPerLineReadAlike) {
    for (const char* header : {"2,1\r\n", " 2 , 1 \r\n", "2\r\n1\r\n", "2 1\r\n"}) {
        dir.write("H.SPT", std::string(header) + "%rest\r\n");
        con.open_file_for_reading("H.SPT");
        const SptHeader read = read_spt_header(con);
        EXPECT_EQ(read.last_column, 2) << header;
        EXPECT_EQ(read.last_row, 1) << header;
        EXPECT_EQ(read_spt_cell(con), 5) << "only the first character counts, after " << header;
        con.close_file();
    }
}

TEST_F(SptFileTest, CellLinesThatHoldNoColourAreAnInvalidCall) {
    for (const char* line : {"\r\n", "A\r\n", "0\r\n", "\x1f\r\n"}) {
        dir.write("BAD.SPT", std::string("0,0\r\n") + line);
        con.open_file_for_reading("BAD.SPT");
        read_spt_header(con);
        EXPECT_EQ(failure_of([&] { read_spt_cell(con); }), console::Condition::invalid_call)
            << "line " << testing::PrintToString(std::string(line));
    }
}

TEST_F(SptFileTest, AShortFileEndsInReadPastEnd) {
    dir.write("SHORT.SPT", "0,1\r\n!\r\n");
    con.open_file_for_reading("SHORT.SPT");
    read_spt_header(con);
    EXPECT_EQ(read_spt_cell(con), 1);
    EXPECT_EQ(failure_of([&] { read_spt_cell(con); }), console::Condition::read_past_end);
    dir.write("EMPTY.SPT", "");
    con.open_file_for_reading("EMPTY.SPT");
    EXPECT_EQ(failure_of([&] { read_spt_header(con); }), console::Condition::read_past_end);
}

TEST_F(SptFileTest, HugeSizesStayFinite) {
    dir.write("HUGE.SPT", "99999999999999,-99999999999999\r\n");
    con.open_file_for_reading("HUGE.SPT");
    const SptHeader header = read_spt_header(con);
    EXPECT_GT(header.last_column, 1000000);
    EXPECT_LT(header.last_row, -1000000);
    con.close_file();
}

}  // namespace
}  // namespace sprite
