#include "backends/web/page_constants.h"

#include <cstdio>

#include "console/tone.h"
#include "machine/geometry.h"

namespace backends::web {

// %.17g: enough digits that the page reads back the very same doubles.
std::string page_constants_json() {
    char json[512];
    std::snprintf(json, sizeof json,
                  "{\"screenWidth\":%d,\"screenHeight\":%d,\"ticksPerSecond\":%.17g,\"toneVolume\":%.17g,"
                  "\"toneRampSeconds\":%.17g,\"keepFromBrowser\":%d,\"togglesFullscreen\":%d,"
                  "\"shift\":%d,\"ctrl\":%d,\"alt\":%d,\"meta\":%d,\"altGraph\":%d}",
                  machine::screen_width, machine::screen_height, machine::ticks_per_second, console::tone_volume,
                  console::tone_ramp_seconds, keep_from_browser, toggles_fullscreen, shift_bit, ctrl_bit, alt_bit,
                  meta_bit, alt_graph_bit);
    return json;
}

}  // namespace backends::web
