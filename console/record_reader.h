#pragma once
// Reading numbers and lines from an open host file by the record rules:
// blanks, commas, CR LF, tabs and code 26. A read that fails consumes
// nothing, so it can be repeated.

#include <cstddef>
#include <string>

#include "console/host_files.h"

namespace console {

class RecordReader {
public:
    RecordReader(HostFileSystem& host, int handle) : host_(&host), handle_(handle) {}

    double read_number();
    std::string read_line();

private:
    int at(std::size_t index);   // byte at index, -1 at the end of the file
    void commit(std::size_t index);

    HostFileSystem* host_;
    int handle_;
    std::string buffer_;
    std::size_t position_ = 0;
    bool at_end_ = false;
};

}  // namespace console
