#pragma once
// The console's open file as a record source and sink: every operation runs
// inside the console's guard, so failures reach the installed handler (or
// end the program) exactly as the console's own file operations do. The
// caller opens and closes the file.

#include "console/console.h"
#include "machine/records.h"

namespace console {

class ConsoleRecords : public machine::RecordSource, public machine::RecordSink {
public:
    explicit ConsoleRecords(console::Console& con) : con_(con) {}

    double read_number() override { return con_.read_number(); }
    std::string read_line() override { return con_.read_line(); }
    [[noreturn]] void fail(machine::Condition condition) override { con_.fail(condition); }
    void write_number(double value) override { con_.write_number(value); }
    void write_text(std::string_view text) override { con_.write_text(text); }
    void end_record_line() override { con_.end_record_line(); }

private:
    console::Console& con_;
};

}  // namespace console
