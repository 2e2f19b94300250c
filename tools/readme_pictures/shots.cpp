/*
 * Builds the list of shots as key scripts, joining typed text and function keys into one sequence
 * of strings. The four editor shots start with the same keys and differ only in what follows, so a
 * change to that shared start affects them all.
 */
#include "tools/readme_pictures/shots.h"

#include "console/keys.h"

namespace readme_pictures {
namespace {

namespace keys = console::keys;

// Gives each character its own string, one key each: "SHIP\r" becomes five entries.
std::vector<std::string> typed(const std::string& text) {
    std::vector<std::string> strings;
    for (char c : text) strings.emplace_back(1, c);
    return strings;
}

// Takes the left script by value, so appending leaves the caller's copy untouched.
std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Past the title screen, SHIP loaded (F2) and centred (F9), the cursor
// moved onto the middle of the ship.
std::vector<std::string> editor_with_ship() {
    return typed(" ") + std::vector<std::string>{keys::f2} + typed("SHIP\r") + std::vector<std::string>{keys::f9} +
           typed(
               "3333333333333333333"
               "66666");
}

}  // namespace

// Only the demo shot sets idle polls, three after its last key; the others keep the default of 0.
std::vector<Shot> readme_shots() {
    return {
        {"editor.png", Program::spredit, editor_with_ship()},
        {"palette.png", Program::spredit, editor_with_ship() + std::vector<std::string>{keys::f4} + typed("1")},
        {"help.png", Program::spredit, editor_with_ship() + std::vector<std::string>{keys::f1} + typed(" ")},
        {"error.png", Program::spredit,
         editor_with_ship() + std::vector<std::string>{keys::f2} + typed("NOSUCH\r")},
        {"demo.png", Program::shipdemo, typed(" z9999999999"), 3},
    };
}

}  // namespace readme_pictures
