// render_icon SPRITE.SPT SIZE OUT.png: the sprite as a square icon of SIZE x
// SIZE pixels, centred on a transparent ground, drawn with sptconv's reader
// and PNG writer. A whole number of pixels a cell where that fills at least
// two pixels a cell; smaller icons sample the cells to fit.
// render_icon SPRITE.SPT SIZE OUT.cpp NAME: the same icon as C++ source, the
// window icon `const backends::sdl::WindowIcon NAME` in ARGB pixels.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <string>

#include "machine/geometry.h"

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

// Colour 0 is the transparent ground.
std::uint32_t argb_of(std::uint8_t colour) {
    return colour == 0 ? 0 : 0xFF000000u | machine::ega_palette[colour % machine::colour_count];
}

bool write_window_icon(const char* path, const std::string& name, const sptconv::CellPicture& icon) {
    std::ofstream out(path);
    out << "// Rendered by render_icon from the program's sprite at build time.\n"
        << "#include \"backends/sdl/window_icon.h\"\n\nnamespace {\n"
        << "constexpr std::uint32_t pixels[] = {\n";
    char word[16];
    for (std::size_t i = 0; i < icon.cells.size(); ++i) {
        std::snprintf(word, sizeof word, "0x%08X,", static_cast<unsigned>(argb_of(icon.cells[i])));
        out << word << ((i + 1) % 8 == 0 ? "\n" : " ");
    }
    out << "};\n}  // namespace\n\nextern const backends::sdl::WindowIcon " << name << ";\n"
        << "const backends::sdl::WindowIcon " << name << " = {" << icon.width << ", pixels};\n";
    return static_cast<bool>(out);
}

bool ends_with(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

int main(int argc, char** argv) {
    const bool source = argc == 5 && ends_with(argv[3], ".cpp");
    if (argc != 4 && !source) {
        std::cerr << "usage: render_icon SPRITE.SPT SIZE OUT.png\n"
                     "       render_icon SPRITE.SPT SIZE OUT.cpp NAME\n";
        return 2;
    }
    const int size = std::atoi(argv[2]);
    if (size < 1 || size > 1024) {
        std::cerr << "render_icon: SIZE must be 1 to 1024\n";
        return 2;
    }
    try {
        const sptconv::CellPicture sprite = sptconv::read_sprite_file(argv[1]);
        const sptconv::CellPicture icon = icon_of(sprite, size);
        if (source) {
            if (!write_window_icon(argv[3], argv[4], icon)) {
                std::cerr << "render_icon: cannot write " << argv[3] << '\n';
                return 1;
            }
        } else {
            sptconv::write_output_file(argv[3], sptconv::encode_png(icon, 1));
        }
    } catch (const sptconv::ConversionError& error) {
        std::cerr << "render_icon: " << error.what() << '\n';
        return 1;
    }
    return 0;
}
