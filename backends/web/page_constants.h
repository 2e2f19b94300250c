#pragma once
// The console's fixed facts that the page's code needs as well: the screen's
// size and shape, the clock's ticks a second, the tone's loudness and ramp,
// the bits a key press is passed and answered with, the store's directory
// (and how the programs show it) and the name pattern of the host's
// temporary files. The page takes them once, at start, as a JSON object, and
// keeps no copies of its own.

#include <string>
#include <string_view>

namespace backends::web {

// Drive C:'s directory where the page's programs start, and which the page
// keeps in the browser.
constexpr std::string_view store_directory = "/home/web";

// web_key_down's answer.
enum KeyFlags { keep_from_browser = 1, toggles_fullscreen = 2 };
// web_key_down's modifiers, and whether the press is a held key's repeat.
enum ModifierBits { shift_bit = 1, ctrl_bit = 2, alt_bit = 4, meta_bit = 8, alt_graph_bit = 16, repeat_bit = 32 };

std::string page_constants_json();

}  // namespace backends::web
