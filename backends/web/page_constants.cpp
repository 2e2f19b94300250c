/*
 * Builds the JSON object of constants in two parts: snprintf formats the numbers into a fixed
 * buffer, then the strings are appended, each quoted by json_string. The first part leaves the
 * object open and the last append closes it, so a new field must go before that brace.
 */
#include "backends/web/page_constants.h"

#include <cstdio>
#include <string_view>

#include "console/dos_paths.h"
#include "console/tone.h"
#include "host/safe_replace.h"
#include "machine/cp437.h"
#include "machine/geometry.h"

namespace backends::web {
namespace {

// A JSON string of UTF-8 text: quotes and backslashes escaped.
std::string json_string(std::string_view text) {
    // Working byte by byte is sound for UTF-8, since no byte of a multibyte character equals a
    // quote or a backslash. A text A\B comes out as "A\\B", quotes included.
    std::string quoted = "\"";
    for (char c : text) {
        if (c == '"' || c == '\\') quoted += '\\';
        quoted += c;
    }
    return quoted + "\"";
}

}  // namespace

// %.17g: enough digits that the page reads back the very same doubles.
std::string page_constants_json() {
    // The arguments must keep the order and types of the format's fields. snprintf cuts off at 511
    // characters, which would break the JSON, so added fields need room here.
    char numbers[512];
    std::snprintf(numbers, sizeof numbers,
                  "{\"screenWidth\":%d,\"screenHeight\":%d,\"aspectWidth\":%d,\"aspectHeight\":%d,"
                  "\"ticksPerSecond\":%.17g,\"toneVolume\":%.17g,"
                  "\"toneRampSeconds\":%.17g,\"keepFromBrowser\":%d,\"togglesFullscreen\":%d,"
                  "\"shift\":%d,\"ctrl\":%d,\"alt\":%d,\"meta\":%d,\"altGraph\":%d,\"repeat\":%d",
                  machine::screen_width, machine::screen_height, machine::display_aspect_width,
                  machine::display_aspect_height, machine::ticks_per_second, console::tone_volume,
                  console::tone_ramp_seconds, keep_from_browser, toggles_fullscreen, shift_bit, ctrl_bit, alt_bit,
                  meta_bit, alt_graph_bit, repeat_bit);
    const std::string store(store_directory);
    return std::string(numbers) + ",\"storeDirectory\":" + json_string(store) +
           ",\"storeForUser\":" + json_string(machine::cp437_to_utf8(console::dos_directory_name(store))) +
           ",\"temporaryPrefix\":" + json_string(host::temporary_prefix) +
           ",\"temporarySuffix\":" + json_string(host::temporary_suffix) + "}";
}

}  // namespace backends::web
