// The page's file system tells of every change to the store (a file written
// in place and closed, a rename, a removal), so that the change reaches
// IndexedDB, and of nothing else: not of a file read, a file still being
// written, nor of a save's temporary file before it is renamed into place.

#include "backends/web/web_files.h"

#include <gtest/gtest.h>

#include "tests/support/temporary_directory.h"

namespace {

TEST(WebFiles, ChangesToTheStoreAreToldAndReadsAreNot) {
    TemporaryDirectory dir;
    int changes = 0;
    console::web::WebFileSystem files([&] { ++changes; });
    const std::string path = (dir.path() / "SHIP.SPT").string();

    int handle = -1;
    std::size_t put = 0;
    ASSERT_EQ(files.open_for_writing(path, 0600, handle), 0);
    ASSERT_EQ(files.write(handle, "1,1\r\n", 5, put), 0);
    ASSERT_EQ(files.close(handle), 0);
    EXPECT_EQ(changes, 0) << "a temporary file, not yet in place";

    ASSERT_EQ(files.open_in_place(path, handle), 0);
    ASSERT_EQ(files.write(handle, "0,0\r\n", 5, put), 0);
    ASSERT_EQ(files.sync(handle), 0);
    EXPECT_EQ(changes, 0) << "told before the file is complete";
    ASSERT_EQ(files.close(handle), 0);
    EXPECT_EQ(changes, 1) << "a file written in place and closed";

    ASSERT_EQ(files.open_for_reading(path, handle), 0);
    ASSERT_EQ(files.close(handle), 0);
    EXPECT_EQ(changes, 1) << "a file read";

    const std::string renamed = (dir.path() / "OLD.SPT").string();
    ASSERT_EQ(files.rename(path, renamed), 0);
    EXPECT_EQ(changes, 2) << "a rename";
    ASSERT_EQ(files.remove(renamed), 0);
    EXPECT_EQ(changes, 3) << "a removal";
    EXPECT_EQ(dir.entry_count(), 0);
}

}  // namespace
