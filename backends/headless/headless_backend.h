#pragma once
// A backend without a window: keys come from a script, the clock is virtual
// and advances instantly, every presented frame can be read back or written
// as a PNG. When the script is used up, the next poll for a key ends the run
// (throws ScriptEnded), so a test can never hang.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "console/backend.h"
#include "console/program_end.h"

namespace backends::headless {

struct ScriptEnded : console::ProgramEnd {};

struct ToneRecord {
    double frequency;
    double seconds;
    double started_at;
};

// A picture the screen showed, and when.
struct FrameRecord {
    double shown_at;
    bool text_mode;
    console::Page picture;
};

class HeadlessBackend : public console::Backend {
public:
    HeadlessBackend();
    ~HeadlessBackend() override;

    // Script: keys in order; idle(n) makes the next n polls find no key.
    HeadlessBackend& key(std::string_view key_string);
    HeadlessBackend& keys(const std::vector<std::string>& key_strings);
    HeadlessBackend& text(std::string_view characters);  // one key per byte
    HeadlessBackend& idle(int polls);
    // A file brought in from outside at this point of the script (host path):
    // the poll there finds no key, and the file is taken or, at the next key
    // read, dropped.
    HeadlessBackend& arrival(std::string_view host_path);
    bool script_used_up() const;

    // The clock stands still between waits unless this is set: then each
    // time the console asks whether a refresh is due, this much virtual
    // time passes, as on a machine where drawing takes its time.
    HeadlessBackend& drawing_time(double seconds_per_check);
    // From now on every new picture shown goes into the frame log.
    HeadlessBackend& keep_frames();
    const std::vector<FrameRecord>& frame_log() const;

    // What happened
    const std::vector<ToneRecord>& tones() const;
    int frames_presented() const;
    const console::Page& last_presented() const;  // the picture last shown

    // Replace the host file system (fault injection); not owned.
    void use_files(host::HostFileSystem& files);

    // Backend
    void present(const console::Frame& frame) override;
    bool refresh_due() override;
    std::string poll_key() override;
    void wait_for_input(double max_seconds) override;
    double now() override;
    void sleep_until(double t) override;
    void start_tone(double frequency, double seconds) override;
    host::HostFileSystem& files() override;
    std::optional<std::string> take_arrived_file() override;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Writes a picture as an RGB PNG in the EGA colours; false on failure.
bool write_png(const console::Page& picture, const std::string& path);

}  // namespace backends::headless
