/*
 * Feeds RecordReader from memory and checks that very long numbers keep their exact value, that
 * overlong lines are cut, and that a read can be repeated after a failed fetch. Bytes owns the
 * data and the read position, and the reader it hands out calls back into it for each chunk. A
 * test therefore creates the Bytes first and keeps it alive while its reader is in use.
 */
#include "machine/record_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

#include "machine/failure.h"
#include "machine/numbers.h"

namespace machine {
namespace {

// Reads bytes in small chunks; the fetch numbered fail_at (counting from 0)
// fails once with EIO.
class Bytes {
public:
    // The default of -1 never matches the fetch count, which starts at 0, so such a source does
    // not fail.
    explicit Bytes(std::string bytes, int fail_at = -1) : bytes_(std::move(bytes)), fail_at_(fail_at) {}

    // The lambda captures this, so the Bytes object must neither move nor die before the reader.
    // Two readers made from one object would share its position.
    RecordReader reader() {
        return RecordReader([this](char* buffer, std::size_t size, std::size_t& got) {
            // The count rises on the failing call too, so the next fetch succeeds. Returning
            // before position_ moves means that no byte is lost.
            if (fetches_++ == fail_at_) return EIO;
            // Once the data is used up this gives 0, so the end shows as a successful fetch of no
            // bytes.
            got = std::min(size, bytes_.size() - position_);
            std::memcpy(buffer, bytes_.data() + position_, got);
            position_ += got;
            return 0;
        });
    }

private:
    std::string bytes_;
    int fail_at_;
    int fetches_ = 0;
    std::size_t position_ = 0;
};

TEST(RecordReader, LongNumbersHaveTheSinglePrecisionValueOfTheirWholeText) {
    const std::string cases[] = {
        std::string(100000, '0') + "17",
        "1" + std::string(400, '0'),
        "-1" + std::string(100000, '0'),
        "0." + std::string(320, '0') + "25",
        "0." + std::string(100000, '0') + "1",
        std::string(900, '9') + "." + std::string(900, '9'),
        "2.4703282292062327208828439643411068618252990130716238221279284125033775363510437593264991818081799618989828234772285886546332835517796989819938739800539093906315035659515570226392290858392449105184435931802849936536152500319370457678249219365623669863658480757001585769269903706311928279558551332927834338409351978015531246597263579574622766465272827220056374006485499977096599470454020828166226237857393450736339007967761930577506740176324673600968951340535537458516661134223766678604162159680461914467291840300530057530849048765391711386591646239524912623653881879636239373280423891018672348497668235089863388587925628302755995657524455507255189313690836254779186948667994968324049705821028513185451396213837722826145437693412532098591327667236328125e-324",
        "123456789012345678901234567890E-000000000000000000000010",
    };
    for (const std::string& text : cases) {
        // The float widens to double without loss, so exact comparison is valid, and infinities
        // from overflowing cases compare equal as well.
        const double whole = std::strtof(text.c_str(), nullptr);
        Bytes bytes(text + "\r\n");
        RecordReader reader = bytes.reader();
        EXPECT_EQ(reader.read_number(), whole) << text.substr(0, 40) << "...";
        EXPECT_EQ(text_to_number(text), whole) << text.substr(0, 40) << "...";
    }
}

TEST(RecordReader, ALongLineIsCutAndTheNextLineFollows) {
    // The line is three times the limit, so the rest must be discarded up to its line end;
    // otherwise the second read would return more x's instead of "next".
    Bytes bytes(std::string(3 * max_line_length, 'x') + "\r\nnext\r\n");
    RecordReader reader = bytes.reader();
    EXPECT_EQ(reader.read_line(), std::string(max_line_length, 'x'));
    EXPECT_EQ(reader.read_line(), "next");
}

TEST(RecordReader, ARepeatAfterAFailedFetchGoesOnWhereTheReadStopped) {
    // This is 10^10000 times 10^-10000, exactly 1. One zero lost in a repeat would give 0.1 and
    // one counted twice would give 10, so the result exposes any slip in resuming.
    const std::string long_number = "1" + std::string(10000, '0') + "E-10000";
    const std::string long_line = std::string(10000, 'y');
    // Moves the single failure through the first six fetches, so that it can strike at different
    // points of the input.
    for (int fail_at = 0; fail_at < 6; ++fail_at) {
        Bytes bytes(long_number + "," + "2\r\n" + long_line + "\r\nlast", fail_at);
        RecordReader reader = bytes.reader();
        // Runs the step and, after a Failure, runs it once more on the same reader. The source
        // fails only once, so a second exception is unexpected and escapes to fail the test.
        const auto read = [&](auto step) {
            try {
                return step();
            } catch (const Failure& failure) {
                EXPECT_EQ(failure.condition, Condition::other) << "fetch " << fail_at;
                return step();
            }
        };
        EXPECT_EQ(read([&] { return reader.read_number(); }), 1) << "fetch " << fail_at;
        EXPECT_EQ(read([&] { return reader.read_number(); }), 2) << "fetch " << fail_at;
        EXPECT_EQ(read([&] { return reader.read_line(); }), std::string(max_line_length, 'y'))
            << "fetch " << fail_at;
        // The final line has no line end, so the end of the data must finish it.
        EXPECT_EQ(read([&] { return reader.read_line(); }), "last") << "fetch " << fail_at;
    }
}

}  // namespace
}  // namespace machine
