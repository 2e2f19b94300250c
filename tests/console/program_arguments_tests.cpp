/*
 * Checks how command line arguments are answered before a program starts. The function under test
 * writes to the two streams it is given and returns an exit status, or no value when the program
 * should go on and run. A table covers the answers and refusals, and a separate test covers the
 * empty argument list.
 */
#include "console/program_arguments.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

const console::ProgramAbout about{"spredit", "1.2.3", "usage: spredit\nkeys\n"};

// Only the fault itself is stored in err_fault; the test adds the line pointing to --help for
// cases with the usage status.
struct Case {
    const char* name;
    std::vector<std::string> arguments;
    int status;
    const char* out;
    const char* err_fault;  // the first line of the error output
};

TEST(ProgramArgumentsTest, AnswersHelpAndVersionAndRefusesEverythingElse) {
    const Case cases[] = {
        {"--help", {"--help"}, 0, "usage: spredit\nkeys\n", ""},
        {"-h", {"-h"}, 0, "usage: spredit\nkeys\n", ""},
        {"--version", {"--version"}, 0, "spredit 1.2.3\n", ""},
        {"an unknown option", {"--fullscreen"}, 2, "", "spredit: unknown option --fullscreen\n"},
        {"a file name", {"SHIP.SPT"}, 2, "", "spredit: unexpected argument SHIP.SPT\n"},
        {"a lone dash", {"-"}, 2, "", "spredit: unexpected argument -\n"},
        {"an empty argument", {""}, 2, "", "spredit: unexpected argument \n"},
        {"help with more", {"--help", "x"}, 2, "", "spredit: unexpected argument x\n"},
        {"help and version",
         {"--help", "--version"},
         2,
         "",
         "spredit: --help and --version take no other argument\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ostringstream out;
        std::ostringstream err;
        const auto status = console::answer_arguments(c.arguments, about, out, err);
        // This has to be an ASSERT, because the next line dereferences the optional.
        ASSERT_TRUE(status.has_value());
        EXPECT_EQ(*status, c.status);
        EXPECT_EQ(out.str(), c.out);
        const std::string pointer = c.status == console::exit_usage ? "see 'spredit --help'\n" : "";
        EXPECT_EQ(err.str(), c.err_fault + pointer);
    }
}

TEST(ProgramArgumentsTest, NoArgumentsRunTheProgramSilently) {
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_FALSE(console::answer_arguments({}, about, out, err).has_value());
    // Joining both streams checks in one comparison that neither was written to.
    EXPECT_EQ(out.str() + err.str(), "");
}

}  // namespace
