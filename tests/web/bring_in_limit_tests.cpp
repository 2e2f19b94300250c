// The largest file the page brings in leaves room for every sprite file and
// every picture of a sprite the programs and sptconv make, the largest of
// each made here.

#include "web/bring_in_limit.h"

#include <gtest/gtest.h>
#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <string>
#include <vector>

#include "sprite/field.h"
#include "tests/support/spt_bytes.h"
#include "tests/tools/png_samples.h"
#include "tools/sptconv/cells_from_image.h"
#include "tools/sptconv/png_encode.h"
#include "tools/sptconv/spt_cells.h"

namespace {

// Every cell painted, in colours that change from cell to cell without a
// pattern a compressor could find.
std::vector<std::string> busiest_field() {
    const char* digits = "123456789ABCDEF";
    std::uint32_t state = 12345;
    std::vector<std::string> rows(sprite::field_rows, std::string(sprite::field_columns, '.'));
    for (std::string& row : rows) {
        for (char& cell : row) {
            state = state * 1103515245 + 12345;
            cell = digits[(state >> 16) % 15];
        }
    }
    return rows;
}

// The cells as 16-bit RGBA at scale pixels a cell, unfiltered, with the
// fastest compression: as large as an ordinary tool writes such a picture.
std::vector<std::uint8_t> loose_png(const sptconv::CellPicture& cells, int scale) {
    const int width = cells.width * scale;
    std::vector<std::vector<png_byte>> rows;
    for (int y = 0; y < cells.height * scale; ++y) {
        std::vector<png_byte>& row = rows.emplace_back();
        for (int x = 0; x < width; ++x) {
            const sptconv::Rgb rgb = sptconv::ega_rgb(cells.at(x / scale, y / scale));
            for (const png_byte sample : {rgb.red, rgb.green, rgb.blue, png_byte{0xFF}}) {
                row.insert(row.end(), {sample, sample});
            }
        }
    }
    return sptconv::test::written_png(static_cast<png_uint_32>(width), 16, PNG_COLOR_TYPE_RGBA, rows,
                                      [](png_structp png, png_infop) {
                                          png_set_compression_level(png, 1);
                                          png_set_filter(png, 0, PNG_FILTER_NONE);
                                      });
}

TEST(BringInLimit, EverySpriteFileAndPictureOfOneFits) {
    const std::string spt = spt_test::spt_bytes(busiest_field());
    ASSERT_EQ(spt.size(), 6457u) << "the editor's largest file";
    const sptconv::CellPicture cells = sptconv::cells_from_spt(spt);
    const std::size_t sptconvs = sptconv::encode_png(cells, sptconv::max_scale).size();
    const std::size_t loose = loose_png(cells, sptconv::max_scale).size();
    ASSERT_GT(loose, 4 * sptconvs) << "the loose picture is the larger";
    for (const std::size_t size : {spt.size(), sptconvs, loose}) {
        EXPECT_LT(size, web::max_brought_in_bytes / 2) << "a file of " << size << " bytes";
    }
}

}  // namespace
