/*
 * Saves are run against real files in a temporary directory, and the tests check what is left
 * there: contents, mode, owner, links and stray entries. Failures come from a file system that
 * refuses chosen calls, and crashes from child processes that are killed. The tests cover both
 * ways of saving, a temporary file that takes the target's place and writing into the existing
 * file, and the conditions that choose between them. Some ownership cases need root and are
 * skipped or reduced without it.
 */
#include "host/safe_replace.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>

#include "tests/faults/faulty_file_system.h"
#include "tests/support/temporary_directory.h"

namespace host {
namespace {

namespace fs = std::filesystem;

// The usual number of the user and group nobody on Linux. It stands for someone other than root,
// both as owner of files and as the user a child process turns into.
constexpr unsigned nobody = 65534;

// Uses lstat, so a symlink reports its own mode and not its target's. The mask keeps the
// permission bits with set-id and sticky, and drops the file type.
unsigned mode_of(const fs::path& path) {
    struct ::stat info {};
    ::lstat(path.c_str(), &info);
    return static_cast<unsigned>(info.st_mode & 07777);
}

// Sets access and modification time alike. A symlink is dated itself and not its target, which the
// leftover test needs for its symlink case.
void set_modified(const std::string& path, std::time_t when) {
    const timespec times[2] = {{when, 0}, {when, 0}};
    ::utimensat(AT_FDCWD, path.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// The errno value of a call, 0 when it was done.
template <class T>
int error_of(const Result<T>& result) {
    return result.error().number;
}

// A host whose file system has no unnamed files, so the named temporary is used.
class NoUnnamedFiles : public PosixFileSystem {
public:
    // The error an open for an unnamed file gives where the file system doesn't support it, so the
    // code under test takes its ordinary fallback.
    Result<Descriptor> open_temporary(const std::string&, unsigned) override { return Error{EOPNOTSUPP}; }
};

// Runs action in a child process and returns its exit status (the action's result).
int in_child(const std::function<int()>& action) {
    const pid_t child = ::fork();
    // _exit skips destructors and exit handlers. With a normal exit or return the child would go
    // on with the test run or tidy up things that belong to the parent.
    if (child == 0) ::_exit(action());
    int status = 0;
    ::waitpid(child, &status, 0);
    // An exit status is 0 to 255, so -1 can't be confused with a result and means the child was
    // killed by a signal. The errno values passed through here are small enough to survive the cut
    // to eight bits.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Made anew for each test, so files, rules and call counts start empty. posix must be declared
// before faulty, which holds a reference to it.
class SafeReplaceTest : public ::testing::Test {
protected:
    TemporaryDirectory dir;
    PosixFileSystem posix;
    FaultyFileSystem faulty{posix};

    std::string at(const std::string& name) const { return (dir.path() / name).string(); }
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir.path())) names.push_back(entry.path().filename());
        // A directory is listed in no fixed order, so the names are sorted to be compared with a
        // written list.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(SafeReplaceTest, PutsExactlyTheBytesAndNothingElse) {
    // The length is given because the text holds a zero byte, at which a plain string literal
    // would end. Carriage returns, 0xff and 0x1a are there to show that no byte is translated or
    // taken for the end of the file.
    const std::string bytes("2,1\r\n\0\xff\x1a\r\n", 10);
    NoUnnamedFiles named;
    FaultyFileSystem unlinkable{posix};  // no /proc and no privilege to name an unnamed file
    // An unnamed file can be made and written here, but every attempt to name it fails, so the
    // save has to find another way after it has already begun.
    unlinkable.fail(HostCall::link, "", ENOENT);
    const std::vector<std::pair<const char*, HostFileSystem*>> hosts = {
        {"unnamed temporary", &posix}, {"named temporary", &named}, {"unnamed file cannot be named", &unlinkable}};
    for (const auto& [way, host] : hosts) {
        SCOPED_TRACE(way);
        fs::remove(at("NEW.SPT"));
        // The old contents are longer than the new, so a save that overwrote without shortening
        // would leave a tail.
        dir.write("OLD.SPT", "a much longer old content than the new one");
        EXPECT_EQ(error_of(replace_file(*host, at("NEW.SPT"), bytes)), 0);
        EXPECT_EQ(error_of(replace_file(*host, at("OLD.SPT"), "new")), 0);
        // This expects the test's directory to be the working directory, as the result is read
        // back from there below.
        EXPECT_EQ(error_of(replace_file(*host, "OLD.SPT", "relative")), 0) << "a name without a directory";
        EXPECT_EQ(dir.read("NEW.SPT"), bytes);
        EXPECT_EQ(dir.read("OLD.SPT"), "relative");
        // The exact list of entries shows that none of the three ways leaves a temporary file
        // behind.
        EXPECT_EQ(entries(), (std::vector<std::string>{"NEW.SPT", "OLD.SPT"}));
    }
}

TEST_F(SafeReplaceTest, NamesUpToTheHostLimitWork) {
    // 255 bytes is the longest name common Linux file systems take. A temporary name made by
    // adding to the target's name would pass for short names and fail near the limit, so lengths
    // on the way there are tried as well.
    for (std::size_t length : {240u, 241u, 250u, 255u}) {
        const std::string name = std::string(length - 4, 'N') + ".png";
        SCOPED_TRACE(length);
        EXPECT_EQ(error_of(replace_file(posix, at(name), "first")), 0) << "a new file";
        EXPECT_EQ(error_of(replace_file(posix, at(name), "second")), 0) << "replacing it";
        NoUnnamedFiles named;
        EXPECT_EQ(error_of(replace_file(named, at(name), "third")), 0) << "through the named temporary";
        EXPECT_EQ(dir.read(name), "third");
        fs::remove(at(name));
        EXPECT_EQ(dir.entry_count(), 0);
    }
}

TEST_F(SafeReplaceTest, KeepsTheReplacedFilesModeAndOwner) {
    struct Case {
        unsigned mode;
        bool change_owner;
    };
    // The modes differ from the 0644 a new file would get under the usual mask, so a save that
    // forgot to copy the mode can't pass by chance. Two of them go with a change of owner.
    for (const Case& c : {Case{0600, false}, Case{0640, false}, Case{0604, true}, Case{0660, true}}) {
        SCOPED_TRACE(testing::Message() << std::oct << c.mode << (c.change_owner ? " owned by nobody" : ""));
        dir.write("KEPT.PNG", "old");
        ::chmod(at("KEPT.PNG").c_str(), c.mode);
        if (c.change_owner) {
            if (::geteuid() != 0) continue;  // giving a file to another user needs root
            ASSERT_EQ(::chown(at("KEPT.PNG").c_str(), nobody, nobody), 0);
        }
        ASSERT_EQ(error_of(replace_file(posix, at("KEPT.PNG"), "new")), 0);
        EXPECT_EQ(dir.read("KEPT.PNG"), "new");
        EXPECT_EQ(mode_of(at("KEPT.PNG")), c.mode);
        struct ::stat info {};
        ::stat(at("KEPT.PNG").c_str(), &info);
        EXPECT_EQ(info.st_uid, c.change_owner ? nobody : ::geteuid());
        EXPECT_EQ(info.st_gid, c.change_owner ? nobody : ::getegid());
    }
    // The mask is fixed for this check, since the result depends on it: 0666 without the bits of
    // 022 is 0644. The earlier mask is put back afterwards because it belongs to the whole
    // process.
    const mode_t mask = ::umask(022);
    ASSERT_EQ(error_of(replace_file(posix, at("FRESH.PNG"), "new")), 0);
    ::umask(mask);
    EXPECT_EQ(mode_of(at("FRESH.PNG")), 0644u) << "a new file gets the usual mode";
}

TEST_F(SafeReplaceTest, ReplacesTheFileASymlinkPointsTo) {
    fs::create_directories(dir.path() / "real" / "deeper");
    dir.write("real/deeper/SHIP.SPT", "old");
    // A relative target counts from the directory of the link, so this one leads to
    // real/deeper/SHIP.SPT. Resolved from the outer directory or the working directory it would
    // lead nowhere.
    fs::create_symlink("deeper/SHIP.SPT", dir.path() / "real" / "hop");  // relative to its own directory
    fs::create_symlink("real/hop", dir.path() / "SHIP.SPT");             // a chain of two
    fs::create_symlink("real/MISSING.SPT", dir.path() / "DANGLING.SPT");
    // The links must still be links afterwards. A plain rename onto the given name would replace
    // the first link by a file and leave the real one old.
    ASSERT_EQ(error_of(replace_file(posix, at("SHIP.SPT"), "new")), 0);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "SHIP.SPT"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "real" / "hop"));
    EXPECT_EQ(dir.read("real/deeper/SHIP.SPT"), "new");
    ASSERT_EQ(error_of(replace_file(posix, at("DANGLING.SPT"), "made")), 0);
    EXPECT_TRUE(fs::is_symlink(dir.path() / "DANGLING.SPT"));
    EXPECT_EQ(dir.read("real/MISSING.SPT"), "made") << "the file is made where the link points";
    // A link to itself never reaches a file; following it must end with ELOOP and not go on for
    // ever.
    fs::create_symlink("LOOP", dir.path() / "LOOP");
    EXPECT_EQ(error_of(replace_file(posix, at("LOOP"), "x")), ELOOP);
}

// A symlink in a sticky, world-writable directory (such as /tmp) is followed
// only when it is the user's own or the directory owner's, as the kernel
// follows it where fs.protected_symlinks is set; else the save is refused.
TEST_F(SafeReplaceTest, ASymlinkTheKernelWouldNotFollowIsRefused) {
    if (::geteuid() != 0) GTEST_SKIP() << "a symlink of another user is made only by root";
    // The setting is given by the test, so the rule is checked whatever the running kernel is set
    // to.
    struct Protected : PosixProcesses {
        bool symlinks_protected() override { return true; }
    };
    struct Case {
        const char* what;
        unsigned directory_mode;
        unsigned directory_owner;
        unsigned link_owner;
        bool refused;
    };
    // The first case is the only one refused: sticky and world-writable together, and a link that
    // belongs neither to the user, here root, nor to the directory's owner. Each of the others
    // changes one of these conditions.
    const Case cases[] = {
        {"another user's link in a shared directory", 01777, 0, nobody, true},
        {"our own link there", 01777, 0, 0, false},
        {"the directory owner's link", 01777, nobody, nobody, false},
        {"another user's link, not sticky", 0777, 0, nobody, false},
        {"another user's link, sticky but not world-writable", 01775, 0, nobody, false},
    };
    // Asks for the machine's real setting. Where it is on, each expectation is also compared with
    // what a plain open does, so the table can't drift away from the kernel's rule.
    const bool kernel_protects = PosixProcesses().symlinks_protected();
    Protected processes;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir.path() / "shared");
        fs::create_directory(dir.path() / "shared");
        ASSERT_EQ(::chown(at("shared").c_str(), c.directory_owner, c.directory_owner), 0);
        ASSERT_EQ(::chmod(at("shared").c_str(), c.directory_mode), 0);
        dir.write("TARGET.SPT", "old");
        ASSERT_EQ(::symlink(at("TARGET.SPT").c_str(), at("shared/SHIP.SPT").c_str()), 0);
        // lchown changes the link's own owner; chown would follow it and change the target.
        ASSERT_EQ(::lchown(at("shared/SHIP.SPT").c_str(), c.link_owner, c.link_owner), 0);
        EXPECT_EQ(error_of(replace_file(posix, at("shared/SHIP.SPT"), "new", processes)), c.refused ? EACCES : 0);
        // A refused save must leave the target untouched, and an allowed one must write through
        // the link, which is still a link in both cases.
        EXPECT_EQ(dir.read("TARGET.SPT"), c.refused ? "old" : "new");
        EXPECT_TRUE(fs::is_symlink(dir.path() / "shared" / "SHIP.SPT"));
        if (kernel_protects) {
            const int opened = ::open(at("shared/SHIP.SPT").c_str(), O_RDONLY);
            EXPECT_EQ(opened < 0, c.refused) << "as the kernel decides";
            if (opened >= 0) ::close(opened);
        }
    }
    struct Unprotected : PosixProcesses {
        bool symlinks_protected() override { return false; }
    } unprotected;
    EXPECT_EQ(error_of(replace_file(posix, at("shared/SHIP.SPT"), "newer", unprotected)), 0)
        << "followed where the kernel follows every link";
}

