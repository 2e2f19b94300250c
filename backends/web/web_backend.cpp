#include "backends/web/web_backend.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <optional>
#include <utility>
#include <vector>

#include "backends/web/frame_pixels.h"
#include "backends/web/page_calls.h"
#include "backends/web/page_constants.h"
#include "backends/web/web_files.h"
#include "backends/web/web_keys.h"
#include "console/cursor_blink.h"
#include "console/display_pace.h"
#include "console/idle_wait.h"
#include "console/keys.h"

// The page's side of the backend lives in backends/web/page/ (built as Module.page by web/page/page.js).
// clang-format off
EM_JS(void, page_show, (const std::uint8_t* rgba), { Module.page.show(rgba); });
EM_ASYNC_JS(void, page_wait, (double milliseconds, int until_key), {
    await Module.page.wait(milliseconds, until_key !== 0);
});
EM_ASYNC_JS(void, page_give_turn, (), { await Module.page.giveTurn(); });
EM_JS(void, page_set_waiting_for_key, (int waiting), { Module.page.setWaitingForKey(waiting !== 0); });
EM_JS(void, page_start_tone, (double frequency, double seconds), {
    Module.page.startTone(frequency, seconds);
});
EM_ASYNC_JS(int, page_store_keep, (const char* path, const char* also), {
    return await Module.page.keepInStore(UTF8ToString(path), UTF8ToString(also)) ? 1 : 0;
});
EM_ASYNC_JS(void, page_store_refresh, (), { await Module.page.refreshStore(); });
EM_JS(void, page_file_taken, (const char* path), { Module.page.fileTaken(UTF8ToString(path)); });
EM_JS(void, page_file_opened, (const char* path), { Module.page.fileOpened(UTF8ToString(path)); });
// clang-format on

namespace backends::web {
namespace {

constexpr double milliseconds_per_second = 1000.0;
// A program that runs this long without waiting still lets the page paint
// and take keys.
constexpr double longest_run_seconds = 0.010;

// Kept outside the backend because the page's exported calls have no backend to refer to. As a
// local static it is built at first use.
std::deque<std::string>& key_queue() {
    static std::deque<std::string> queue;
    return queue;
}

// The file the page brought in last, until the program takes it or reads a key.
std::optional<std::string>& arrived_file() {
    static std::optional<std::string> path;
    return path;
}

// Whether the file brought in last is yet to wake the program. It wakes a
// wait for a key once: a program that does not take it (spredit on its
// title screen, say) waits again, instead of finding it there at every
// wait until a key comes.
bool& arrival_news() {
    static bool news = false;
    return news;
}

// The file of a link the page was opened with: it stays past the keys that
// lead to the program's painting mode (the title's among them) until the
// program takes it, and wakes the program once, when it arrives.
struct LinkedFile {
    std::optional<std::string> path;
    bool news = false;
};

LinkedFile& linked_file() {
    static LinkedFile linked;
    return linked;
}

// Whether a wait for a key ends for a file, one brought in or a link's,
// that has not woken the program yet.
bool file_wakes() { return std::exchange(arrival_news(), false) || std::exchange(linked_file().news, false); }

double seconds_now() { return emscripten_get_now() / milliseconds_per_second; }

// Left unset (clearing it byte by byte held up the first picture): every
// present writes all of it first.
std::uint8_t* frame_buffer() {
    auto* bytes = static_cast<std::uint8_t*>(std::malloc(frame_bytes));
    if (bytes == nullptr) std::abort();
    return bytes;
}

}  // namespace

struct WebBackend::State {
    WebFileSystem files{StoreCalls{[](const std::string& path, const std::string& also) {
                                       return page_store_keep(path.c_str(), also.c_str()) != 0;
                                   },
                                   [] { page_store_refresh(); },
                                   [](const std::string& path) { page_file_opened(path.c_str()); }}};
    const std::unique_ptr<std::uint8_t, decltype(&std::free)> rgba{frame_buffer(), &std::free};
    console::Frame frame;
    std::uint64_t shown_generation = 0;
    bool shown_once = false;
    bool shown_text_mode = false;
    console::TextCursor shown_cursor;
    bool shown_lit = false;
    double start = seconds_now();
    double last_turn = start;
    console::DisplayPace pace;

    double now() const { return seconds_now() - start; }
    bool cursor_lit() const { return console::cursor_lit_at(now()); }
    double next_blink() const { return console::next_blink_after(now()); }

    // The blink phase counts only while the cursor blinks: in a picture without one, a change of
    // phase alone causes no redraw.
    bool unchanged(bool lit) const {
        return shown_once && frame.generation == shown_generation && frame.text_mode == shown_text_mode &&
               frame.cursor == shown_cursor && (!cursor_blinks(frame) || lit == shown_lit);
    }

