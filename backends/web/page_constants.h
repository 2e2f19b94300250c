#pragma once
// The console's fixed facts that the page's code needs as well: the screen's
// size, the clock's ticks a second, the tone's loudness and ramp, and the
// bits a key press is passed and answered with. The page takes them once,
// at start, as a JSON object, and keeps no copies of its own.

#include <string>

namespace backends::web {

// web_key_down's answer.
enum KeyFlags { keep_from_browser = 1, toggles_fullscreen = 2 };
// web_key_down's modifiers.
enum ModifierBits { shift_bit = 1, ctrl_bit = 2, alt_bit = 4, meta_bit = 8, alt_graph_bit = 16 };

std::string page_constants_json();

}  // namespace backends::web
