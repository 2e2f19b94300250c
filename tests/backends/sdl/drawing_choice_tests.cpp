/*
 * Checks how the backend decides between OpenGL and drawing on the processor. The decision itself
 * is tested on plain facts, and the helpers on a made-up device directory, driver names and
 * renderer names, so no test here opens a window or needs a graphics processor.
 */
#include "backends/sdl/drawing_choice.h"

#include <gtest/gtest.h>

#include "backends/sdl/software_opengl.h"
#include "tests/support/temporary_directory.h"

namespace backends::sdl {
namespace {

// The facts are, in order, the renderer named, whether the driver shows nothing, and whether there
// is a render node.
struct ChoiceCase {
    const char* name;
    DrawingFacts facts;
    Drawing drawing;
};

TEST(DrawingChoice, OpenGlOnlyWhereAGraphicsProcessorCanBeThereOrIsNamed) {
    const ChoiceCase cases[] = {
        {"no render node: no graphics processor", {"", false, false}, Drawing::processor},
        {"a render node", {"", false, true}, Drawing::opengl},
        {"a driver that shows nothing", {"", true, true}, Drawing::processor},
        {"software named", {"software", false, true}, Drawing::processor},
        {"software named in capitals", {"SOFTWARE", false, false}, Drawing::processor},
        {"OpenGL named, no render node", {"opengl", false, false}, Drawing::named_opengl},
        {"OpenGL ES named", {"opengles2", false, true}, Drawing::named_opengl},
        {"another renderer named", {"vulkan", false, true}, Drawing::named_other},
        {"a named renderer wins over a driver that shows nothing", {"opengl", true, false}, Drawing::named_opengl},
    };
    // The trace puts the case's name into a failure, and the loop goes on to the remaining cases.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(choose_drawing(c.facts), c.drawing);
    }
    EXPECT_TRUE(opens_opengl_window(Drawing::opengl));
    EXPECT_TRUE(opens_opengl_window(Drawing::named_opengl));
    EXPECT_FALSE(opens_opengl_window(Drawing::processor));
    // Another renderer is respected as named, but it gets no OpenGL window.
    EXPECT_FALSE(opens_opengl_window(Drawing::named_other));
}

TEST(DrawingChoice, RenderNodeIsARenderDeviceNotACardOrAMissingDirectory) {
    TemporaryDirectory dri;
    EXPECT_FALSE(has_render_node(dri.path().c_str()));
    dri.write("card0", "");
    EXPECT_FALSE(has_render_node(dri.path().c_str())) << "a display controller alone draws nothing";
    // card0 stays in place, so the answer must change through the added render node alone.
    dri.write("renderD128", "");
    EXPECT_TRUE(has_render_node(dri.path().c_str()));
    // A directory that does not exist counts as having no render node.
    EXPECT_FALSE(has_render_node((dri.path() / "missing").c_str()));
}

TEST(DrawingChoice, ShowsNothingOnlyForTheDriversWithoutAScreen) {
    EXPECT_TRUE(shows_nothing("offscreen"));
    EXPECT_TRUE(shows_nothing("dummy"));
    EXPECT_FALSE(shows_nothing("x11"));
    EXPECT_FALSE(shows_nothing("wayland"));
    // A null driver name is allowed and does not count as a driver without a screen.
    EXPECT_FALSE(shows_nothing(nullptr));
}

struct RendererNameCase {
    const char* name;
    bool software;
};

// The rasterizer's name may stand inside a layer's brackets and in capitals. Neither "LLVM" nor a
// layer's name is enough: a hardware driver also mentions LLVM, and virgl appears here with both
// answers.
TEST(SoftwareOpenGl, NamesEveryRasterizerOnTheProcessorAlsoBehindALayer) {
    const RendererNameCase cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"SWR (LLVM 6.0, 256 bits)", true},
        {"Software Rasterizer", true},
        {"zink (llvmpipe (LLVM 15.0.6, 256 bits))", true},
        {"virgl (LLVMPIPE (LLVM 15.0.6, 256 bits))", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (Mesa Intel(R) UHD Graphics 620)", false},
        {"", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(names_software_rasterizer(c.name), c.software);
    }
}

}  // namespace
}  // namespace backends::sdl
