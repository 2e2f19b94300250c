#pragma once
// The bytes the record operations write: a number in its file form, with
// one comma before it when it follows another number in the same record
// line; text as it is; CR LF to end a record line. The writer learns what
// was written only once it is written, so an operation that failed can be
// repeated with the same bytes.

#include <string>
#include <string_view>

#include "machine/numbers.h"

namespace machine {

class RecordWriter {
public:
    std::string number(double value) const { return (number_last_ ? "," : "") + number_in_file(value); }
    static std::string text(std::string_view text) { return std::string(text); }
    static std::string end_record_line() { return "\r\n"; }

    // After the bytes of an operation are in place: was it a number?
    void wrote(bool number) { number_last_ = number; }

private:
    bool number_last_ = false;
};

}  // namespace machine
