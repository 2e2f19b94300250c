// Any bytes, read as the text of a sprite link as the page hands it to the
// decoder: a link refused names its fault; a link taken holds a sprite the
// programs can have, and encoding it again gives the same text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "sprite/field.h"
#include "sprite/sprite_link.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view code(reinterpret_cast<const char*>(data), size);
    const sprite::LinkRead read = sprite::decode_link(code);
    if (read.fault != sprite::LinkFault::none) {
        if (!read.sprite.cells.empty() || *sprite::link_fault_message(read.fault) == '\0') std::abort();
        return 0;
    }
    const sprite::LinkedSprite& taken = read.sprite;
    if (taken.columns < 1 || taken.columns > sprite::field_columns || taken.rows < 1 ||
        taken.rows > sprite::field_rows || !sprite::is_link_name(taken.name)) {
        std::abort();
    }
    const sprite::LinkCode again = sprite::encode_link(taken);
    if (again.fault != sprite::LinkFault::none || again.code != code) std::abort();
    return 0;
}
