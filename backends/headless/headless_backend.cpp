/*
 * Plays a prepared script of keys, pauses and arriving files against a virtual clock, and records
 * the pictures and tones a program produces. The builder calls append steps to one queue, and
 * poll_key takes them off the front in the same order. Time moves when a poll meets an idle step,
 * when a wait or sleep asks for it, or when refresh_due charges drawing time; logged frames and
 * tones are stamped with that clock.
 */
#include "backends/headless/headless_backend.h"

#include <algorithm>
#include <deque>
#include <optional>
#include <utility>

#include "console/display_pace.h"
#include "host/host_files.h"

namespace backends::headless {

namespace {

// Each poll that finds no key lets a little virtual time pass, so a program
// waiting for a key by polling still sees its clock move.
constexpr double empty_poll_seconds = 0.001;

// One step of the script: a key, a number of polls that find none, or a
// file brought in (found by a poll as no key).
struct ScriptStep {
    std::string key;
    int idle_polls = 0;
    std::optional<std::string> arrival;
};

}  // namespace

struct HeadlessBackend::State {
    std::deque<ScriptStep> script;
    double clock = 0;
    std::vector<ToneRecord> tones;
    int frames_presented = 0;
    console::Page last_picture;
    // Compared as an address and not read through; the picture itself is kept as a copy in
    // last_picture.
    const console::Page* last_source = nullptr;
    std::uint64_t last_generation = 0;
    console::DisplayPace pace;
    double drawing_seconds = 0;
    bool keeping_frames = false;
    std::vector<FrameRecord> frame_log;
    host::PosixFileSystem own_files;
    host::HostFileSystem* files = &own_files;
    std::optional<std::string> arrived;

    // An idle or arrival step at the front does not count as a key, so wait_for_input passes its
    // whole wait there.
    bool key_waiting() const {
        return !script.empty() && script.front().idle_polls == 0 && !script.front().arrival;
    }
};

HeadlessBackend::HeadlessBackend() : state_(std::make_unique<State>()) {}
HeadlessBackend::~HeadlessBackend() = default;

HeadlessBackend& HeadlessBackend::key(std::string_view key_string) {
    state_->script.push_back(ScriptStep{std::string(key_string), 0, std::nullopt});
    return *this;
}

HeadlessBackend& HeadlessBackend::keys(const std::vector<std::string>& key_strings) {
    for (const std::string& k : key_strings) key(k);
    return *this;
}

HeadlessBackend& HeadlessBackend::text(std::string_view characters) {
    for (char c : characters) key(std::string(1, c));
    return *this;
}

HeadlessBackend& HeadlessBackend::arrival(std::string_view host_path) {
    state_->script.push_back(ScriptStep{{}, 0, std::string(host_path)});
    return *this;
}

HeadlessBackend& HeadlessBackend::idle(int polls) {
    // A step with a count of 0 would be read as a key with an empty string, so idle(0) adds
    // nothing.
    if (polls > 0) state_->script.push_back(ScriptStep{{}, polls, std::nullopt});
    return *this;
}

bool HeadlessBackend::script_used_up() const { return state_->script.empty(); }

HeadlessBackend& HeadlessBackend::drawing_time(double seconds_per_check) {
    state_->drawing_seconds = seconds_per_check;
    return *this;
}

HeadlessBackend& HeadlessBackend::keep_frames() {
    state_->keeping_frames = true;
    return *this;
}

const std::vector<FrameRecord>& HeadlessBackend::frame_log() const { return state_->frame_log; }

const std::vector<ToneRecord>& HeadlessBackend::tones() const { return state_->tones; }
int HeadlessBackend::frames_presented() const { return state_->frames_presented; }
const console::Page& HeadlessBackend::last_presented() const { return state_->last_picture; }

void HeadlessBackend::use_files(host::HostFileSystem& files) { state_->files = &files; }

void HeadlessBackend::present(const console::Frame& frame) {
    State& s = *state_;
    ++s.frames_presented;
    if (!frame.picture) return;
    // The same address and generation mean the same picture: it was counted above but is neither
    // copied, logged nor reported to the pace again.
    if (frame.picture == s.last_source && frame.generation == s.last_generation) return;
    s.last_picture = *frame.picture;
    s.last_source = frame.picture;
    s.last_generation = frame.generation;
    s.pace.shown();
    if (s.keeping_frames) s.frame_log.push_back(FrameRecord{s.clock, frame.text_mode, *frame.picture});
}

bool HeadlessBackend::refresh_due() {
    State& s = *state_;
    s.clock += s.drawing_seconds;
    return s.pace.due(s.clock);
}

std::string HeadlessBackend::poll_key() {
    State& s = *state_;
    if (s.script.empty()) throw ScriptEnded{};
    ScriptStep& step = s.script.front();
    if (step.idle_polls > 0) {
        s.clock += empty_poll_seconds;
        // After idle(2) the first poll leaves 1, the second removes the step with the clock 0.002
        // further on, and the third reads the next step.
        if (--step.idle_polls == 0) s.script.pop_front();
        return {};
    }
    if (step.arrival) {
        // Replaces an earlier path that was not taken. Unlike an idle poll, this one leaves the
        // clock alone.
        s.arrived = std::move(step.arrival);
        s.script.pop_front();
        return {};
    }
    // Moved out before pop_front destroys the element that `step` refers to.
    std::string key = std::move(step.key);
    s.script.pop_front();
    s.arrived.reset();
    return key;
}

std::optional<std::string> HeadlessBackend::take_arrived_file() {
    // Empties the slot, so each arrival is handed over at most once.
    return std::exchange(state_->arrived, std::nullopt);
}

// A key next in the script has already arrived; otherwise the whole wait passes.
void HeadlessBackend::wait_for_input(double max_seconds) {
    if (!state_->key_waiting()) state_->clock += std::max(0.0, max_seconds);
}

double HeadlessBackend::now() { return state_->clock; }

// A time already past leaves the clock where it is, so sleeping never turns it back.
void HeadlessBackend::sleep_until(double t) { state_->clock = std::max(state_->clock, t); }

void HeadlessBackend::start_tone(double frequency, double seconds) {
    state_->tones.push_back(ToneRecord{frequency, seconds, state_->clock});
}

host::HostFileSystem& HeadlessBackend::files() { return *state_->files; }

}  // namespace backends::headless
