// spredit in a real window, with a log of what the window showed: every
// new picture handed to it, with the time it was on the window.
//
//   spredit_frames LOG_DIRECTORY
//       runs spredit in a window; when it ends, writes
//       LOG_DIRECTORY/frames.log, one line "N SECONDS text|graphics" for
//       each picture (N from 0, SECONDS on the program's own clock, taken
//       once the window has it), and LOG_DIRECTORY/frame-N.png, the picture
//       as the headless backend writes pictures.
//
// The pictures are kept in memory while the program runs, so the log costs
// the program next to no time between two of them.

#include <fstream>
#include <iomanip>
#include <iostream>
#include <string>
#include <vector>

#include "backends/headless/headless_backend.h"
#include "backends/sdl/sdl_backend.h"
#include "console/run.h"
#include "editor/editor.h"

namespace {

struct Shown {
    double seconds;
    bool text_mode;
    console::Page picture;
};

class LoggingBackend : public backends::sdl::SdlBackend {
public:
    explicit LoggingBackend(std::string directory) : SdlBackend("spredit"), directory_(std::move(directory)) {}

    void present(const console::Frame& frame) override {
        SdlBackend::present(frame);
        if (frame.picture == nullptr) return;
        if (!shown_.empty() && shown_.back().text_mode == frame.text_mode &&
            shown_.back().picture.pixels == frame.picture->pixels) {
            return;
        }
        shown_.push_back(Shown{now(), frame.text_mode, *frame.picture});
    }

    void shut_down() override {
        if (!written_) write_log();
        written_ = true;
        SdlBackend::shut_down();
    }

private:
    void write_log() {
        std::ofstream log(directory_ + "/frames.log");
        for (std::size_t i = 0; i < shown_.size(); ++i) {
            log << i << ' ' << std::fixed << std::setprecision(6) << shown_[i].seconds << ' '
                << (shown_[i].text_mode ? "text" : "graphics") << '\n';
            const std::string png = directory_ + "/frame-" + std::to_string(i) + ".png";
            if (!backends::headless::write_png(shown_[i].picture, png))
                std::cerr << "cannot write " << png << "\n";
        }
        if (!log) std::cerr << "cannot write " << directory_ << "/frames.log\n";
    }

    std::string directory_;
    std::vector<Shown> shown_;
    bool written_ = false;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: spredit_frames LOG_DIRECTORY\n";
        return 2;
    }
    LoggingBackend backend(argv[1]);
    return console::run_program(backend, editor::run_spredit);
}