    void show() {
        const bool lit = cursor_lit();
        // With no picture yet, the page keeps what it shows and nothing is recorded as shown.
        if (frame.picture == nullptr || unchanged(lit)) return;
        frame_to_rgba(frame, lit, rgba.get());
        page_show(rgba.get());
        shown_once = true;
        shown_generation = frame.generation;
        shown_text_mode = frame.text_mode;
        shown_cursor = frame.cursor;
        shown_lit = lit;
    }

    void wait(double seconds, bool until_key) {
        page_wait(std::max(0.0, seconds * milliseconds_per_second), until_key ? 1 : 0);
        // A wait is itself a turn for the browser, so the count towards the next forced one starts
        // again here.
        last_turn = now();
    }

    // Sleeps until the deadline, waking for the cursor's blink (and for a
    // key when asked).
    void wait_until(double deadline, bool until_key) {
        for (;;) {
            if (until_key && (!key_queue().empty() || file_wakes())) return;
            const double left = deadline - now();
            if (left <= 0) return;
            const double wake = std::min(left, console::idle_wait_seconds(frame, now()));
            wait(wake, until_key);
            show();
        }
    }

    void give_turn_when_due() {
        // For a program that presents every 4 ms, calls at 4 and 8 ms return here and the one at
        // 12 ms gives the turn.
        if (now() - last_turn < longest_run_seconds) return;
        page_give_turn();
        last_turn = now();
    }
};

WebBackend::WebBackend() : state_(std::make_unique<State>()) {}

WebBackend::~WebBackend() = default;

void WebBackend::present(const console::Frame& frame) {
    state_->pace.presented(state_->frame, frame);
    state_->frame = frame;
    state_->show();
    state_->give_turn_when_due();
}

bool WebBackend::refresh_due() { return state_->pace.due(now()); }

std::string WebBackend::poll_key() {
    state_->give_turn_when_due();
    std::deque<std::string>& queue = key_queue();
    if (queue.empty()) return "";
    std::string key = std::move(queue.front());
    queue.pop_front();
    arrived_file().reset();
    arrival_news() = false;
    page_set_waiting_for_key(0);
    return key;
}

std::optional<std::string> WebBackend::take_arrived_file() {
    std::optional<std::string> path = std::exchange(arrived_file(), std::nullopt);
    arrival_news() = false;
    if (!path) path = std::exchange(linked_file().path, std::nullopt);
    if (path) page_file_taken(path->c_str());
    return path;
}

void WebBackend::wait_for_input(double max_seconds) {
    if (key_queue().empty() && !arrival_news() && !linked_file().news) page_set_waiting_for_key(1);
    state_->wait_until(now() + max_seconds, true);
}

double WebBackend::now() { return state_->now(); }

void WebBackend::sleep_until(double t) {
    page_set_waiting_for_key(0);
    // Keys pressed during this sleep do not end it; they stay in the queue for a later poll.
    state_->wait_until(t, false);
}

void WebBackend::start_tone(double frequency, double seconds) { page_start_tone(frequency, seconds); }

host::HostFileSystem& WebBackend::files() { return state_->files; }

}  // namespace backends::web

// Called by the page for every keydown; returns KeyFlags for the page.
int web_key_down(const char* code, const char* key, int modifiers) {
    using namespace backends::web;
    KeyPress press;
    press.code = code;
    press.key = key;
    press.shift = (modifiers & shift_bit) != 0;
    press.ctrl = (modifiers & ctrl_bit) != 0;
    press.alt = (modifiers & alt_bit) != 0;
    press.meta = (modifiers & meta_bit) != 0;
    press.alt_graph = (modifiers & alt_graph_bit) != 0;
    KeyOutcome outcome = translate_key(press);
    // A held key's repeats wait only so far, as in the window.
    const bool queued = console::keys::queues_key((modifiers & repeat_bit) != 0, key_queue().size());
    if (!outcome.key_string.empty() && queued) key_queue().push_back(std::move(outcome.key_string));
    return (outcome.keep_from_browser ? keep_from_browser : 0) |
           (outcome.toggles_fullscreen ? toggles_fullscreen : 0);
}

// Called by the page when it has put a file into the store from outside.
void web_file_arrived(const char* path) {
    backends::web::arrived_file() = std::string(path);
    backends::web::arrival_news() = true;
}

// Called by the page when it has put the file of the link it was opened with into the store.
void web_link_arrived(const char* path) { backends::web::linked_file() = {std::string(path), true}; }

// Read by the page once, before the program starts.
const char* web_page_constants() {
    static const std::string json = backends::web::page_constants_json();
    return json.c_str();
}
