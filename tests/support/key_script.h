#pragma once
// Key scripts for the headless backend, written in the order the keys are
// pressed:
//
//   KeyScript keys;
//   keys.press(console::keys::f3).type("SHIP").press(console::keys::enter);
//   backend.keys(keys.list());
//
// An area's own vocabulary (a cursor to move, a cell to paint) derives from
// KeyPresses<itself>, so that press and type chain with its own steps.

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/keys.h"

namespace test_support {

template <class Script>
class KeyPresses {
public:
    // The key, times times in a row.
    Script& press(const std::string& key, int times = 1) {
        for (int i = 0; i < times; ++i) keys_.push_back(key);
        return self();
    }
    // One key a character.
    Script& type(std::string_view characters) {
        for (char c : characters) keys_.emplace_back(1, c);
        return self();
    }
    // The keys of another script after these.
    Script& then(const std::vector<std::string>& keys) {
        keys_.insert(keys_.end(), keys.begin(), keys.end());
        return self();
    }
    const std::vector<std::string>& list() const { return keys_; }

protected:
    KeyPresses() = default;
    explicit KeyPresses(std::vector<std::string> keys) : keys_(std::move(keys)) {}

private:
    Script& self() { return static_cast<Script&>(*this); }
    std::vector<std::string> keys_;
};

class KeyScript : public KeyPresses<KeyScript> {
public:
    KeyScript() = default;
    KeyScript(std::initializer_list<std::string> keys) : KeyPresses(keys) {}
    KeyScript(std::vector<std::string> keys) : KeyPresses(std::move(keys)) {}  // implicit: a list is a script
};

// One script after another.
inline KeyScript operator+(KeyScript first, const KeyScript& second) {
    first.then(second.list());
    return first;
}

// The key pressed times times, e.g. held down for that many passes of a loop.
inline KeyScript repeated(const std::string& key, int times) { return KeyScript().press(key, times); }

// The characters of a name, then Enter to accept it.
inline KeyScript typed_and_entered(std::string_view name) {
    return KeyScript().type(name).press(console::keys::enter);
}

}  // namespace test_support
