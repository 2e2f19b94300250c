/*
 * Gives the console its display, keyboard, clock, sound and files through one object. The times of
 * now and sleep_until are seconds on the same clock, while wait_for_input takes a duration.
 */
#pragma once
// The backend of a real window: SDL2 video, audio and events.

#include <memory>
#include <string>

#include "backends/sdl/window_icon.h"
#include "console/backend.h"

namespace backends::sdl {

class SdlBackend : public console::Backend {
public:
    explicit SdlBackend(const std::string& window_title, const WindowIcon& icon = {});
    ~SdlBackend() override;

    void present(const console::Frame& frame) override;
    bool refresh_due() override;
    std::string poll_key() override;
    void wait_for_input(double max_seconds) override;
    double now() override;
    void sleep_until(double t) override;
    void start_tone(double frequency, double seconds) override;
    void shut_down() override;
    host::HostFileSystem& files() override;

private:
    // Only declared here, so the destructor must be defined where State is complete.
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace backends::sdl
