// The page's file system tells the page of every file that is complete in
// the store (written in place and closed, renamed, removed) and of nothing
// else: not of a file read, a file still being written, nor of a save's
// temporary file before it is renamed into place. A change the page could
// not keep is a full disk. Reads and listings first bring in what other
// pages saved; the page hears of each file opened for reading.

#include "backends/web/web_files.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include "tests/support/temporary_directory.h"

namespace {

struct PageStore {
    std::vector<std::string> kept;  // "path" or "path < also"
    int refreshes = 0;
    std::vector<std::string> read;  // the files opened for reading
    bool full = false;

    backends::web::StoreCalls calls() {
        return {[this](const std::string& path, const std::string& also) {
                    kept.push_back(also.empty() ? path : path + " < " + also);
                    return !full;
                },
                [this] { ++refreshes; }, [this](const std::string& path) { read.push_back(path); }};
    }
};

// The errno value of a call, 0 when it was done.
template <class T>
int error_of(const host::Result<T>& result) {
    return result.error().number;
}

// The file a call opened; the test stops when it could not.
host::Descriptor opened(host::Result<host::Descriptor> result) {
    EXPECT_EQ(error_of(result), 0);
    return result.ok() ? std::move(result).value() : host::Descriptor();
}

int write_file(host::HostFileSystem& files, const host::Descriptor& file, const char* text) {
    return error_of(files.write(file, text));
}

TEST(WebFiles, EachCompleteFileIsKeptAndNothingElse) {
    TemporaryDirectory dir;
    PageStore store;
    backends::web::WebFileSystem files(store.calls());
    const std::string path = (dir.path() / "SHIP.SPT").string();
    const std::string renamed = (dir.path() / "OLD.SPT").string();

    host::Descriptor file = opened(files.open_for_writing(path, 0600));
    ASSERT_EQ(write_file(files, file, "1,1\r\n"), 0);
    ASSERT_EQ(error_of(file.close()), 0);
    EXPECT_TRUE(store.kept.empty()) << "a temporary file, not yet in place";

    file = opened(files.open_in_place(path));
    ASSERT_EQ(write_file(files, file, "0,0\r\n"), 0);
    ASSERT_EQ(error_of(files.sync(file)), 0);
    EXPECT_TRUE(store.kept.empty()) << "told before the file is complete";
    ASSERT_EQ(error_of(file.close()), 0);
    EXPECT_EQ(store.kept, std::vector<std::string>{path}) << "a file written in place and closed";

    file = opened(files.open_for_reading(path));
    ASSERT_EQ(error_of(file.close()), 0);
    EXPECT_EQ(store.kept.size(), 1u) << "a file read";

    ASSERT_EQ(error_of(files.rename(path, renamed)), 0);
    ASSERT_EQ(error_of(files.remove(renamed)), 0);
    EXPECT_EQ(store.kept, (std::vector<std::string>{path, renamed + " < " + path, renamed}));
    EXPECT_EQ(dir.entry_count(), 0);

    EXPECT_EQ(error_of(files.remove(renamed)), ENOENT);
    EXPECT_EQ(error_of(files.rename(path, renamed)), ENOENT);
    EXPECT_EQ(store.kept.size(), 3u) << "a change that did not happen";
}

TEST(WebFiles, AChangeTheStoreCannotKeepIsADiskFull) {
    TemporaryDirectory dir;
    PageStore store;
    store.full = true;
    backends::web::WebFileSystem files(store.calls());
    const std::string path = (dir.path() / "SHIP.SPT").string();
    const std::string temporary = (dir.path() / ".~save-1-1.tmp").string();

    host::Descriptor file = opened(files.open_for_writing(temporary, 0600));
    ASSERT_EQ(write_file(files, file, "1,1\r\n"), 0);
    ASSERT_EQ(error_of(file.close()), 0);
    EXPECT_EQ(error_of(files.rename(temporary, path)), ENOSPC);

    file = opened(files.open_in_place(path));
    EXPECT_EQ(error_of(file.close()), ENOSPC);
    EXPECT_FALSE(file.is_open()) << "the file is released all the same";
    EXPECT_EQ(error_of(files.remove(path)), ENOSPC);
    EXPECT_EQ(store.kept.size(), 3u);
}

// A save into the system's own directories would be gone at the next
// start: it is refused before anything is written, /dev/null left alone.
TEST(WebFiles, TheSystemsDirectoriesAreDeniedAndUntouched) {
    PageStore store;
    backends::web::WebFileSystem files(store.calls());
    for (const char* path : {"/dev/SHIP.SPT", "/proc/SHIP.SPT", "/dev/null"}) {
        SCOPED_TRACE(path);
        EXPECT_EQ(error_of(files.open_for_writing(path, 0600)), EACCES);
        EXPECT_EQ(error_of(files.open_temporary(path, 0600)), EACCES);
        EXPECT_EQ(error_of(files.open_in_place(path)), EACCES);
    }
    EXPECT_TRUE(store.kept.empty());
    const host::Result<host::EntryStatus> status = files.stat("/dev/SHIP.SPT");
    ASSERT_TRUE(status.ok());
    EXPECT_EQ(status.value().kind, host::EntryKind::missing) << "a file made in /dev";
}

TEST(WebFiles, ReadsAndListingsFirstBringInOtherPagesFiles) {
    TemporaryDirectory dir;
    PageStore store;
    backends::web::WebFileSystem files(store.calls());
    const std::string path = (dir.path() / "SHIP.SPT").string();

    host::Descriptor file = opened(files.open_for_writing(path, 0600));
    ASSERT_EQ(error_of(file.close()), 0);
    EXPECT_EQ(store.refreshes, 0) << "a new file";
    file = opened(files.open_for_reading(path));
    ASSERT_EQ(error_of(file.close()), 0);
    EXPECT_EQ(store.refreshes, 1) << "a load";
    EXPECT_EQ(store.read, std::vector<std::string>{path});
    ASSERT_EQ(error_of(files.list(dir.path().string())), 0);
    EXPECT_EQ(store.refreshes, 2) << "a directory listing";
    EXPECT_EQ(error_of(files.open_for_reading((dir.path() / "NONE.SPT").string())), ENOENT);
    EXPECT_EQ(store.read.size(), 1u) << "a file that is not there";
}

}  // namespace
