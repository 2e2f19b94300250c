#pragma once
// The bytes the record operations write: a number in its file form, with
// one comma before it when it follows another number in the same record
// line; text as it is; CR LF to end a record line.

#include <string>
#include <string_view>

#include "console/numbers.h"

namespace console {

class RecordWriter {
public:
    std::string number(double value) {
        std::string bytes = (number_last_ ? "," : "") + number_in_file(value);
        number_last_ = true;
        return bytes;
    }
    std::string text(std::string_view text) {
        number_last_ = false;
        return std::string(text);
    }
    std::string end_record_line() {
        number_last_ = false;
        return "\r\n";
    }

private:
    bool number_last_ = false;
};

}  // namespace console
