/*
 * Carries a sprite between an SPT file and a link's code, with sprite::LinkedSprite as the form in
 * between. One way, the file's cells and its name without extension are gathered and encoded; the
 * other way, the code is decoded and its cells are written through a byte sink. A fault in either
 * direction is thrown as a Refusal, so a returned value is complete.
 */
#include "web/sprite_links.h"

#include "editor/dialog_layout.h"
#include "sprite/byte_records.h"
#include "sprite/extent.h"
#include "sprite/sprite_link.h"
#include "sprite/spt_file.h"
#include "tools/sptconv/spt_cells.h"
#include "web/store_name.h"

namespace web {
namespace {

static_assert(sprite::longest_link_name == editor::name_field_length, "a link names its sprite as the editor can");

const std::string spt_extension = ".SPT";

// A name from store_name that isn't empty ends in ".SPT", so the subtraction can't wrap:
// "ship.spt" becomes "SHIP.SPT", then "SHIP".
std::string link_name(const std::string& file_name) {
    const StoreName named = store_name(file_name);
    if (named.name.empty()) throw Refusal(named.refusal, false);
    return named.name.substr(0, named.name.size() - spt_extension.size());
}

sprite::LinkedSprite linked_sprite(const std::string& file_name, std::string_view spt_bytes) {
    const sptconv::CellPicture cells = as_refusal(file_name, [&] { return sptconv::cells_from_spt(spt_bytes); });
    sprite::LinkedSprite linked{link_name(file_name), cells.width, cells.height, {}};
    linked.cells.reserve(cells.cells.size());
    // Cells go in column by column, the order file_of_link reads: with 3 rows, column 2, row 1 is
    // at index 2 * 3 + 1 = 7.
    for (int column = 0; column < cells.width; ++column) {
        for (int row = 0; row < cells.height; ++row) linked.cells.push_back(cells.at(column, row));
    }
    return linked;
}

}  // namespace

std::string link_of_file(const std::string& file_name, std::string_view spt_bytes) {
    const sprite::LinkCode link = sprite::encode_link(linked_sprite(file_name, spt_bytes));
    if (link.fault != sprite::LinkFault::none) throw Refusal(file_name + ": no link can hold this sprite.", false);
    return link.code;
}

LinkedFile file_of_link(std::string_view code) {
    const sprite::LinkRead read = sprite::decode_link(code);
    if (read.fault != sprite::LinkFault::none) throw Refusal(sprite::link_fault_message(read.fault), false);
    const sprite::LinkedSprite& linked = read.sprite;
    sprite::ByteRecordSink sink;
    const sprite::Extent whole{0, 0, linked.columns - 1, linked.rows - 1};
    sprite::write_spt(sink, whole, [&linked](int column, int row) {
        return linked.cells[static_cast<std::size_t>(column) * linked.rows + row];
    });
    return {linked.name + spt_extension, sink.bytes()};
}

}  // namespace web
