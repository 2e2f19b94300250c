// The one-pass scaling against what SDL's software renderer makes of the
// same page in two stages (whole factors nearest, then linear to the box).

#include "backends/sdl/scaled_picture.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "backends/sdl/argb_picture.h"

namespace backends::sdl {
namespace {

// Neighbours differ almost everywhere, so every blend shows.
std::unique_ptr<console::Page> speckled_page() {
    auto page = std::make_unique<console::Page>();
    std::uint32_t seed = 12345;
    for (auto& pixel : page->pixels) {
        seed = seed * 1103515245 + 12345;
        pixel = static_cast<std::uint8_t>((seed >> 16) % machine::colour_count);
    }
    return page;
}

std::vector<std::uint32_t> scaled(const console::Page& page, Size box, int pitch) {
    std::vector<std::uint32_t> out(static_cast<std::size_t>(pitch) * box.height, 0x12345678);
    PictureScaler scaler(box);
    scaler.draw(page, out.data(), pitch);
    return out;
}

// The two stages as the window backend does them with render targets.
std::vector<std::uint32_t> scaled_by_sdl(const console::Page& page, Size box) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, box.width, box.height, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    const Size factors = whole_scale_factors({0, 0, box.width, box.height});
    SDL_Texture* picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                             machine::screen_width, machine::screen_height);
    SDL_Texture* upscaled = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                              machine::screen_width * factors.width,
                                              machine::screen_height * factors.height);
    SDL_SetTextureScaleMode(picture, SDL_ScaleModeNearest);
    SDL_SetTextureScaleMode(upscaled, SDL_ScaleModeLinear);
    std::vector<std::uint32_t> argb(page.pixels.size());
    convert_to_argb(page, argb.data(), machine::screen_width);
    SDL_UpdateTexture(picture, nullptr, argb.data(), machine::screen_width * 4);
    SDL_SetRenderTarget(renderer, upscaled);
    SDL_RenderCopy(renderer, picture, nullptr, nullptr);
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_RenderCopy(renderer, upscaled, nullptr, nullptr);
    SDL_RenderPresent(renderer);
    std::vector<std::uint32_t> out(static_cast<std::size_t>(box.width) * box.height);
    for (int y = 0; y < box.height; ++y) {
        const auto* row = static_cast<const std::uint8_t*>(surface->pixels) + y * surface->pitch;
        std::memcpy(&out[static_cast<std::size_t>(y) * box.width], row, box.width * 4u);
    }
    SDL_DestroyTexture(upscaled);
    SDL_DestroyTexture(picture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    return out;
}

int largest_channel_difference(std::uint32_t a, std::uint32_t b) {
    int largest = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        largest = std::max(largest, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
    }
    return largest;
}

const Size boxes[] = {
    {1280, 960},   // Xvfb's screen: columns one to one, rows scaled down
    {1440, 1080},  // a full HD screen: both blend
    {1024, 768},   // SDL's dummy display
    {1000, 750},   // odd factors' rounding
    {2560, 1920},  // large factors
    {400, 300},    // smaller than the picture
};

TEST(ScaledPicture, LooksAsSdlsTwoStageScaling) {
    const auto page = speckled_page();
    for (const Size box : boxes) {
        SCOPED_TRACE(testing::Message() << box.width << " x " << box.height);
        const Size factors = whole_scale_factors({0, 0, box.width, box.height});
        const auto rows = scaling_taps(machine::screen_height, factors.height, box.height);
        const auto columns = scaling_taps(machine::screen_width, factors.width, box.width);
        const int pitch = box.width + 5;
        const auto ours = scaled(*page, box, pitch);
        const auto theirs = scaled_by_sdl(*page, box);
        int mismatches = 0;
        for (int y = 0; y < box.height && mismatches < 5; ++y) {
            for (int x = 0; x < box.width && mismatches < 5; ++x) {
                const std::uint32_t mine = ours[static_cast<std::size_t>(y) * pitch + x];
                const std::uint32_t sdl = theirs[static_cast<std::size_t>(y) * box.width + x];
                // Where both axes blend, SDL rounds once and we twice.
                const bool both_blend = rows[y].weight != 0 && columns[x].weight != 0;
                if (largest_channel_difference(mine, sdl) > (both_blend ? 1 : 0)) {
                    ADD_FAILURE() << "at " << x << ", " << y << ": " << std::hex << mine << " where SDL has "
                                  << sdl;
                    ++mismatches;
                }
            }
        }
        EXPECT_EQ(ours[box.width], 0x12345678u) << "padding at the end of a row";
    }
}