TEST_F(SafeReplaceTest, AFileWithSeveralLinksIsWrittenInPlace) {
    dir.write("SHIP.SPT", "old contents");
    fs::create_hard_link(dir.path() / "SHIP.SPT", dir.path() / "COPY.SPT");
    // A new file renamed over one name would leave the other name with the old contents, so a file
    // with more than one link has to be written where it is.
    ASSERT_EQ(error_of(replace_file(faulty, at("SHIP.SPT"), "new")), 0);
    EXPECT_EQ(dir.read("SHIP.SPT"), "new");
    EXPECT_EQ(dir.read("COPY.SPT"), "new") << "the links still share the file";
    EXPECT_EQ(fs::hard_link_count(dir.path() / "SHIP.SPT"), 2u);
    EXPECT_EQ(entries(), (std::vector<std::string>{"COPY.SPT", "SHIP.SPT"}));

    // A failure while writing in place puts the old contents back.
    faulty.fail(HostCall::write, "SHIP.SPT", ENOSPC, 1);
    // The rule is good for one failure, so the write that puts the old contents back goes through.
    // The result is read through the other name, which shows the shared file itself.
    EXPECT_EQ(error_of(replace_file(faulty, at("SHIP.SPT"), "newer and longer")), ENOSPC);
    EXPECT_EQ(dir.read("COPY.SPT"), "new");
    // Here 8 of the 16 new bytes are already in the file when the write fails. They are more than
    // the 3 old bytes, so putting back must both rewrite the start and cut the file to its old
    // length.
    faulty.fail_partway(HostCall::write, "SHIP.SPT", ENOSPC, 1);
    EXPECT_EQ(error_of(replace_file(faulty, at("SHIP.SPT"), "newer and longer")), ENOSPC);
    EXPECT_EQ(dir.read("COPY.SPT"), "new");
    // The new contents are shorter than the old this time, and the failure comes at the flush,
    // after the write was done. The old contents must still come back.
    faulty.fail(HostCall::sync, "SHIP.SPT", EIO, 1);
    EXPECT_EQ(error_of(replace_file(faulty, at("SHIP.SPT"), "n")), EIO);
    EXPECT_EQ(dir.read("COPY.SPT"), "new");
}

