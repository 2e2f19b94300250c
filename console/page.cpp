/*
 * Draws on a page of colour bytes and copies rectangles from it and back, clipped to its edges.
 * Horizontal runs go through fill_row, which clips a whole run at once. Lines, box sides, blocks
 * and partly visible glyphs test each pixel with Page::contains, because Page::at checks nothing.
 */
#include "console/page.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

#include "console/font.h"
#include "machine/colour.h"

namespace console {

namespace {

// A horizontal run of pixels, clipped to the page.
void fill_row(Page& page, int y, int x1, int x2, std::uint8_t colour) {
    if (y < 0 || y >= machine::screen_height) return;
    x1 = std::max(x1, 0);
    x2 = std::min(x2, machine::screen_width - 1);
    if (x1 > x2) return;
    std::uint8_t* row = &page.at(0, y);
    // x2 belongs to the run but std::fill stops before its end, hence the + 1: x1 = 3 and x2 = 5
    // write three bytes.
    std::fill(row + x1, row + x2 + 1, colour);
}

}  // namespace

void fill_page(Page& page, int colour) { page.pixels.fill(machine::colour_bits(colour)); }

void set_pixel(Page& page, int x, int y, int colour) {
    if (Page::contains(x, y)) page.at(x, y) = machine::colour_bits(colour);
}

int read_pixel(const Page& page, int x, int y) { return Page::contains(x, y) ? page.at(x, y) : 0; }

void draw_line(Page& page, int x1, int y1, int x2, int y2, int colour) {
    // Always walk from the same end so that a line and its reverse cover the
    // same pixels.
    if (x1 > x2 || (x1 == x2 && y1 > y2)) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    const int dx = x2 - x1;
    // dy is kept negative so that one error term weighs both axes: a step in x adds dy, a step in
    // y adds dx. From (0, 0) to (3, 1), dx = 3, dy = -1 and error starts at 2; the pixels are (0,
    // 0), (1, 0), (2, 1) and (3, 1).
    const int dy = -std::abs(y2 - y1);
    const int step_y = y1 < y2 ? 1 : -1;
    int error = dx + dy;
    const std::uint8_t bits = machine::colour_bits(colour);
    for (;;) {
        if (Page::contains(x1, y1)) page.at(x1, y1) = bits;
        if (x1 == x2 && y1 == y2) return;
        // Taken once per round, so the x step's change to error cannot sway the y test and a round
        // can move diagonally.
        const int doubled = 2 * error;
        if (doubled >= dy) {
            error += dy;
            ++x1;
        }
        if (doubled <= dx) {
            error += dx;
            y1 += step_y;
        }
    }
}

void draw_box(Page& page, int x1, int y1, int x2, int y2, int colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const std::uint8_t bits = machine::colour_bits(colour);
    fill_row(page, y1, x1, x2, bits);
    fill_row(page, y2, x1, x2, bits);
    for (int y = std::max(y1, 0); y <= std::min(y2, machine::screen_height - 1); ++y) {
        if (Page::contains(x1, y)) page.at(x1, y) = bits;
        if (Page::contains(x2, y)) page.at(x2, y) = bits;
    }
}

void draw_filled_box(Page& page, int x1, int y1, int x2, int y2, int colour) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const std::uint8_t bits = machine::colour_bits(colour);
    for (int y = std::max(y1, 0); y <= std::min(y2, machine::screen_height - 1); ++y) {
        fill_row(page, y, x1, x2, bits);
    }
}

void copy_block(const Page& page, int x1, int y1, int x2, int y2, Block& block) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    // Both corners belong to the block: (5, 5) to (7, 6) gives 3 x 2 = 6 bytes. Points off the
    // page are stored as 0, and put_block writes those zeros like any other colour.
    block.width = x2 - x1 + 1;
    block.height = y2 - y1 + 1;
    block.pixels.resize(static_cast<std::size_t>(block.width) * block.height);
    std::size_t index = 0;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) block.pixels[index++] = static_cast<std::uint8_t>(read_pixel(page, x, y));
    }
}

void put_block(Page& page, int x, int y, const Block& block) {
    // With fewer pixels than its size calls for, the loops would read past the vector, so nothing
    // is drawn.
    if (block.pixels.size() < static_cast<std::size_t>(block.width) * block.height) return;
    for (int row = 0; row < block.height; ++row) {
        const std::uint8_t* source = &block.pixels[static_cast<std::size_t>(row) * block.width];
        for (int column = 0; column < block.width; ++column) {
            if (Page::contains(x + column, y + row)) page.at(x + column, y + row) = source[column];
        }
    }
}

void draw_glyph(Page& page, int x, int y, std::uint8_t code, int colour) {
    const Glyph& rows = glyph(code);
    const std::uint8_t bits = machine::colour_bits(colour);
    // The page is a rectangle, so two opposite corners inside it prove the whole cell inside and
    // spare the test for each pixel.
    const bool whole_cell_on_page = Page::contains(x, y) &&
                                    Page::contains(x + machine::glyph_width - 1, y + machine::glyph_height - 1);
    for (int row = 0; row < machine::glyph_height; ++row) {
        for (int column = 0; column < machine::glyph_width; ++column) {
            if (!whole_cell_on_page && !Page::contains(x + column, y + row)) continue;
            // The leftmost pixel is the highest bit: with a width of 8, column 0 shifts by 7.
            const bool ink = (rows[row] >> (machine::glyph_width - 1 - column)) & 1;
            page.at(x + column, y + row) = ink ? bits : 0;
        }
    }
}

}  // namespace console
