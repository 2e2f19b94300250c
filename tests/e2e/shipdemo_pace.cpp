// Measures the demo in a real window: passes per second and CPU time while
// it animates. Not a test; run it by hand with shipdemo_pace.sh.
//
//   shipdemo_pace SECONDS [moving]
//       in a directory holding SHIP.SPT: starts the demo (the space bar is
//       sent for the user), lets it animate for SECONDS, sends Esc and prints
//       "passes_per_second P cpu_percent C". With "moving" the ship steps
//       right and left in turn, so that every pass shows a new picture.

#include <sys/resource.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "backends/sdl/sdl_backend.h"
#include "console/keys.h"
#include "console/run.h"
#include "demo/demo_loop.h"

namespace {

double cpu_seconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// Counts page flips (one each pass) between the first one and the end.
class PaceBackend : public backends::sdl::SdlBackend {
public:
    PaceBackend(double seconds, bool moving) : SdlBackend("shipdemo"), seconds_(seconds), moving_(moving) {}

    void present(const console::Frame& frame) override {
        if (!frame.text_mode && frame.picture != last_picture_) {
            if (flips_++ == 0) {
                started_ = now();
                cpu_at_start_ = cpu_seconds();
            }
            last_picture_ = frame.picture;
        }
        SdlBackend::present(frame);
    }

    std::string poll_key() override {
        if (!space_sent_) {
            space_sent_ = true;
            return console::keys::space;
        }
        if (flips_ > 0 && now() - started_ >= seconds_) {
            report();
            return console::keys::escape;
        }
        if (moving_) return (step_ = !step_) ? "6" : "4";
        return SdlBackend::poll_key();
    }

private:
    void report() {
        const double elapsed = now() - started_;
        std::printf("passes_per_second %.2f cpu_percent %.2f\n", static_cast<double>(flips_ - 1) / elapsed,
                    100 * (cpu_seconds() - cpu_at_start_) / elapsed);
        std::fflush(stdout);
    }

    double seconds_;
    bool moving_;
    bool step_ = false;
    bool space_sent_ = false;
    const console::Page* last_picture_ = nullptr;
    long flips_ = 0;
    double started_ = 0;
    double cpu_at_start_ = 0;
};

}  // namespace

int main(int argc, char** argv) {
    const double seconds = argc > 1 ? std::atof(argv[1]) : 10;
    const bool moving = argc > 2 && std::string(argv[2]) == "moving";
    PaceBackend backend(seconds, moving);
    return console::run_program(backend, demo::run_shipdemo);
}