// A large file with another link, given small new contents in place: the
// save reads only what a restore needs, not the whole old file, and a
// failure still leaves the old file or the new one, never a mixture.
TEST_F(SafeReplaceTest, AnInPlaceSaveOverALargeFileHoldsOnlyABoundedRestore) {
    // Adds up the bytes that reads really return, not the sizes asked for. The fault layer is put
    // on top of it, so reads made by the save arrive here.
    struct CountingReads : PosixFileSystem {
        std::size_t bytes = 0;
        Result<std::size_t> read(const Descriptor& file, char* buffer, std::size_t size) override {
            Result<std::size_t> got = PosixFileSystem::read(file, buffer, size);
            if (got.ok()) bytes += got.value();
            return got;
        }
    };
    std::string large(std::size_t{4} * 1024 * 1024, '\0');
    // The pattern repeats every 23 bytes, which doesn't divide the usual block sizes, so a block
    // put back at the wrong place would differ from the original.
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>('a' + i % 23);
    const std::string fresh = "0,0\r\n!\r\n";
    const auto is_large = [&] { return dir.read("COPY.SPT") == large; };
    dir.write("SHIP.SPT", large);
    fs::create_hard_link(dir.path() / "SHIP.SPT", dir.path() / "COPY.SPT");
    CountingReads counting;
    FaultyFileSystem host{counting};

    // Only 4 of the 8 new bytes are written before the error. To put the file back it is enough to
    // know the old bytes in the range being overwritten.
    host.fail_partway(HostCall::write, "SHIP.SPT", ENOSPC, 1);
    EXPECT_EQ(error_of(replace_file(host, at("SHIP.SPT"), fresh)), ENOSPC);
    EXPECT_TRUE(is_large()) << "the old file put back";
    // The counter has taken in the whole failed save, restore included, and must stay below 2 MiB
    // of the 4 MiB. Checking the contents through dir doesn't add to it.
    EXPECT_LT(counting.bytes, large.size() / 2) << "not the whole old file read";

    // By now the end of the old file is gone and was never held in memory, so going back is no
    // longer possible. The error is reported, with the complete new contents in the file.
    host.fail(HostCall::sync, "SHIP.SPT", EIO, 1);  // after the old end is cut off
    EXPECT_EQ(error_of(replace_file(host, at("SHIP.SPT"), fresh)), EIO);
    // Compared on a start longer than fresh, so a failure prints no 4 MiB.
    EXPECT_EQ(dir.read("COPY.SPT").substr(0, 64), fresh) << "the new file left in place";

    dir.write("SHIP.SPT", large);
    EXPECT_EQ(error_of(replace_file(host, at("SHIP.SPT"), fresh)), 0);
    EXPECT_EQ(dir.read("COPY.SPT").substr(0, 64), fresh);
    EXPECT_EQ(fs::hard_link_count(dir.path() / "SHIP.SPT"), 2u);
}

