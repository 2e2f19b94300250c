#pragma once
// What a console backend offers: a place to show the picture, a queue of key
// strings, a monotonic clock, a tone output and the host's file system.
// The SDL backend talks to a real window; the headless backend is scripted.

#include <cstdint>
#include <optional>
#include <string>

#include "console/page.h"
#include "console/text_cursor.h"

namespace host {
class HostFileSystem;
}

namespace console {

// The picture the screen shows now.
struct Frame {
    const Page* picture = nullptr;  // visible page, or the rendered text screen
    std::uint64_t generation = 0;   // changes whenever the picture changes
    bool text_mode = true;
    TextCursor cursor;  // only drawn in text mode
};

class Backend {
public:
    virtual ~Backend() = default;

    // Shows the frame; cheap when the generation has not changed.
    virtual void present(const Frame& frame) = 0;
    // Between waits, with the picture changed since it was last presented:
    // whether the display's next refresh has come, so that the console
    // presents what the screen holds now. Asked every few changes to the
    // picture: must be cheap.
    virtual bool refresh_due() = 0;
    // Next queued key string, "" when none is waiting. May throw ProgramEnd
    // (the user closed the window).
    virtual std::string poll_key() = 0;
    // Sleeps on the input queue for at most the given time.
    virtual void wait_for_input(double max_seconds) = 0;
    // Monotonic seconds.
    virtual double now() = 0;
    // Waits until now() >= t; keys arriving meanwhile are queued, never lost.
    virtual void sleep_until(double t) = 0;
    // Starts a square wave; returns at once. The console waits for its end.
    virtual void start_tone(double frequency, double seconds) = 0;
    // Gives the display back to the host (window closed, mode restored).
    virtual void shut_down() {}
    // The host path of a file the user has just put into the host's files
    // from outside the program (a web page's Open… or a drop), once. One
    // that is not taken before the next key is read is dropped: the program
    // was busy elsewhere.
    virtual std::optional<std::string> take_arrived_file() { return std::nullopt; }

    virtual host::HostFileSystem& files() = 0;
};

}  // namespace console
