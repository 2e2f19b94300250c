#pragma once
// The largest file the page brings into drive C:. Every sprite file and
// every picture of a sprite that the programs and sptconv make lies
// below half of it: the editor's largest SPT file is 6457 bytes, the
// largest picture sptconv writes (the whole field at 64 pixels a cell, each
// cell another colour) 40 kB, and the same picture as 16-bit RGBA,
// unfiltered, at the fastest compression 851 kB
// (tests/web/bring_in_limit_tests.cpp makes each). A larger file is
// refused from its size before any of it is read: no program could use it,
// and every page of the site would keep a copy of it.

#include <cstddef>

namespace web {

constexpr std::size_t max_brought_in_bytes = std::size_t{2} << 20;

}  // namespace web