// Any program may read one of the other links at any moment, so a kill at
// any call of an in-place save must leave the old bytes or the new ones.
// New contents that are shorter and not the start of the old cannot get
// there in one step (a write never shortens, a truncation only cuts off):
// their one state between is the new bytes followed by the end of the old.
TEST_F(SafeReplaceTest, AKillAtAnyCallOfAnInPlaceSaveLeavesTheOldOrTheNewBytes) {
    const std::string fresh = "0,0\r\n!\r\n";
    struct Case {
        const char* what;
        std::string old;
        bool in_one_step;
    };
    // The new contents are 8 bytes. The old ones are 3, 8, 11 and 14 bytes long, so between them
    // they need a write that lengthens, one of equal length, a cut alone, and a write followed by
    // a cut.
    const Case cases[] = {
        {"longer new contents", "0\r\n", true},
        {"as long", "0,0\r\n/\r\n", true},
        {"shorter, the start of the old", fresh + "/\r\n", true},
        {"shorter and different", "2,0\r\n/\r\n/\r\n/\r\n", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        int between = 0;
        bool finished = false;
        // Each round kills the save one call later, until a save gets through before its kill
        // comes. The limit of 100 ends the loop if that never happens, and the check after it then
        // fails.
        for (std::size_t call = 1; !finished && call < 100; ++call) {
            // The file and its second name are set up again in each round, as the round before may
            // have left the new bytes or the state between.
            dir.write("SHIP.SPT", c.old);
            fs::remove(dir.path() / "COPY.SPT");
            fs::create_hard_link(dir.path() / "SHIP.SPT", dir.path() / "COPY.SPT");
            const int status = in_child([&] {
                // Made inside the child, so its calls are counted from 1 for this save alone.
                FaultyFileSystem killed(posix);
                killed.kill_at(call);
                return error_of(replace_file(killed, at("SHIP.SPT"), fresh));
            });
            const std::string now = dir.read("COPY.SPT");
            EXPECT_EQ(entries(), (std::vector<std::string>{"COPY.SPT", "SHIP.SPT"})) << "killed at call " << call;
            finished = status != -1;
            if (finished) {
                EXPECT_EQ(status, 0);
                EXPECT_EQ(now, fresh);
            } else if (now != c.old && now != fresh) {
                ++between;
                EXPECT_FALSE(c.in_one_step) << "killed at call " << call << ": " << now;
                // For the last case this is the 8 new bytes followed by the last 6 old ones,
                // because the write has happened and the truncation hasn't.
                EXPECT_EQ(now, fresh + c.old.substr(fresh.size())) << "killed at call " << call;
            }
        }
        EXPECT_TRUE(finished);
        // One call at most may find the file between the two states. A count of 1 means that the
        // truncation follows the write directly, with no call in between that would keep the mixed
        // state longer.
        EXPECT_EQ(between, c.in_one_step ? 0 : 1);
    }
}

// A full disk is found before anything of the file is overwritten.
TEST_F(SafeReplaceTest, AnInPlaceSaveReservesItsRoomFirst) {
    dir.write("SHIP.SPT", "old");
    fs::create_hard_link(dir.path() / "SHIP.SPT", dir.path() / "COPY.SPT");
    // Fails the reservation once. No write may have been tried by then, which the count of 0
    // proves better than the contents could: a write undone afterwards would leave the same bytes.
    faulty.fail(HostCall::reserve, "SHIP.SPT", ENOSPC, 1);
    EXPECT_EQ(error_of(replace_file(faulty, at("SHIP.SPT"), "newer and longer")), ENOSPC);
    EXPECT_EQ(faulty.calls(HostCall::write), 0);
    EXPECT_EQ(dir.read("COPY.SPT"), "old");
    EXPECT_EQ(error_of(replace_file(faulty, at("SHIP.SPT"), "newer and longer")), 0);
    EXPECT_EQ(dir.read("COPY.SPT"), "newer and longer");
}

TEST_F(SafeReplaceTest, RefusesWhatMayNotBeReplaced) {
    dir.write("READONLY.PNG", "old");
    ::chmod(at("READONLY.PNG").c_str(), 0444);
    fs::create_directory(dir.path() / "DIR.PNG");
    struct Case {
        const char* name;
        std::string path;
        int expected;
    };
    // Each case has its own error, so the user can be told what is wrong. The read-only case holds
    // for root too, where the system itself would allow the write, so the refusal has to come from
    // the file's mode.
    const std::vector<Case> cases = {
        {"read-only file, refused even for a privileged user", at("READONLY.PNG"), EACCES},
        {"directory", at("DIR.PNG"), EISDIR},
        {"missing directory", at("NODIR/X.PNG"), ENOENT},
        {"through a file", at("READONLY.PNG/X.PNG"), ENOTDIR},
    };
    for (const Case& c : cases) EXPECT_EQ(error_of(replace_file(posix, c.path, "new")), c.expected) << c.name;
    EXPECT_EQ(dir.read("READONLY.PNG"), "old");
    EXPECT_EQ(mode_of(at("READONLY.PNG")), 0444u);
    // A refused save must not leave a temporary file either.
    EXPECT_EQ(entries(), (std::vector<std::string>{"DIR.PNG", "READONLY.PNG"}));
}

// A directory where no new entry may be made: the existing file is written in
// place, a new one is refused.
TEST_F(SafeReplaceTest, AWritableFileInALockedDirectoryIsWrittenInPlace) {
    fs::create_directory(dir.path() / "LOCKED");
    dir.write("LOCKED/SHIP.SPT", "old");
    const std::string ship = at("LOCKED/SHIP.SPT");
    const std::string fresh = at("LOCKED/NEW.SPT");
    if (::geteuid() == 0) {
        // Root ignores directory permissions: try it as nobody.
        ::chmod(dir.path().c_str(), 0755);
        ASSERT_EQ(::chown((dir.path() / "LOCKED").c_str(), nobody, nobody), 0);
        ASSERT_EQ(::chown(ship.c_str(), nobody, nobody), 0);
    }
    ::chmod((dir.path() / "LOCKED").c_str(), 0555);
    const auto as_user = [](const std::function<int()>& action) {
        return in_child([&] {
            // The group is given up first, since after setuid the process no longer has the right
            // to change it. 99 marks a failed switch and differs from the results expected below.
            // The switch can't be undone, which is why it happens in a child.
            if (::geteuid() == 0 && (::setgid(nobody) != 0 || ::setuid(nobody) != 0)) return 99;
            return action();
        });
    };
    // No temporary file can be made in this directory, but the ship itself is writable, so the
    // save falls back to writing in place.
    EXPECT_EQ(as_user([&] {
                  PosixFileSystem host;
                  return error_of(replace_file(host, ship, "new"));
              }),
              0);
    EXPECT_EQ(dir.read("LOCKED/SHIP.SPT"), "new");
    // There is no existing file to write into here, so the refusal to create one is the final
    // answer.
    EXPECT_EQ(as_user([&] {
                  PosixFileSystem host;
                  return error_of(replace_file(host, fresh, "new"));
              }),
              EACCES);
    ::chmod((dir.path() / "LOCKED").c_str(), 0755);

    // The same decision on injected refusals of both kinds of temporary file.
    faulty.fail(HostCall::open_temporary, "", EOPNOTSUPP);
    // The directory is writable again by now, so these two rules alone stand in the way. They have
    // no limit and also hold for the second save below.
    faulty.fail(HostCall::open_for_writing, "", EACCES);
    EXPECT_EQ(error_of(replace_file(faulty, ship, "newer")), 0);
    EXPECT_EQ(dir.read("LOCKED/SHIP.SPT"), "newer");
    EXPECT_EQ(error_of(replace_file(faulty, fresh, "x")), EACCES);
}

// A named temporary file has a name anyone can guess: whatever already
// stands there, a symlink above all, is never written through, and the
// save takes the next name.
TEST_F(SafeReplaceTest, ANamedTemporaryNeverWritesThroughWhatStandsAtItsName) {
    dir.write("VICTIM", "keep");
    ASSERT_EQ(::symlink(at("VICTIM").c_str(), at("LINK").c_str()), 0);
    // The name is taken by the link itself, so the open fails instead of following it to VICTIM.
    // An exclusive create works this way even if the link leads nowhere.
    EXPECT_EQ(error_of(posix.open_for_writing(at("LINK"), 0600)), EEXIST);
    EXPECT_EQ(dir.read("VICTIM"), "keep");

    faulty.fail(HostCall::open_temporary, "", EOPNOTSUPP);
    // The first two names tried are reported as taken. The save must not give up or reuse them,
    // but succeed with the third.
    faulty.fail(HostCall::open_for_writing, "", EEXIST, 2);
    EXPECT_EQ(error_of(replace_file(faulty, at("SHIP.SPT"), "new")), 0);
    EXPECT_EQ(dir.read("SHIP.SPT"), "new");
    EXPECT_EQ(dir.entry_count(), 3) << "VICTIM, LINK and SHIP.SPT, no temporary left";
}

TEST_F(SafeReplaceTest, TheFileIsFlushedBeforeItReplacesTheOldOneAndTheDirectoryAfter) {
    dir.write("SHIP.SPT", "old");
    for (bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "replacing" : "new file");
        const FaultyFileSystem& log = faulty;
        // The log goes on growing over both rounds, so each round looks only at the calls from its
        // own start.
        const std::size_t start = log.call_log().size();
        ASSERT_EQ(error_of(replace_file(faulty, at(existing ? "SHIP.SPT" : "NEW.SPT"), "new")), 0);
        const std::vector<HostCall> calls(log.call_log().begin() + static_cast<long>(start), log.call_log().end());
        // Gives the position of the first such call, or the number of calls if there was none. A
        // missing call therefore counts as later than all the others.
        const auto first = [&](HostCall call) {
            return std::find(calls.begin(), calls.end(), call) - calls.begin();
        };
        // A save may put the file in place by rename or by link; the earlier of the two is used,
        // and the one that wasn't called has the larger value.
        const auto placed = std::min(first(HostCall::rename), first(HostCall::link));
        EXPECT_LT(first(HostCall::write), first(HostCall::sync));
        EXPECT_LT(first(HostCall::sync), placed);
        EXPECT_LT(placed, first(HostCall::sync_directory));
        // This closes the chain: if the directory's flush is inside the log, the calls that must
        // come before it are inside too.
        EXPECT_LT(first(HostCall::sync_directory), static_cast<long>(calls.size()));
    }
    // A failed flush of either leaves the old file and reports the failure.
    faulty.fail(HostCall::sync, "", EIO, 1);
    EXPECT_EQ(error_of(replace_file(faulty, at("SHIP.SPT"), "newer")), EIO);
    EXPECT_EQ(dir.read("SHIP.SPT"), "new");
    // The directory's flush comes after the new file is in place: done, and told.
    faulty.fail(HostCall::sync_directory, "", EIO, 1);
    // The save counts as done, because the new file already stands under its name and can't be
    // taken back. The failed flush is reported in the result's own field, so a caller that looks
    // only at error() will not notice it.
    Result<Saved> saved = replace_file(faulty, at("SHIP.SPT"), "newest");
    EXPECT_EQ(error_of(saved), 0);
    EXPECT_EQ(saved.value().directory_unflushed.number, EIO);
    EXPECT_EQ(dir.read("SHIP.SPT"), "newest");
    saved = replace_file(faulty, at("SHIP.SPT"), "again");
    EXPECT_EQ(error_of(saved), 0);
    EXPECT_EQ(saved.value().directory_unflushed.number, 0);
}

