#pragma once
// Sprites of the page's store as the codes of links and back
// (sprite/sprite_link.h holds the code): an SPT file and its store name
// become the text after "#" of a link, and a link's text the SPT file the
// editor's save writes of the same cells, under the same name. Refusals
// speak the page's words.

#include <cstddef>
#include <string>
#include <string_view>

#include "web/refusal.h"

namespace web {

// The code of a link to the SPT file named file_name with these bytes.
// Throws Refusal for a file that is no sprite of the field, or whose name
// the editor cannot type.
std::string link_of_file(const std::string& file_name, std::string_view spt_bytes);

struct LinkedFile {
    std::string name;  // the store's name: "SHIP.SPT"
    std::string spt;   // the file's bytes
};

// Throws Refusal with the reason the link is broken.
LinkedFile file_of_link(std::string_view code);

}  // namespace web
