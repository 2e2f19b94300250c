/*
 * Drives Files against real files in a temporary directory and checks bytes, conditions and
 * directory entries from outside the class. Files works through a fault-injecting layer laid over
 * the real host file system, so a test can either build a real situation on disk or make one kind
 * of host call fail with a chosen errno. Failures come back as thrown machine::Failure, which
 * failure_of turns into a value that can be compared. Plain names are looked up from the current
 * directory, which is the temporary directory when the fixture is built. Files written go through
 * open, write and close, and most tests then compare the target before and after the close or
 * discard.
 */
#include "console/files.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <functional>
#include <variant>

#include "console/dos_paths.h"
#include "machine/failure.h"
#include "tests/faults/faulty_file_system.h"
#include "tests/support/temporary_directory.h"

namespace console {
namespace {

// The condition an action fails with, or nothing when it succeeds.
std::optional<machine::Condition> failure_of(const std::function<void()>& action) {
    try {
        // Only machine::Failure is turned into a condition. An exception of another type passes
        // through and fails the test, so it cannot be taken for an expected condition.
        action();
    } catch (const machine::Failure& failure) {
        return failure.condition;
    }
    return std::nullopt;
}

// Members are built in the order they are declared and destroyed in reverse, so this order
// matters: the directory comes before the Files that starts in it, and each layer outlives the one
// that uses it.
class FilesTest : public ::testing::Test {
protected:
    TemporaryDirectory dir;
    host::PosixFileSystem posix;
    host::FaultyFileSystem faulty{posix};
    Files files{faulty};
};

// A read step: a number, a line, or the condition the read must fail with.
using Read = std::variant<double, std::string, machine::Condition>;

// One file and the reads made on it in order. The two vectors run in parallel: the loop counts by
// expected and indexes as_number without a check, so as_number must be at least as long.
struct ReadCase {
    const char* name;
    std::string contents;
    std::vector<bool> as_number;  // which reads are read_number
    std::vector<Read> expected;
};

TEST_F(FilesTest, ReadsNumbersAndLinesByTheRecordRules) {
    using S = std::string;
    // A number ends at a comma, a line end or code 26, and blanks and tabs within it are dropped:
    // "1\t2,3" gives 12 and then 3. A line read takes everything up to the CR, commas and quotes
    // included, so "\",x" comes back whole. A CR without LF ends a line as well, and a last line
    // without one still counts before the next read fails.
    const std::vector<ReadCase> cases = {
        {"header and cell", "2,1\r\n$\r\n", {true, true, false}, {2.0, 1.0, S("$")}},
        {"blanks around numbers", " 2 , 1 \r\nX\r\n", {true, true, false}, {2.0, 1.0, S("X")}},
        {"one number per line", "2\r\n1\r\nA\r\n", {true, true, false}, {2.0, 1.0, S("A")}},
        {"last line without CR", "abc", {false, false}, {S("abc"), machine::Condition::read_past_end}},
        {"empty line", "\r\nz", {false, false}, {S(""), S("z")}},
        {"code 26 ends a number", "5\x1a", {true, true}, {5.0, machine::Condition::read_past_end}},
        {"tab inside a number", "1\t2,3\r\n", {true, true}, {12.0, 3.0}},
        {"negative", "-7,0\r\n", {true, true}, {-7.0, 0.0}},
        {"empty file number", "", {true}, {machine::Condition::read_past_end}},
        {"empty file line", "", {false}, {machine::Condition::read_past_end}},
        {"line keeps commas and quotes", "\",x\r\n,\r\n", {false, false}, {S("\",x"), S(",")}},
        {"lone CR", "a\rb", {false, false}, {S("a"), S("b")}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        dir.write("IN.TXT", c.contents);
        files.open_for_reading("IN.TXT");
        for (std::size_t k = 0; k < c.expected.size(); ++k) {
            Read got;
            try {
                // read_number and read_line fill different alternatives of the variant, and a
                // failure fills the third, so got holds whatever the read really did.
                if (c.as_number[k]) got = files.read_number();
                else got = files.read_line();
            } catch (const machine::Failure& failure) {
                got = failure.condition;
            }
            // Variants are equal only when they hold the same alternative and the same value, so a
            // line "2" would not pass for the number 2.
            EXPECT_EQ(got, c.expected[k]) << "read " << k;
        }
        // Each case reuses the name and the same Files, and an open is refused while another file
        // is open, so the file must be closed before the next round.
        files.close();
    }
}

// A comma is put only between two numbers that follow each other on a line. After 2 and 1 the line
// is "2,1", but -3, then "x", then 4 gives "-3x4", because text stands between the numbers.
TEST_F(FilesTest, WritesExactlyTheBytesGiven) {
    files.open_for_writing("OUT.SPT");
    files.write_number(2);
    files.write_number(1);
    files.end_record_line();
    files.write_text("$");
    files.end_record_line();
    files.write_number(-3);
    files.write_text("x");
    files.write_number(4);
    // No end_record_line comes before this close, and the expected bytes stop at the 4: closing
    // adds neither a line end nor an end-of-file code.
    files.close();
    EXPECT_EQ(dir.read("OUT.SPT"), "2,1\r\n$\r\n-3x4");
}

TEST_F(FilesTest, OpeningForWritingEmptiesAnExistingFile) {
    dir.write("OLD.SPT", "old contents");
    // Nothing is written between open and close, so the emptying must come from the open and close
    // alone.
    files.open_for_writing("OLD.SPT");
    files.close();
    EXPECT_EQ(dir.read("OLD.SPT"), "");
    EXPECT_EQ(dir.entry_count(), 1) << "no temporary file is left behind";
}

TEST_F(FilesTest, ADiscardedWriteLeavesTheOldFileIntact) {
    dir.write("SHIP.SPT", "old");
    files.open_for_writing("SHIP.SPT");
    files.write_text("new");
    EXPECT_EQ(dir.read("SHIP.SPT"), "old") << "nothing replaces the target before close";
    // Discard ends the open state without putting the new contents in place, unlike close. It must
    // also leave no second entry behind in the directory.
    files.discard();
    EXPECT_EQ(dir.read("SHIP.SPT"), "old");
    EXPECT_EQ(dir.entry_count(), 1);
    EXPECT_FALSE(files.is_open());
}

TEST_F(FilesTest, OnlyOneFileIsOpenAtATime) {
    dir.write("A.SPT", "1");
    files.open_for_reading("A.SPT");
    // The refusal comes from the file already open, not from the name: the same call with the same
    // name succeeds after the close.
    EXPECT_EQ(failure_of([&] { files.open_for_writing("B.SPT"); }), machine::Condition::other);
    files.close();
    EXPECT_EQ(failure_of([&] { files.open_for_writing("B.SPT"); }), std::nullopt);
}

TEST_F(FilesTest, RealHostErrorsGiveTheirConditions) {
    std::filesystem::create_directory(dir.path() / "SUB");
    dir.write("PLAIN", "x");
    struct Case {
        const char* name;
        std::function<void()> action;
        machine::Condition expected;
    };
    // The actions are only stored here and run in the loop below, after the two symbolic links
    // they need have been made. SUB and PLAIN supply the directory used as a file and the file
    // used as a directory.
    const std::vector<Case> cases = {
        {"missing file", [&] { files.open_for_reading("NONE.SPT"); }, machine::Condition::file_not_found},
        {"missing directory", [&] { files.open_for_reading("NODIR\\A.SPT"); }, machine::Condition::path_not_found},
        {"write into missing directory", [&] { files.open_for_writing("NODIR\\A.SPT"); },
         machine::Condition::path_not_found},
        {"file used as directory", [&] { files.open_for_reading("PLAIN\\A.SPT"); },
         machine::Condition::path_not_found},
        {"directory read as file", [&] { files.open_for_reading("SUB"); }, machine::Condition::access_denied},
        {"directory written as file", [&] { files.open_for_writing("SUB"); }, machine::Condition::access_denied},
        {"wildcard in name", [&] { files.open_for_writing("A*B.SPT"); }, machine::Condition::bad_file_name},
        {"question mark", [&] { files.open_for_reading("A?.SPT"); }, machine::Condition::bad_file_name},
        {"other drive", [&] { files.open_for_reading("Q:SHIP.SPT"); }, machine::Condition::path_not_found},
        {"change to other drive", [&] { files.change_drive("q"); }, machine::Condition::path_not_found},
        {"change to missing directory", [&] { files.change_directory("NODIR\\."); },
         machine::Condition::path_not_found},
        {"change into a file", [&] { files.change_directory("PLAIN"); }, machine::Condition::path_not_found},
        {"symlink loop read", [&] { files.open_for_reading("LOOP.SPT"); }, machine::Condition::bad_file_name},
        {"symlink loop written", [&] { files.open_for_writing("LOOP.SPT"); }, machine::Condition::bad_file_name},
        {"symlink into missing directory", [&] { files.open_for_writing("DANGLING.SPT"); },
         machine::Condition::path_not_found},
    };
    // The link names itself, so following it never ends and the host reports ELOOP.
    std::filesystem::create_symlink("LOOP.SPT", dir.path() / "LOOP.SPT");
    // A relative link target is taken from the directory of the link, so this one leads into
    // NODIR, which does not exist. The save must follow the link and report the missing directory
    // rather than replace the link.
    std::filesystem::create_symlink("NODIR/SHIP.SPT", dir.path() / "DANGLING.SPT");
    for (const Case& c : cases) {
        EXPECT_EQ(failure_of(c.action), c.expected) << c.name;
        // A failed open must leave nothing open. Otherwise the next case would be refused for the
        // file still open and report the condition other instead of its own.
        EXPECT_FALSE(files.is_open()) << c.name;
    }
}

TEST_F(FilesTest, InjectedHostErrorsGiveTheirConditions) {
    dir.write("SHIP.SPT", "0,0\r\n!\r\n");
    struct Case {
        const char* name;
        host::HostCall call;
        int error;
        std::function<void()> action;
        machine::Condition expected;
    };
    // Each case names the host call that fails, the errno it fails with, and an action that must
    // reach that call. The same errno can come from different calls: EACCES from may_write stands
    // for a read-only file, and from open_temporary for a directory that takes no new entry.
    const std::vector<Case> cases = {
        {"read-only file", host::HostCall::may_write, EACCES, [&] { files.open_for_writing("SHIP.SPT"); },
         machine::Condition::access_denied},
        {"directory full", host::HostCall::open_temporary, EACCES, [&] { files.open_for_writing("NEW.SPT"); },
         machine::Condition::access_denied},
        {"read-only file system", host::HostCall::open_temporary, EROFS,
         [&] { files.open_for_writing("NEW.SPT"); }, machine::Condition::access_denied},
        {"missing medium", host::HostCall::stat, ENOMEDIUM, [&] { files.open_for_reading("SHIP.SPT"); },
         machine::Condition::drive_not_ready},
        {"missing medium on change", host::HostCall::stat, ENOMEDIUM, [&] { files.change_directory("X\\."); },
         machine::Condition::drive_not_ready},
        {"damaged disk", host::HostCall::read, EIO,
         [&] {
             files.open_for_reading("SHIP.SPT");
             files.read_line();
         },
         machine::Condition::other},
    };
    for (const Case& c : cases) {
        faulty.clear();
        faulty.fail(c.call, "", c.error);
        EXPECT_EQ(failure_of(c.action), c.expected) << c.name;
        // The fault is lifted before discard so that cleaning up does not meet it too. The discard
        // is needed because the damaged-disk action opens a file and never closes it, which would
        // block the next case.
        faulty.clear();
        files.discard();
    }
    // Two of the cases aim at or open this file and one tries to write it, yet none may change its
    // bytes.
    EXPECT_EQ(dir.read("SHIP.SPT"), "0,0\r\n!\r\n");
}

// The host's errors the error page must tell apart, each by the cause it can name.
TEST(HostErrors, EachGivesTheConditionWhoseCauseFits) {
    // The function sees only the errno, so ENOENT always gives file_not_found here. POSIX reports
    // ENOENT for a missing directory as well, so the path_not_found expected for NODIR\A.SPT has
    // to be worked out by the code that opens the file.
    const std::pair<int, machine::Condition> cases[] = {
        {ENOENT, machine::Condition::file_not_found},     {ENOTDIR, machine::Condition::path_not_found},
        {EACCES, machine::Condition::access_denied},      {EROFS, machine::Condition::access_denied},
        {ELOOP, machine::Condition::bad_file_name},       {ENAMETOOLONG, machine::Condition::bad_file_name},
        {ENOMEDIUM, machine::Condition::drive_not_ready}, {ENOSPC, machine::Condition::disk_full},
        {EDQUOT, machine::Condition::disk_full},          {EIO, machine::Condition::other},
    };
    for (const auto& [error, condition] : cases) {
        EXPECT_EQ(machine::condition_from_errno(error), condition) << std::strerror(error);
    }
}

// Once the new file is in its place the save is done: a failed flush of the
// directory after that is told on the standard error, not as a failure.
TEST_F(FilesTest, ASaveWhoseFileIsInPlaceIsDoneWhenTheDirectoryFlushFails) {
    dir.write("SHIP.SPT", "old");
    // The last argument limits the fault to a single call. Other tests here rely on this when they
    // repeat a close without clearing the fault first.
    faulty.fail(host::HostCall::sync_directory, "", EIO, 1);
    files.open_for_writing("SHIP.SPT");
    files.write_text("new");
    // The message is written during the close, so capturing has to start before it. Fetching the
    // captured text below also ends the capture.
    testing::internal::CaptureStderr();
    EXPECT_EQ(failure_of([&] { files.close(); }), std::nullopt);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("could not be flushed"), std::string::npos);
    EXPECT_FALSE(files.is_open());
    EXPECT_EQ(dir.read("SHIP.SPT"), "new");
    EXPECT_EQ(dir.entry_count(), 1);
}

// The records go to the disk at the close, in one write: a full disk shows
// there, with the old file untouched, and a repeat puts the exact file.
TEST_F(FilesTest, ASaveThatFindsTheDiskFullCanBeRepeatedExactly) {
    // Both the reserving of space and the write itself can meet the full disk, and either must
    // leave the same state. Each round puts "old" back first.
    for (const auto call : {host::HostCall::reserve, host::HostCall::write}) {
        dir.write("SHIP.SPT", "old");
        files.open_for_writing("SHIP.SPT");
        files.write_number(0);
        files.write_number(0);
        files.end_record_line();
        faulty.fail(call, "", ENOSPC, 1);
        EXPECT_EQ(failure_of([&] { files.close(); }), machine::Condition::disk_full);
        EXPECT_EQ(dir.read("SHIP.SPT"), "old");
        // The failed close kept the file open and its records in memory, so nothing is written
        // again here. The check below would show "0,0" twice if bytes from the first attempt were
        // kept and added to.
        files.close();  // the repeat
        EXPECT_EQ(dir.read("SHIP.SPT"), "0,0\r\n");
        EXPECT_EQ(dir.entry_count(), 1);
    }
}

// The largest sprite, 50 x 43 cells of a record each, reaches the disk in a
// few writes, not one a record.
TEST_F(FilesTest, AFullFieldIsSavedInAFewWrites) {
    files.open_for_writing("FULL.SPT");
    // The header holds the highest column and row, 49 and 42, for cells counted from 0.
    files.write_number(49);
    files.write_number(42);
    files.end_record_line();
    std::string expected = "49,42\r\n";
    // 50 * 43 = 2150 records of 3 bytes and a header of 7 make 6457 bytes in all. One host write a
    // record would mean over 2000 calls against the limit of 10 checked below.
    for (int cell = 0; cell < 50 * 43; ++cell) {
        files.write_text("!");
        files.end_record_line();
        expected += "!\r\n";
    }
    files.close();
    EXPECT_EQ(dir.read("FULL.SPT"), expected);
    EXPECT_LE(faulty.calls(host::HostCall::write), 10);
}

TEST_F(FilesTest, ACloseThatFailsCanBeRepeatedWithTheSameContents) {
    dir.write("SHIP.SPT", "old");
    files.open_for_writing("SHIP.SPT");
    files.write_text("new");
    // Here the data has been written and the host's close reports the error. The old file must
    // still stand, so the new one may take its place only after that close has succeeded.
    faulty.fail(host::HostCall::close, "", ENOSPC, 1);
    EXPECT_EQ(failure_of([&] { files.close(); }), machine::Condition::disk_full);
    EXPECT_EQ(dir.read("SHIP.SPT"), "old");
    files.close();
    EXPECT_EQ(dir.read("SHIP.SPT"), "new");
    EXPECT_EQ(dir.entry_count(), 1);
}

// Only the lower-case name exists on the host. Both the read and the save must find it, and the
// single entry at the end shows that the save did not create a second file spelled Ship.Spt.
TEST_F(FilesTest, NamesMatchWithoutRegardToCaseWhenTheExactOneIsMissing) {
    dir.write("ship.spt", "0,0\r\n!\r\n");
    files.open_for_reading("SHIP.SPT");
    EXPECT_EQ(files.read_number(), 0);
    files.close();
    files.open_for_writing("Ship.Spt");
    files.write_text("x");
    files.close();
    EXPECT_EQ(dir.read("ship.spt"), "x");
    EXPECT_EQ(dir.entry_count(), 1);
}

// Started in a directory that is gone, the program has no current
// directory: nothing is looked for or written anywhere else (the root
// above all) until a directory is named from the root.
TEST_F(FilesTest, AWorkingDirectoryThatCannotBeNamedIsNotFound) {
    // This file lies in the parent of the directory that vanishes, so a lookup that wrongly fell
    // back to the parent would find it.
    dir.write("SHIP.SPT", "0,0\r\n!\r\n");
    std::filesystem::create_directory(dir.path() / "GONE");
    std::filesystem::current_path(dir.path() / "GONE");
    std::filesystem::remove(dir.path() / "GONE");
    // The fixture's files was built while the working directory still existed. A new object is
    // needed to start from one that cannot be named.
    Files started(faulty);
    const auto not_found = std::optional<machine::Condition>(machine::Condition::path_not_found);
    EXPECT_EQ(failure_of([&] { started.current_directory(); }), not_found);
    EXPECT_EQ(failure_of([&] { started.open_for_writing("SHIP.SPT"); }), not_found);
    started.discard();
    EXPECT_EQ(failure_of([&] { started.open_for_reading("SHIP.SPT"); }), not_found);
    // Even a step to the parent fails, since there is no directory to take the parent of.
    EXPECT_EQ(failure_of([&] { started.change_directory(".."); }), not_found);
    // The counts show that the refused save never asked the host to create or open a file for
    // writing, which the condition alone would not prove.
    EXPECT_EQ(faulty.calls(host::HostCall::open_temporary) + faulty.calls(host::HostCall::open_for_writing), 0);

    const std::string here = dos_directory_name(dir.path().string());
    // A name from the root needs no current directory, so it works while plain names still fail.
    // It does not set one either: change_directory below does that, and only then is the plain
    // name found.
    started.open_for_reading(here + "\\SHIP.SPT");
    started.close();
    started.change_directory(here);
    EXPECT_EQ(started.current_directory(), here);
    started.open_for_reading("SHIP.SPT");
    EXPECT_EQ(started.read_number(), 0);
    started.close();
}

TEST_F(FilesTest, CurrentDirectoryFollowsChanges) {
    std::filesystem::create_directories(dir.path() / "Sub" / "NEW");
    std::filesystem::create_directory(dir.path() / "\xC3\xA4");  // "ä" on the host
    const std::string here = dos_directory_name(dir.path().string());
    ASSERT_EQ(files.current_directory(), here);
    // The parts are matched without regard to case, and the result shows the spelling on the host,
    // Sub and NEW. The closing "." names the directory itself and adds nothing to the path.
    files.change_directory("SUB\\new\\.");
    EXPECT_EQ(files.current_directory(), here + "\\Sub\\NEW");
    files.change_directory("..\\.");
    EXPECT_EQ(files.current_directory(), here + "\\Sub");
    // From Sub the ".." leads back to the start. The byte 0x84 must then match the two UTF-8 bytes
    // of the host name, and current_directory must give the single byte back.
    files.change_directory("../\x84/.");  // code page 437 "ä", slash separators
    EXPECT_EQ(files.current_directory(), here + "\\\x84");
    // A lower-case drive letter is accepted, and "\\." then goes to the root of that drive.
    files.change_drive("c");
    files.change_directory("\\.");
    EXPECT_EQ(files.current_directory(), "C:\\");
    files.change_directory("..\\.");
    EXPECT_EQ(files.current_directory(), "C:\\") << "the root has no parent";
}

TEST_F(FilesTest, NamesWithDriveAndPathReachTheirFile) {
    std::filesystem::create_directory(dir.path() / "SUB");
    dir.write("SUB/A.SPT", "0,0\r\n!\r\n");
    // The name built here carries drive, directories and file, so it does not depend on the
    // current directory, while "sub/a.spt" below does.
    const std::string absolute = dos_directory_name(dir.path().string()) + "\\SUB\\A.SPT";
    files.open_for_reading(absolute);
    files.close();
    files.open_for_reading("sub/a.spt");
    files.close();
    // Opening a file through a path must not move the current directory.
    EXPECT_EQ(files.current_directory(), dos_directory_name(dir.path().string()));
}

unsigned mode_of(const std::filesystem::path& path) {
    // The structure starts as zeros, so a failed lstat gives mode 0 and the comparison fails.
    // lstat reports on a link itself, not on its target, and the mask drops the file type bits.
    struct ::stat info {};
    ::lstat(path.c_str(), &info);
    return static_cast<unsigned>(info.st_mode & 07777);
}

// Putting a new file over the old name would by itself turn a link into a plain file, reset the
// permissions and part the hard links. Each save below checks that one of these survives.
TEST_F(FilesTest, ASaveKeepsWhatTheUserSetUp) {
    namespace fs = std::filesystem;
    fs::create_directory(dir.path() / "REAL");
    dir.write("REAL/LINKED.SPT", "old");
    fs::create_symlink("REAL/LINKED.SPT", dir.path() / "LINKED.SPT");
    dir.write("PRIVATE.SPT", "old");
    ::chmod((dir.path() / "PRIVATE.SPT").c_str(), 0600);
    dir.write("SHARED.SPT", "old");
    fs::create_hard_link(dir.path() / "SHARED.SPT", dir.path() / "REAL" / "OTHER.SPT");
    const auto save = [&](const std::string& name) {
        files.open_for_writing(name);
        files.write_text("new");
        files.close();
    };
    save("LINKED.SPT");
    EXPECT_TRUE(fs::is_symlink(dir.path() / "LINKED.SPT")) << "the link stays a link";
    EXPECT_EQ(dir.read("REAL/LINKED.SPT"), "new");
    save("PRIVATE.SPT");
    EXPECT_EQ(mode_of(dir.path() / "PRIVATE.SPT"), 0600u);
    // The two names share one file on the host. Replacing one name would leave OTHER.SPT with
    // "old" and a link count of 1, so the contents must be written into the existing file.
    save("SHARED.SPT");
    EXPECT_EQ(dir.read("REAL/OTHER.SPT"), "new") << "both names still share the file";
    EXPECT_EQ(fs::hard_link_count(dir.path() / "SHARED.SPT"), 2u);
    // The entries are REAL, LINKED.SPT, PRIVATE.SPT and SHARED.SPT. The two files inside REAL are
    // not counted.
    EXPECT_EQ(dir.entry_count(), 4);
}

TEST_F(FilesTest, AReadOnlyFileIsRefusedForEveryUser) {
    dir.write("SHIP.SPT", "old");
    ::chmod((dir.path() / "SHIP.SPT").c_str(), 0444);
    // The host lets root write to a file of mode 0444, so when the tests run as root the refusal
    // has to rest on the permission bits.
    EXPECT_EQ(failure_of([&] { files.open_for_writing("SHIP.SPT"); }), machine::Condition::access_denied);
    EXPECT_EQ(dir.read("SHIP.SPT"), "old");
    EXPECT_FALSE(files.is_open());
}

TEST_F(FilesTest, NamesUpToTheHostLimitCanBeWritten) {
    // 255 bytes is the longest name common Linux file systems take. A temporary name made by
    // adding to such a name would be too long, so a save must not need one.
    for (std::size_t length : {241u, 250u, 255u}) {
        // The extension takes 4 of the bytes: for 241 that is 237 letters and ".SPT".
        const std::string name = std::string(length - 4, 'L') + ".SPT";
        for (int round = 0; round < 2; ++round) {  // a new file, then replacing it
            EXPECT_EQ(failure_of([&] {
                          files.open_for_writing(name);
                          files.write_number(round);
                          files.close();
                      }),
                      std::nullopt)
                << length << " bytes, round " << round;
            // If a round failed with the file open, this frees the object so that the next round
            // is judged by itself.
            files.discard();
        }
        EXPECT_EQ(dir.read(name), "1") << length;
        std::filesystem::remove(dir.path() / name);
    }
}

TEST_F(FilesTest, AProcessKilledWhileWritingLeavesOnlyTheOldFile) {
    dir.write("SHIP.SPT", "old");
    // The pipe tells the parent when the child has its file open and text written. Without it the
    // kill could come before the save had begun.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        host::PosixFileSystem real;
        Files writer(real);
        writer.open_for_writing("SHIP.SPT");
        writer.write_text("half of the new");
        const char byte = 1;
        // _exit ends the child without running destructors or the rest of the test program, which
        // it inherited as a copy from the parent.
        if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
        // The child waits here with the file open, so it can end only by the signal from the
        // parent.
        for (;;) ::pause();
    }
    ::close(ready[1]);
    char byte = 0;
    // The read blocks until the byte arrives. The parent has closed its own writing end, so if the
    // child ends early the read returns 0 and the test fails instead of hanging.
    EXPECT_EQ(::read(ready[0], &byte, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // SIGKILL cannot be caught, so no code of the child had a chance to remove anything. The count
    // holds only if the unfinished file never had a name in this directory.
    EXPECT_EQ(dir.entry_count(), 1) << "no temporary file is left behind";
    EXPECT_EQ(dir.read("SHIP.SPT"), "old");
}

// As a user who may not add entries to the directory (root may do anything).
TEST_F(FilesTest, AWritableFileInADirectoryClosedToNewFilesCanBeSaved) {
    constexpr unsigned nobody = 65534;
    const std::filesystem::path locked = dir.path() / "LOCKED";
    std::filesystem::create_directory(locked);
    dir.write("LOCKED/SHIP.SPT", "old");
    ::chmod(dir.path().c_str(), 0755);
    // An owner of nobody is needed when running as root, since the child gives up root below. A
    // group of ~0u is -1 to chown and leaves the group as it is.
    ASSERT_EQ(::chown(locked.c_str(), ::geteuid() == 0 ? nobody : ::geteuid(), ~0u), 0);
    ASSERT_EQ(::chown((locked / "SHIP.SPT").c_str(), ::geteuid() == 0 ? nobody : ::geteuid(), ~0u), 0);
    ::chmod(locked.c_str(), 0555);
    // The save runs in a child because giving up root cannot be undone, and the parent still needs
    // its rights. The result returns as the exit status: 0 for success, 10 plus the condition for
    // a failure, 99 if the user could not be changed, and -1 if the child did not exit normally.
    const auto save_as_user = [&](const std::string& name) {
        const pid_t child = ::fork();
        if (child == 0) {
            // The group has to change first: once the user is no longer root, setgid would be
            // refused.
            if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) ::_exit(99);
            host::PosixFileSystem real;
            Files writer(real);
            const auto failed = failure_of([&] {
                writer.open_for_writing(name);
                writer.write_text("new");
                writer.close();
            });
            ::_exit(failed ? 10 + static_cast<int>(*failed) : 0);
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // The directory has mode 0555, so no temporary file can be made beside the old one. The file
    // itself is writable, and the save must fall back on writing into it.
    EXPECT_EQ(save_as_user("LOCKED\\SHIP.SPT"), 0);
    EXPECT_EQ(dir.read("LOCKED/SHIP.SPT"), "new");
    // A new name needs a new entry in the directory, so here there is nothing to fall back on.
    EXPECT_EQ(save_as_user("LOCKED\\NEW.SPT"), 10 + static_cast<int>(machine::Condition::access_denied));
    ::chmod(locked.c_str(), 0755);
    // Only SHIP.SPT may remain. The directory was made writable again just before, so that its
    // contents can be removed by a user other than root.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(locked), std::filesystem::directory_iterator()),
              1);
}

}  // namespace
}  // namespace console