// A real process killed in the middle of a save.
TEST_F(SafeReplaceTest, AKilledSaveLeavesNoStrayFile) {
    dir.write("SHIP.SPT", "old");
    // The child starts a save, says through the pipe that it is halfway, and waits to be killed.
    // This puts the kill at a known point without relying on time.
    const auto kill_during_save = [&](bool unnamed) {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            PosixFileSystem real;
            NoUnnamedFiles named;
            Replacement replacement(unnamed ? static_cast<HostFileSystem&>(real) : named);
            // The replacement is begun and partly filled but not committed. If a step fails the
            // child ends without sending its byte, and the parent's read then finds the pipe
            // closed.
            if (!replacement.begin(at("SHIP.SPT")).ok() || !replacement.append("half of the ne").ok()) ::_exit(1);
            const char byte = 1;
            if (::write(ready[1], &byte, 1) != 1) ::_exit(1);
            // Waits for ever, so the replacement's destructor can't run and remove the file before
            // the signal comes.
            for (;;) ::pause();
        }
        ::close(ready[1]);
        char byte = 0;
        // The parent has closed its own writing end, without which this read would hang if the
        // child died early. It returns 0 in that case and the check fails.
        EXPECT_EQ(::read(ready[0], &byte, 1), 1) << "the child got into the save";
        ::close(ready[0]);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        EXPECT_TRUE(WIFSIGNALED(status));
    };
    // An unnamed file disappears with the last process that holds it open, so the kernel does the
    // tidying here.
    kill_during_save(true);
    EXPECT_EQ(entries(), std::vector<std::string>{"SHIP.SPT"}) << "an unnamed file leaves nothing";
    EXPECT_EQ(dir.read("SHIP.SPT"), "old");

    kill_during_save(false);
    const std::vector<std::string> left = entries();
    // The names are sorted and a dot comes before a capital letter, so the first entry is the
    // leftover.
    ASSERT_EQ(left.size(), 2u);
    EXPECT_NE(temporary_file_owner(left[0]), 0) << left[0] << " is one of ours";
    EXPECT_EQ(dir.read("SHIP.SPT"), "old");
    // Looks much like a temporary file but lacks the process and serial numbers, so the clearing
    // must leave it alone.
    dir.write(".~saved.tmp", "not ours");
    // The next save goes to another file, which shows that leftovers are cleared for the directory
    // and not just for the file being saved.
    EXPECT_EQ(error_of(replace_file(posix, at("OTHER.SPT"), "new")), 0) << "the next save in that directory";
    EXPECT_EQ(entries(), (std::vector<std::string>{".~saved.tmp", "OTHER.SPT", "SHIP.SPT"}))
        << "the killed save's leftover goes, no one else's";
}

