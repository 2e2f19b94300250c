#pragma once
// Record files, drives and directories on top of the host file system.
// Every method throws Failure on error and changes nothing it cannot finish,
// so the console's guard can repeat it. A failure to open names the file.

#include <memory>
#include <string>
#include <string_view>

#include "host/host_files.h"

namespace console {

class Files {
public:
    explicit Files(host::HostFileSystem& host);
    ~Files();

    void open_for_writing(std::string_view name);
    void open_for_reading(std::string_view name);
    void write_number(double value);
    void write_text(std::string_view text);
    void end_record_line();
    double read_number();
    std::string read_line();
    void close();    // a written file replaces its target only now
    void discard();  // an unfinished written file is thrown away
    bool is_open() const;
    // The open file as the program named it (code page 437) and the host
    // directory it was opened in; empty when no file is open.
    std::string open_file_name() const;
    std::string open_file_directory() const;

    std::string current_directory() const;
    void change_drive(std::string_view letter);
    void change_directory(std::string_view path);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace console
