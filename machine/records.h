#pragma once
// What the SPT reader and writer need of a file: the record operations.
// The console's open file is one implementation (console_records.h), bytes
// in memory or from any stream another (byte_records.h).

#include <string>
#include <string_view>

#include "machine/failure.h"

namespace machine {

class RecordSource {
public:
    virtual ~RecordSource() = default;
    virtual double read_number() = 0;
    virtual std::string read_line() = 0;
    // Reports a fault of the data in the source's way; it does not return
    // (a console's handler that repeats meets the same fault again).
    [[noreturn]] virtual void fail(Condition condition) = 0;
};

class RecordSink {
public:
    virtual ~RecordSink() = default;
    virtual void write_number(double value) = 0;
    virtual void write_text(std::string_view text) = 0;
    virtual void end_record_line() = 0;
};

}  // namespace machine
