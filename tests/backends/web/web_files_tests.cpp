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
    std::vector<std::string> opened;
    bool full = false;

    backends::web::StoreCalls calls() {
        return {[this](const std::string& path, const std::string& also) {
                    kept.push_back(also.empty() ? path : path + " < " + also);
                    return !full;
                },
                [this] { ++refreshes; }, [this](const std::string& path) { opened.push_back(path); }};
    }
};

int write_file(host::HostFileSystem& files, int handle, const char* text) {
    std::size_t put = 0;
    return files.write(handle, text, std::char_traits<char>::length(text), put);
}

TEST(WebFiles, EachCompleteFileIsKeptAndNothingElse) {
    TemporaryDirectory dir;
    PageStore store;
    backends::web::WebFileSystem files(store.calls());
    const std::string path = (dir.path() / "SHIP.SPT").string();
    const std::string renamed = (dir.path() / "OLD.SPT").string();

    int handle = -1;
    ASSERT_EQ(files.open_for_writing(path, 0600, handle), 0);
    ASSERT_EQ(write_file(files, handle, "1,1\r\n"), 0);
    ASSERT_EQ(files.close(handle), 0);
    EXPECT_TRUE(store.kept.empty()) << "a temporary file, not yet in place";

    ASSERT_EQ(files.open_in_place(path, handle), 0);
    ASSERT_EQ(write_file(files, handle, "0,0\r\n"), 0);
    ASSERT_EQ(files.sync(handle), 0);
    EXPECT_TRUE(store.kept.empty()) << "told before the file is complete";
    ASSERT_EQ(files.close(handle), 0);
    EXPECT_EQ(store.kept, std::vector<std::string>{path}) << "a file written in place and closed";

    ASSERT_EQ(files.open_for_reading(path, handle), 0);
    ASSERT_EQ(files.close(handle), 0);
    EXPECT_EQ(store.kept.size(), 1u) << "a file read";

    ASSERT_EQ(files.rename(path, renamed), 0);
    ASSERT_EQ(files.remove(renamed), 0);
    EXPECT_EQ(store.kept, (std::vector<std::string>{path, renamed + " < " + path, renamed}));
    EXPECT_EQ(dir.entry_count(), 0);

    EXPECT_EQ(files.remove(renamed), ENOENT);
    EXPECT_EQ(files.rename(path, renamed), ENOENT);
    EXPECT_EQ(store.kept.size(), 3u) << "a change that did not happen";
}

TEST(WebFiles, AChangeTheStoreCannotKeepIsADiskFull) {
    TemporaryDirectory dir;
    PageStore store;
    store.full = true;
    backends::web::WebFileSystem files(store.calls());
    const std::string path = (dir.path() / "SHIP.SPT").string();
    const std::string temporary = (dir.path() / ".~save-1-1.tmp").string();

    int handle = -1;
    ASSERT_EQ(files.open_for_writing(temporary, 0600, handle), 0);
    ASSERT_EQ(write_file(files, handle, "1,1\r\n"), 0);
    ASSERT_EQ(files.close(handle), 0);
    EXPECT_EQ(files.rename(temporary, path), ENOSPC);

    ASSERT_EQ(files.open_in_place(path, handle), 0);
    EXPECT_EQ(files.close(handle), ENOSPC) << "the handle is released all the same";
    EXPECT_EQ(files.remove(path), ENOSPC);
    EXPECT_EQ(store.kept.size(), 3u);
}

TEST(WebFiles, ReadsAndListingsFirstBringInOtherPagesFiles) {
    TemporaryDirectory dir;
    PageStore store;
    backends::web::WebFileSystem files(store.calls());
    const std::string path = (dir.path() / "SHIP.SPT").string();

    int handle = -1;
    ASSERT_EQ(files.open_for_writing(path, 0600, handle), 0);
    ASSERT_EQ(files.close(handle), 0);
    EXPECT_EQ(store.refreshes, 0) << "a new file";
    ASSERT_EQ(files.open_for_reading(path, handle), 0);
    ASSERT_EQ(files.close(handle), 0);
    EXPECT_EQ(store.refreshes, 1) << "a load";
    EXPECT_EQ(store.opened, std::vector<std::string>{path});
    std::vector<std::string> names;
    ASSERT_EQ(files.list(dir.path().string(), names), 0);
    EXPECT_EQ(store.refreshes, 2) << "a directory listing";
    EXPECT_EQ(files.open_for_reading((dir.path() / "NONE.SPT").string(), handle), ENOENT);
    EXPECT_EQ(store.opened.size(), 1u) << "a file that is not there";
}

}  // namespace
