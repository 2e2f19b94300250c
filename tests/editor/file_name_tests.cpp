// File names in the load and save dialogs that the old file system refused,
// and slashes that separate directories as backslashes do.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/editor/file_session.h"
#include "tests/support/screen_text.h"

namespace {

using file_tests::Ending;
using file_tests::FileSession;
namespace keys = console::keys;

std::string dos_name(const std::filesystem::path& host_path) {
    std::string name = "C:" + host_path.string();
    for (char& c : name) {
        if (c == '/') c = '\\';
    }
    return name;
}

TEST(FileNames, ANameWithoutABaseIsABadFileName) {
    struct Case {
        const char* typed;
        std::string function_key;
    };
    const std::vector<Case> cases = {
        {"", keys::f3},      {".", keys::f3},  {"..", keys::f3}, {"SUB\\", keys::f3},
        {"SUB/.", keys::f3}, {".X", keys::f3}, {"", keys::f2},   {".", keys::f2},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.function_key == keys::f3 ? "save " : "load ") + '"' + c.typed +
                                  '"';
        FileSession s;
        std::filesystem::create_directory(s.directory.path() / "SUB");
        // Hidden files such names would reach; a load must not read them either.
        for (const char* hidden : {".SPT", "..SPT", "SUB/.SPT"}) s.directory.write(hidden, "0,0\r\n$\r\n");
        s.paint({{1, 1, 4}});
        EXPECT_EQ(s.run(c.function_key, FileSession::type_name(c.typed)), Ending::script_ended) << label;
        EXPECT_EQ(s.con().visible_page(), 1) << label << ": the error page";
        EXPECT_EQ(test_support::screen_row(s.con(), 13).substr(25, 29), "Ursache: Datei nicht gefunden") << label;
        EXPECT_EQ(s.directory.entry_count(), 3) << label << ": no new file";
        EXPECT_EQ(s.directory.read(".SPT"), "0,0\r\n$\r\n") << label;
        EXPECT_EQ(s.directory.read("SUB/.SPT"), "0,0\r\n$\r\n") << label;
        EXPECT_FALSE(std::filesystem::exists(s.directory.path() / "...SPT")) << label;
        EXPECT_FALSE(std::filesystem::exists(s.directory.path() / ".X.SPT")) << label;
    }
}

// The directory line and the next dialog follow a path typed with slashes.
TEST(FileNames, SlashesSeparateDirectoriesAsBackslashesDo) {
    struct Case {
        const char* first;    // typed in the first save, from the test directory
        const char* second;   // typed in the next save, from where the first one left
        const char* saved;    // where the second save's file is, relative to the test directory
        const char* current;  // the directory left current
    };
    const std::vector<Case> cases = {
        {"SUB\\NEW\\A", "../SHIP", "SUB/SHIP.SPT", "SUB"},
        {"SUB/NEW/A", "SHIP", "SUB/NEW/SHIP.SPT", "SUB/NEW"},
        {"SUB/NEW\\A", "..\\../SHIP", "SHIP.SPT", ""},
        {"A", "SUB/NEW/../SHIP", "SUB/SHIP.SPT", "SUB"},
    };
    for (const Case& c : cases) {
        const std::string label = std::string(c.first) + " then " + c.second;
        FileSession s;
        std::filesystem::create_directories(s.directory.path() / "SUB" / "NEW");
        s.paint({{0, 0, 4}});
        EXPECT_EQ(s.run(keys::f3, FileSession::type_name(c.first)), Ending::finished) << label;
        s.ed().file_name.clear();
        EXPECT_EQ(s.run(keys::f3, FileSession::type_name(c.second)), Ending::finished) << label;
        EXPECT_EQ(s.directory.read(c.saved), "0,0\r\n$\r\n") << label;
        const std::string current = dos_name(s.directory.path() / c.current);
        const std::string expected = current.back() == '\\' ? current.substr(0, current.size() - 1) : current;
        EXPECT_EQ(s.con().current_directory(), expected) << label;
        EXPECT_EQ(s.ed().file_name, "SHIP") << label;
        // The next dialog shows that directory and offers the bare name.
        EXPECT_EQ(s.run(keys::f3), Ending::script_ended) << label;
        EXPECT_NE(test_support::screen_row(s.con(), 12).find("Verzeichnis: " + expected), std::string::npos)
            << label;
        EXPECT_EQ(test_support::screen_row(s.con(), 14).substr(22, 16), "Dateiname: SHIP\xFA") << label;
    }
}

}  // namespace
