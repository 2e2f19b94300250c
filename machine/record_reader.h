#pragma once
// Reading numbers and lines from a stream of bytes by the record rules:
// blanks, commas, CR LF, tabs and code 26. Memory stays bounded whatever
// the input: bytes come in chunks, a number keeps only what its value needs
// and a line keeps at most max_line_length characters (the rest of it is
// read and dropped). When fetching bytes fails, the read stops where it is
// and a repeat of the same read goes on from there.

#include <cstddef>
#include <functional>
#include <string>
#include <utility>

#include "machine/number_scanner.h"

namespace machine {

// Far longer than any line the programs read; SPT lines are one character.
constexpr std::size_t max_line_length = 4096;

class RecordReader {
public:
    // Fills up to size bytes, got < size only at the end; returns 0 or an errno value.
    using ReadBytes = std::function<int(char* buffer, std::size_t size, std::size_t& got)>;

    explicit RecordReader(ReadBytes read_bytes) : read_bytes_(std::move(read_bytes)) {}

    // Both throw Failure: read past end, or the condition of a failed fetch.
    double read_number();
    std::string read_line();

private:
    enum class Step {
        none,
        number_start,
        number_body,
        number_end,
        number_line_feed,
        line_start,
        line_body,
        line_feed
    };

    int peek();  // the next byte, -1 at the end
    void advance() { ++position_; }
    double finish_number();
    std::string finish_line();

    ReadBytes read_bytes_;
    std::string chunk_;
    std::size_t position_ = 0;
    bool at_end_ = false;
    Step step_ = Step::none;  // how far the read in progress got
    NumberScanner number_;
    std::string line_;
};

}  // namespace machine
