#pragma once
// The backend of a web page: the picture goes to a canvas, keys come from
// keydown, tones from Web Audio, files from the page's persistent store.
// The program stays a blocking loop (built with ASYNCIFY): every wait here
// gives the browser its turn until a key, a blink or the wait's end.

#include <memory>
#include <optional>
#include <string>

#include "console/backend.h"

namespace backends::web {

class WebBackend : public console::Backend {
public:
    WebBackend();
    ~WebBackend() override;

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

}  // namespace backends::web
