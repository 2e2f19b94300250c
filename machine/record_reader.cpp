/*
 * Reads numbers and lines from a chunked byte stream as small state machines that can be resumed.
 * Both public reads either start afresh or continue at step_, and take their bytes through peek
 * and advance. Since peek may fetch and throw, progress is kept in members rather than in locals.
 */
#include "machine/record_reader.h"

#include "machine/failure.h"

namespace machine {
namespace {

constexpr int end_of_file_code = 26;
constexpr std::size_t chunk_size = 4096;

bool skippable(int c) { return c == ' ' || c == '\t' || c == '\n'; }

bool ends_number(int c) { return c < 0 || c == ',' || c == ' ' || c == '\r' || c == end_of_file_code; }

}  // namespace

// The first call fetches too, as position_ and the empty chunk_ are both at 0. A fetch error is
// thrown before either changes, so a repeat asks again. The unsigned cast keeps byte 0xFF apart
// from -1.
int RecordReader::peek() {
    if (position_ == chunk_.size() && !at_end_) {
        char bytes[chunk_size];
        std::size_t got = 0;
        if (const int error = read_bytes_(bytes, chunk_size, got); error != 0) {
            throw Failure(condition_from_errno(error));
        }
        if (got == 0) at_end_ = true;
        chunk_.assign(bytes, got);
        position_ = 0;
    }
    return position_ < chunk_.size() ? static_cast<unsigned char>(chunk_[position_]) : -1;
}

double RecordReader::read_number() {
    // Relies on the order of the Step enumerators: a step within the number range means an
    // interrupted number, whose digits so far are kept.
    if (step_ < Step::number_start || step_ > Step::number_line_feed) {
        step_ = Step::number_start;
        number_ = NumberScanner();
    }
    return finish_number();
}

// Each step runs to its end before the next begins, so a fetch that fails
// leaves step_ where a repeat picks up.
double RecordReader::finish_number() {
    if (step_ == Step::number_start) {
        while (skippable(peek())) advance();
        // Code 26 is not consumed, so the next number read fails here again.
        if (peek() < 0 || peek() == end_of_file_code) {
            step_ = Step::none;
            throw Failure(Condition::read_past_end);
        }
        step_ = Step::number_body;
    }
    if (step_ == Step::number_body) {
        for (int c = peek(); !ends_number(c); advance(), c = peek()) {
            // Tabs and line feeds inside a number are passed over without ending it: "1", tab, "2"
            // reads as 12.
            if (c != '\t' && c != '\n') number_.feed(static_cast<char>(c));
        }
        step_ = Step::number_end;
    }
    if (step_ == Step::number_end) {
        while (skippable(peek())) advance();
        const int c = peek();
        // At most one separator is taken. In "1,,2" the second read therefore meets a comma at
        // once and returns 0.
        if (c == ',' || c == '\r') advance();
        step_ = c == '\r' ? Step::number_line_feed : Step::none;
    }
    // A step of its own because the carriage return is already consumed when this peek may fail.
    if (step_ == Step::number_line_feed) {
        if (peek() == '\n') advance();
        step_ = Step::none;
    }
    return number_.value();
}

std::string RecordReader::read_line() {
    if (step_ < Step::line_start) {
        step_ = Step::line_start;
        line_.clear();
    }
    return finish_line();
}

std::string RecordReader::finish_line() {
    if (step_ == Step::line_start) {
        if (peek() < 0) {
            step_ = Step::none;
            throw Failure(Condition::read_past_end);
        }
        step_ = Step::line_body;
    }
    if (step_ == Step::line_body) {
        for (int c = peek(); c >= 0 && c != '\r'; advance(), c = peek()) {
            // Characters beyond the bound are still consumed, so the next read starts at the
            // following line.
            if (line_.size() < max_line_length) line_ += static_cast<char>(c);
        }
        const bool carriage_return = peek() == '\r';
        if (carriage_return) advance();
        step_ = carriage_return ? Step::line_feed : Step::none;
    }
    if (step_ == Step::line_feed) {
        if (peek() == '\n') advance();
        step_ = Step::none;
    }
    // The swap leaves line_ empty while handing over its contents.
    std::string line;
    line.swap(line_);
    return line;
}

}  // namespace machine
