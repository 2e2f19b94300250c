// 4-connected scanline flood fill. Iterative: a stack of seed points, each
// grown into a horizontal span; the rows above and below the span seed the
// runs they can still reach.

#include <algorithm>
#include <vector>

#include "console/page.h"
#include "machine/colour.h"

namespace console {

namespace {

// Pages hold colour numbers 0..15 only, so this value can mark pixels that
// have been filled while the fill is running.
constexpr std::uint8_t filled_mark = 0xFF;

struct Span {
    int left;
    int y;
    int right;
};

// Kept from one fill to the next, so that steady filling allocates nothing.
struct FillBuffers {
    std::vector<Span> seeds;
    std::vector<Span> painted;
};

class Filler {
public:
    Filler(Page& page, std::uint8_t paint, std::uint8_t border, FillBuffers& buffers)
        : page_(page), border_(border), mark_(paint == border ? paint : filled_mark), seeds_(buffers.seeds),
          painted_(buffers.painted) {
        seeds_.clear();
        painted_.clear();
    }

    void fill_from(int x, int y) {
        seeds_.push_back({x, y, x});
        while (!seeds_.empty()) {
            const Span seed = seeds_.back();
            seeds_.pop_back();
            if (open(row(seed.y)[seed.left])) fill_span(seed.left, seed.y);
        }
    }

    // Painted pixels carry the mark until the end when paint and border
    // differ, so that a fill never enters its own paint again.
    void finish(std::uint8_t paint) {
        if (mark_ == paint) return;
        for (const Span& span : painted_) std::fill(row(span.y) + span.left, row(span.y) + span.right + 1, paint);
    }

private:
    bool open(std::uint8_t pixel) const { return pixel != border_ && pixel != mark_; }
    std::uint8_t* row(int y) { return &page_.at(0, y); }

    void fill_span(int x, int y) {
        std::uint8_t* pixels = row(y);
        int left = x;
        while (left > 0 && open(pixels[left - 1])) --left;
        int right = x;
        while (right < machine::screen_width - 1 && open(pixels[right + 1])) ++right;
        std::fill(pixels + left, pixels + right + 1, mark_);
        if (mark_ == filled_mark) painted_.push_back({left, y, right});
        if (y > 0) seed_runs(left, right, y - 1);
        if (y < machine::screen_height - 1) seed_runs(left, right, y + 1);
    }

    // One seed for each open run of the row between left and right.
    void seed_runs(int left, int right, int y) {
        const std::uint8_t* pixels = row(y);
        bool in_run = false;
        for (int i = left; i <= right; ++i) {
            const bool is_open = open(pixels[i]);
            if (is_open && !in_run) seeds_.push_back({i, y, i});
            in_run = is_open;
        }
    }

    Page& page_;
    std::uint8_t border_;
    std::uint8_t mark_;
    std::vector<Span>& seeds_;
    std::vector<Span>& painted_;
};

}  // namespace

void flood_fill(Page& page, int x, int y, int paint, int border) {
    if (!Page::contains(x, y)) return;
    const std::uint8_t border_bits = machine::colour_bits(border);
    if (page.at(x, y) == border_bits) return;
    thread_local FillBuffers buffers;
    Filler filler(page, machine::colour_bits(paint), border_bits, buffers);
    filler.fill_from(x, y);
    filler.finish(machine::colour_bits(paint));
}

}  // namespace console
