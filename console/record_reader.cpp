/*
 * Parses numbers and lines from a buffer that is filled from the host file on demand. Both readers
 * look ahead through at() with a local index and move position_ only through commit(), so a
 * failure while reading ahead leaves the position unchanged.
 */
#include "console/record_reader.h"

#include "console/failure.h"
#include "console/numbers.h"

namespace console {
namespace {

constexpr int end_of_file_code = 26;
constexpr std::size_t chunk_size = 4096;

bool skippable(int c) { return c == ' ' || c == '\t' || c == '\n'; }

}  // namespace

int RecordReader::at(std::size_t index) {
    while (index >= buffer_.size() && !at_end_) {
        char chunk[chunk_size];
        std::size_t got = 0;
        if (const int error = host_->read(handle_, chunk, chunk_size, got); error != 0) {
            throw Failure(condition_from_errno(error));
        }
        if (got == 0) at_end_ = true;
        buffer_.append(chunk, got);
    }
    // The cast keeps byte 255 apart from the -1 that marks the end.
    return index < buffer_.size() ? static_cast<unsigned char>(buffer_[index]) : -1;
}

void RecordReader::commit(std::size_t index) {
    position_ = index;
    if (position_ > 4 * chunk_size) {
        // Dropping the consumed bytes shifts the buffer, so indexes taken before a commit are
        // invalid after it.
        buffer_.erase(0, position_);
        position_ = 0;
    }
}

double RecordReader::read_number() {
    std::size_t i = position_;
    while (skippable(at(i))) ++i;
    if (at(i) < 0 || at(i) == end_of_file_code) throw Failure(Condition::read_past_end);
    std::string text;
    for (int c = at(i); c >= 0 && c != ',' && c != ' ' && c != '\r' && c != end_of_file_code;
         c = at(++i)) {
        if (c != '\t' && c != '\n') text += static_cast<char>(c);
    }
    while (skippable(at(i))) ++i;
    // Takes at most one separator: "12 ,7" gives 12 and then 7, while "1,,2" has an empty text
    // between the commas.
    if (at(i) == ',') {
        ++i;
    } else if (at(i) == '\r') {
        ++i;
        if (at(i) == '\n') ++i;
    }
    commit(i);
    return text_to_number(text);
}

std::string RecordReader::read_line() {
    std::size_t i = position_;
    if (at(i) < 0) throw Failure(Condition::read_past_end);
    std::string line;
    // Only CR ends a line; a lone LF, a comma or code 26 stays in the text.
    for (int c = at(i); c >= 0 && c != '\r'; c = at(++i)) line += static_cast<char>(c);
    if (at(i) == '\r') {
        ++i;
        if (at(i) == '\n') ++i;
    }
    commit(i);
    return line;
}

}  // namespace console