// A save under way in another PID namespace: its process is not seen
// running, and its temporary file stays all the same.
TEST_F(SafeReplaceTest, ASaveUnderWayKeepsItsTemporaryFromSavesThatCannotSeeItsProcess) {
    // Answers as a process would that sees none of the other's: its own number is a different one
    // and no process seems to run. What remains to protect the file is the lock on it.
    struct Elsewhere : PosixProcesses {
        int process_id() override { return 2; }
        bool process_running(int) override { return false; }
    };
    NoUnnamedFiles named;
    Replacement first(named);
    ASSERT_EQ(error_of(first.begin(at("SHIP.SPT"))), 0);
    ASSERT_EQ(error_of(first.append("first")), 0);
    Elsewhere elsewhere;
    EXPECT_EQ(error_of(replace_file(posix, at("OTHER.SPT"), "other", elsewhere)), 0);
    // The commit needs the temporary file under its name, so it would fail here if the save in
    // between had removed it.
    EXPECT_EQ(error_of(first.commit()), 0);
    EXPECT_EQ(dir.read("SHIP.SPT"), "first");
    EXPECT_EQ(entries(), (std::vector<std::string>{"OTHER.SPT", "SHIP.SPT"}));
}

// No process can have an id above the kernel's largest.
constexpr const char* dead_process = "4194305";

