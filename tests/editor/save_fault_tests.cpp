// Saving under pairs of host faults: whatever the user answers on the error
// page, SHIP.SPT ends up as the old file or the new one, exactly, and a save
// that ends normally always leaves the new one.

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/editor/file_session.h"

namespace {

using file_tests::Ending;
using file_tests::FileSession;
using host::HostCall;
namespace keys = console::keys;

const std::string old_contents = "1,0\r\n$\r\n%\r\n";
const std::vector<file_tests::Cell> sprite = {{3, 4, 4}, {4, 4, 15}, {3, 5, 1}};

struct Fault {
    const char* name;
    HostCall call;
    int error;
    bool partway;  // a write that puts half its bytes on the disk first
    int skip;      // matching calls let through first
};

// The host calls a save makes. Every fault fails once; the file goes to the
// disk in one write, after its room is reserved.
const std::vector<Fault>& faults() {
    static const std::vector<Fault> table = {
        {"reserve", HostCall::reserve, ENOSPC, false, 0},
        {"write", HostCall::write, ENOSPC, false, 0},
        {"partial write", HostCall::write, ENOSPC, true, 0},
        {"truncate", HostCall::truncate, EIO, false, 0},
        {"fsync", HostCall::sync, EIO, false, 0},
        {"set mode", HostCall::set_mode, EIO, false, 0},
        {"link", HostCall::link, EIO, false, 0},
        {"rename", HostCall::rename, EIO, false, 0},
        {"close", HostCall::close, EIO, false, 0},
        {"directory fsync", HostCall::sync_directory, EIO, false, 0},
    };
    return table;
}

void install(FileSession& s, const Fault& f) {
    if (f.partway) {
        s.faulty.fail_partway(f.call, "", f.error, 1, f.skip);
    } else {
        s.faulty.fail(f.call, "", f.error, 1, f.skip);
    }
}

// The answer given on every error page, and the keys that give it.
struct Answer {
    const char* name;
    std::vector<std::string> keys;
};

const std::vector<Answer>& answers() {
    static const std::vector<Answer> table = {
        {"2", {"2", "2", "2"}},
        {"Esc", {keys::escape}},
        {"1", {"1", keys::enter, "1", keys::enter, "1", keys::enter}},
    };
    return table;
}

std::string saved_without_faults() {
    FileSession s;
    s.paint(sprite);
    EXPECT_EQ(s.run(keys::f3, FileSession::type_name("SHIP")), Ending::finished);
    return s.directory.read("SHIP.SPT");
}

void expect_old_or_new(FileSession& s, Ending ending, const std::string& new_contents, const std::string& label) {
    const std::string now = s.directory.read("SHIP.SPT");
    if (ending == Ending::finished) {
        EXPECT_EQ(now, new_contents) << label << ": a finished save leaves the new file";
    } else {
        EXPECT_TRUE(now == old_contents || now == new_contents) << label << ": holds " << now.size() << " bytes";
    }
    if (!s.con().file_open()) {
        EXPECT_EQ(s.directory.entry_count(), 1) << label << ": no stray file";
    }
}

// One test per first fault, so that the pairs run in parallel.
class SaveFaultPairs : public ::testing::TestWithParam<std::size_t> {};

TEST_P(SaveFaultPairs, LeaveTheOldFileOrTheNewOne) {
    const std::string new_contents = saved_without_faults();
    ASSERT_NE(new_contents, old_contents);
    const std::size_t i = GetParam();
    for (const bool named : {false, true}) {
        for (std::size_t j = i; j < faults().size(); ++j) {
            for (const Answer& answer : answers()) {
                const std::string label = std::string(named ? "named temporary, " : "") + faults()[i].name +
                                          " + " + faults()[j].name + ", then " + answer.name;
                FileSession s;
                s.directory.write("SHIP.SPT", old_contents);
                if (named) s.faulty.fail(HostCall::open_temporary, "", EOPNOTSUPP);
                install(s, faults()[i]);
                install(s, faults()[j]);
                s.paint(sprite);
                std::vector<std::string> script = FileSession::type_name("SHIP");
                script.insert(script.end(), answer.keys.begin(), answer.keys.end());
                const Ending ending = s.run(keys::f3, script);
                if (answer.name != std::string("Esc")) {
                    EXPECT_EQ(ending, Ending::finished) << label << ": " << file_tests::ending_name(ending);
                }
                expect_old_or_new(s, ending, new_contents, label);
            }
        }
    }
}

INSTANTIATE_TEST_SUITE_P(SaveFaults, SaveFaultPairs, ::testing::Range(std::size_t{0}, faults().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& fault) {
                             std::string name = faults()[fault.param].name;
                             for (char& c : name) {
                                 if (c == ' ') c = '_';
                             }
                             return name;
                         });

// The sequence that used to put a 6458-byte file in place: part of a write
// reaches the disk, cutting it back fails, and "2" repeats the write.
TEST(SaveFaults, ARepeatAfterAFailedCutBackWritesTheExactFile) {
    const std::string new_contents = saved_without_faults();
    for (const int skip : {0, 1, 4}) {
        FileSession s;
        s.directory.write("SHIP.SPT", old_contents);
        s.faulty.fail_partway(HostCall::write, "SHIP", ENOSPC, 1, skip);
        s.faulty.fail(HostCall::truncate, "SHIP", EIO, 1);
        s.paint(sprite);
        std::vector<std::string> script = FileSession::type_name("SHIP");
        script.push_back("2");
        EXPECT_EQ(s.run(keys::f3, script), Ending::finished) << "write " << skip + 1;
        EXPECT_EQ(s.directory.read("SHIP.SPT"), new_contents) << "write " << skip + 1;
        EXPECT_EQ(s.directory.entry_count(), 1);
    }
}

}  // namespace
