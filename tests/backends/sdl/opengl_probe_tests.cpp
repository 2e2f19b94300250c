#include "backends/sdl/opengl_probe.h"

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>

namespace console::sdl {
namespace {

// The probe's child answers and is gone: on a driver without OpenGL the
// answer is none, and no child is left behind.
TEST(OpenGlProbe, AnswersFromAChildThatIsGoneAfterwards) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    EXPECT_EQ(probe_opengl(), OpenGl::none);
    errno = 0;
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1);
    EXPECT_EQ(errno, ECHILD);
}

}  // namespace
}  // namespace console::sdl