// Where a source pixel covers two or more pixels of the box on each axis,
// the pixel of the box at its centre shows its colour unmixed.
TEST(ScaledPicture, CentresOfSourcePixelsKeepTheirColour) {
    const auto page = speckled_page();
    for (const Size box : boxes) {
        if (box.width < 2 * machine::screen_width || box.height < 2 * machine::screen_height) continue;
        SCOPED_TRACE(testing::Message() << box.width << " x " << box.height);
        const auto out = scaled(*page, box, box.width);
        int mismatches = 0;
        for (int y = 0; y < machine::screen_height; ++y) {
            const int out_y = (2 * y + 1) * box.height / (2 * machine::screen_height);
            for (int x = 0; x < machine::screen_width; ++x) {
                const int out_x = (2 * x + 1) * box.width / (2 * machine::screen_width);
                mismatches += out[static_cast<std::size_t>(out_y) * box.width + out_x] != argb_of[page->at(x, y)];
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

// Redrawing only the rows of the box that show changed rows of the picture
// gives the picture drawn whole.
TEST(ScaledPicture, RedrawingTheRowsShowingAChangeIsEnough) {
    const auto before = speckled_page();
    struct Change {
        const char* name;
        int first_row;
        int last_row;
    };
    const Change changes[] = {
        {"top row", 0, 0}, {"a band", 100, 120}, {"one row", 201, 201}, {"bottom row", 349, 349}};
    for (const Size box : boxes) {
        for (const Change& change : changes) {
            SCOPED_TRACE(testing::Message() << box.width << " x " << box.height << ", " << change.name);
            auto after = std::make_unique<console::Page>(*before);
            for (int y = change.first_row; y <= change.last_row; ++y) {
                for (int x = 0; x < machine::screen_width; x += 3) after->at(x, y) ^= 5;
            }
            const RowSpan source = changed_rows(*before, *after);
            EXPECT_EQ(source.first, change.first_row);
            EXPECT_EQ(source.count, change.last_row - change.first_row + 1);

            PictureScaler scaler(box);
            auto out = scaled(*before, box, box.width);
            const RowSpan rows = scaler.rows_showing(source);
            scaler.draw_rows(*after, rows, &out[static_cast<std::size_t>(rows.first) * box.width], box.width);
            EXPECT_TRUE(out == scaled(*after, box, box.width));
        }
    }
    EXPECT_EQ(changed_rows(*before, *before).count, 0);
}

TEST(ScaledPicture, APictureOfItsOwnSizeIsACopy) {
    const auto page = speckled_page();
    const auto out = scaled(*page, {machine::screen_width, machine::screen_height}, machine::screen_width);
    std::vector<std::uint32_t> argb(page->pixels.size());
    convert_to_argb(*page, argb.data(), machine::screen_width);
    EXPECT_EQ(out, argb);
}

TEST(ScaledPicture, RowsBlendOnlyWhereTwoSourceRowsMeet) {
    // 350 rows tripled and scaled down to 960: a blended row mixes two
    // neighbours, never follows another blended row, and every source row
    // shows unmixed somewhere.
    const auto rows = scaling_taps(machine::screen_height, 3, 960);
    std::vector<int> pure_rows_of(machine::screen_height);
    for (std::size_t y = 0; y < rows.size(); ++y) {
        if (rows[y].weight == 0) {
            ++pure_rows_of[static_cast<std::size_t>(rows[y].first)];
        } else {
            EXPECT_EQ(rows[y].second, rows[y].first + 1) << "row " << y;
            ASSERT_GT(y, 0u);
            EXPECT_EQ(rows[y - 1].weight, 0) << "row " << y;
        }
    }
    for (int count : pure_rows_of) EXPECT_GE(count, 1);
}

}  // namespace
}  // namespace backends::sdl
