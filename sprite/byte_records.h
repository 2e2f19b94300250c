#pragma once
// Records over plain bytes, with no console: a source reading any byte
// stream by the console's record rules, and a sink collecting the bytes the
// console would write. Failures are thrown as machine::Failure.

#include <string>
#include <string_view>

#include "machine/record_reader.h"
#include "machine/record_writer.h"
#include "machine/records.h"

namespace sprite {

class ByteRecordSource : public machine::RecordSource {
public:
    explicit ByteRecordSource(machine::RecordReader::ReadBytes read_bytes) : reader_(std::move(read_bytes)) {}
    // Reads bytes held elsewhere; they must outlive the source.
    explicit ByteRecordSource(std::string_view bytes);

    double read_number() override { return reader_.read_number(); }
    std::string read_line() override { return reader_.read_line(); }
    [[noreturn]] void fail(machine::Condition condition) override { throw machine::Failure(condition); }

private:
    machine::RecordReader reader_;
};

class ByteRecordSink : public machine::RecordSink {
public:
    void write_number(double value) override {
        bytes_ += writer_.number(value);
        writer_.wrote(true);
    }
    void write_text(std::string_view text) override {
        bytes_ += machine::RecordWriter::text(text);
        writer_.wrote(false);
    }
    void end_record_line() override {
        bytes_ += machine::RecordWriter::end_record_line();
        writer_.wrote(false);
    }
    const std::string& bytes() const { return bytes_; }

private:
    machine::RecordWriter writer_;
    std::string bytes_;
};

}  // namespace sprite