TEST_F(SafeReplaceTest, RemovesOnlyLeftoversThatAreCertainlyOurOwn) {
    const auto leftover = [&](const std::string& process, int serial) {
        return ".~save-" + process + "-" + std::to_string(serial) + ".tmp";
    };
    struct Case {
        const char* what;
        std::string name;
        bool removed;
    };
    // The setup below refers to these rows by their index, so a new row belongs at the end. Each
    // row that stays differs in one respect from those removed: owner, file type, a live process,
    // or a lock held. Process 1 runs as long as the system does.
    const std::vector<Case> cases = {
        {"ours, from before the system started", leftover(dead_process, 1), true},
        {"ours, fresh", leftover(dead_process, 2), true},
        {"someone else's", leftover(dead_process, 3), false},
        {"a symlink", leftover(dead_process, 4), false},
        {"of a running process", leftover("1", 5), false},
        {"fresh, of a save under way that this process cannot see", leftover(dead_process, 6), false},
    };
    dir.write(cases[0].name, "ours");
    dir.write(cases[1].name, "ours");
    dir.write(cases[2].name, "notes");
    fs::create_symlink("SHIP.SPT", dir.path() / cases[3].name);
    dir.write(cases[4].name, "busy");
    dir.write(cases[5].name, "saving");
    for (const Case& c : cases) {
        // Time 0 lies before any start of the system. Rows 1 and 5 keep their present time and are
        // the fresh ones.
        if (c.name != cases[1].name && c.name != cases[5].name) set_modified(at(c.name), 0);
    }
    const int saving = ::open(at(cases[5].name).c_str(), O_RDONLY);
    // A lock taken with flock belongs to this opening of the file, so another opening conflicts
    // with it even in the same process. Opening for reading is enough to lock.
    ASSERT_EQ(::flock(saving, LOCK_EX), 0) << "held as a save holds its temporary file";
    const bool as_root = ::geteuid() == 0;
    if (as_root) {
        EXPECT_EQ(::chown(at(cases[2].name).c_str(), nobody, nobody), 0);
    }
    EXPECT_EQ(error_of(replace_file(posix, at("SHIP.SPT"), "new")), 0);
    for (const Case& c : cases) {
        if (c.name == cases[2].name && !as_root) continue;  // only root can give a file away
        // symlink_status looks at the entry itself. Following the symlink would tell whether
        // SHIP.SPT exists, not whether the link was left in place.
        EXPECT_EQ(fs::exists(fs::symlink_status(dir.path() / c.name)), !c.removed) << c.what;
    }
    EXPECT_EQ(dir.read(cases[2].name), "notes");
    ::close(saving);
}

