// 4-connected scanline flood fill. Iterative: a stack of seed points, each
// grown into a horizontal span; the rows above and below the span seed the
// runs they can still reach.

#include <vector>

#include "console/colour.h"
#include "console/page.h"

namespace console {

namespace {

class Filler {
public:
    Filler(Page& page, std::uint8_t paint, std::uint8_t border)
        : page_(page), paint_(paint), border_(border) {
        // Painted pixels become border pixels when the two colours agree;
        // otherwise they are remembered, so the fill cannot run forever.
        if (paint != border) done_.assign(page.pixels.size(), false);
    }

    void fill_from(int x, int y) {
        seeds_.push_back({x, y});
        while (!seeds_.empty()) {
            const Point seed = seeds_.back();
            seeds_.pop_back();
            if (open(seed.x, seed.y)) fill_span(seed.x, seed.y);
        }
    }

private:
    struct Point {
        int x;
        int y;
    };

    bool open(int x, int y) const {
        return Page::contains(x, y) && page_.at(x, y) != border_ && (done_.empty() || !done_[index(x, y)]);
    }

    static std::size_t index(int x, int y) { return static_cast<std::size_t>(y) * screen_width + x; }

    void fill_span(int x, int y) {
        int left = x;
        while (open(left - 1, y)) --left;
        int right = x;
        while (open(right + 1, y)) ++right;
        for (int i = left; i <= right; ++i) {
            page_.at(i, y) = paint_;
            if (!done_.empty()) done_[index(i, y)] = true;
        }
        seed_runs(left, right, y - 1);
        seed_runs(left, right, y + 1);
    }

    // One seed for each open run of the row between left and right.
    void seed_runs(int left, int right, int y) {
        bool in_run = false;
        for (int i = left; i <= right; ++i) {
            const bool is_open = open(i, y);
            if (is_open && !in_run) seeds_.push_back({i, y});
            in_run = is_open;
        }
    }

    Page& page_;
    std::uint8_t paint_;
    std::uint8_t border_;
    std::vector<bool> done_;
    std::vector<Point> seeds_;
};

}  // namespace

void flood_fill(Page& page, int x, int y, int paint, int border) {
    if (!Page::contains(x, y)) return;
    const auto border_bits = colour_bits(border);
    if (page.at(x, y) == border_bits) return;
    Filler(page, colour_bits(paint), border_bits).fill_from(x, y);
}

}  // namespace console
