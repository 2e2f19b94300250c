// render_icon SPRITE.SPT SIZE OUT.png: the sprite as a square icon of SIZE x
// SIZE pixels, centred on a transparent ground, drawn with sptconv's reader
// and PNG writer. A whole number of pixels a cell where that fills at least
// two pixels a cell; smaller icons sample the cells to fit.

#include <algorithm>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/sptconv/conversion_error.h"
#include "tools/sptconv/host_file.h"
#include "tools/sptconv/png_encode.h"
#include "tools/sptconv/sprite_files.h"

namespace {

sptconv::CellPicture icon_of(const sptconv::CellPicture& sprite, int size) {
    const int longer = std::max(sprite.width, sprite.height);
    const int whole = size / longer;
    // Pixels a cell, as a fraction numerator / longer.
    const int numerator = whole >= 2 ? whole * longer : size;
    const int drawn_width = sprite.width * numerator / longer;
    const int drawn_height = sprite.height * numerator / longer;
    const int left = (size - drawn_width) / 2;
    const int top = (size - drawn_height) / 2;
    sptconv::CellPicture icon(size, size);
    for (int y = 0; y < drawn_height; ++y) {
        for (int x = 0; x < drawn_width; ++x) {
            icon.at(left + x, top + y) = sprite.at(x * longer / numerator, y * longer / numerator);
        }
    }
    return icon;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::cerr << "usage: render_icon SPRITE.SPT SIZE OUT.png\n";
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 1 || size > 1024) {
        std::cerr << "render_icon: SIZE must be 1 to 1024\n";
        return 2;
    }
    try {
        const sptconv::CellPicture sprite = sptconv::read_sprite_file(argv[1]);
        sptconv::write_output_file(argv[3], sptconv::encode_png(icon_of(sprite, size), 1));
    } catch (const sptconv::ConversionError& error) {
        std::cerr << "render_icon: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