// The new contents of a private file are never readable by others, not even
// while they are written: the temporary file is made with at most the
// owner's bits, and gets the file's own only just before it takes its place.
TEST_F(SafeReplaceTest, TheTemporaryFileIsMadeWithAtMostTheOwnersBits) {
    // Looks at the mode of each temporary file right after it is opened, before a byte is written.
    // Afterwards it couldn't be seen any more, as the finished file has its final mode.
    struct Watching : PosixFileSystem {
        explicit Watching(bool unnamed_files) : unnamed(unnamed_files) {}
        bool unnamed;
        std::vector<unsigned> made;  // the mode of each file made, as it was made
        Result<Descriptor> open_for_writing(const std::string& path, unsigned mode) override {
            return seen(PosixFileSystem::open_for_writing(path, mode));
        }
        Result<Descriptor> open_temporary(const std::string& target, unsigned mode) override {
            // With false it refuses unnamed files, so the same checks also cover the named
            // temporary.
            if (!unnamed) return Error{EOPNOTSUPP};
            return seen(PosixFileSystem::open_temporary(target, mode));
        }
        Result<Descriptor> seen(Result<Descriptor> opened) {
            struct ::stat info {};
            // Asks through the open descriptor, since an unnamed file has no path to ask for.
            if (opened.ok() && ::fstat(opened.value().number(), &info) == 0) made.push_back(info.st_mode & 07777);
            return opened;
        }
    };
    const mode_t mask = ::umask(022);
    for (bool unnamed : {true, false}) {
        // The mask of 0600 leaves 0600 of 0640, 0644 and 0666, and 0200 of 0200. The last one
        // shows that the owner's bits are taken from the file and not always given in full.
        for (unsigned mode : {0600u, 0640u, 0644u, 0666u, 0200u}) {
            SCOPED_TRACE(testing::Message() << (unnamed ? "unnamed " : "named ") << std::oct << mode);
            dir.write("PRIVATE.SPT", "old");
            ::chmod(at("PRIVATE.SPT").c_str(), mode);
            Watching host(unnamed);
            ASSERT_EQ(error_of(replace_file(host, at("PRIVATE.SPT"), "new")), 0);
            // Comparing the whole list also shows that just one file was made for the save.
            EXPECT_EQ(host.made, std::vector<unsigned>{mode & 0600});
            EXPECT_EQ(mode_of(at("PRIVATE.SPT")), mode);
            fs::remove(at("PRIVATE.SPT"));
        }
        Watching host(unnamed);
        ASSERT_EQ(error_of(replace_file(host, at("FRESH.SPT"), "new")), 0);
        // There is no older file to protect, so the usual 0666 less the mask applies from the
        // start.
        EXPECT_EQ(host.made, std::vector<unsigned>{0644}) << "a new file is made as any other";
        fs::remove(at("FRESH.SPT"));
    }
    ::umask(mask);
}

TEST(TemporaryFileNames, OnlyOurPatternHasAnOwner) {
    // An owner of 0 means the name isn't ours. The rows leave out or spoil one part at a time: the
    // process, the serial, a letter among the digits, the ending, the leading dot. A process
    // number of ten digits is refused as well.
    const std::vector<std::pair<const char*, int>> cases = {
        {".~save-123-1.tmp", 123}, {".~save-7-42.tmp", 7},         {".~save--1.tmp", 0}, {".~save-12-.tmp", 0},
        {".~save-1x-1.tmp", 0},    {".~save-1-1.tmpx", 0},         {"~save-1-1.tmp", 0}, {".~save-1.tmp", 0},
        {"SHIP.SPT", 0},           {".~save-1234567890-1.tmp", 0},
    };
    for (const auto& [name, owner] : cases) EXPECT_EQ(temporary_file_owner(name), owner) << name;
}

}  // namespace
}  // namespace host
