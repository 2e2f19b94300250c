#include "console/files.h"

#include "console/failure.h"

namespace console {

// Placeholder until the record files are built.
struct Files::State {
    HostFileSystem* host;
};

Files::Files(HostFileSystem& host) : state_(std::make_unique<State>(State{&host})) {}
Files::~Files() = default;

void Files::open_for_writing(std::string_view) { throw Failure(Condition::other); }
void Files::open_for_reading(std::string_view) { throw Failure(Condition::other); }
void Files::write_number(double) { throw Failure(Condition::other); }
void Files::write_text(std::string_view) { throw Failure(Condition::other); }
void Files::end_record_line() { throw Failure(Condition::other); }
double Files::read_number() { throw Failure(Condition::other); }
std::string Files::read_line() { throw Failure(Condition::other); }
void Files::close() {}
void Files::discard() {}
bool Files::is_open() const { return false; }
std::string Files::current_directory() const { return "C:\\"; }
void Files::change_drive(std::string_view) { throw Failure(Condition::other); }
void Files::change_directory(std::string_view) { throw Failure(Condition::other); }
void Files::use_host(HostFileSystem& host) { state_->host = &host; }

}  // namespace console
