#include "console/files.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <utility>

#include "console/dos_paths.h"
#include "host/host_paths.h"
#include "host/safe_replace.h"
#include "machine/cp437.h"
#include "machine/failure.h"
#include "machine/record_reader.h"
#include "machine/record_writer.h"

namespace console {
namespace {

[[noreturn]] void fail_with(host::Error error) {
    throw machine::Failure(machine::condition_from_errno(error.number));
}

void check(host::Error error) {
    if (error) fail_with(error);
}

template <class T>
T checked(host::Result<T> result) {
    check(result.error());
    return std::move(result).value();
}

// The reader's chunks, each filled as far as the file goes.
machine::RecordReader::ReadBytes host_bytes(host::HostFileSystem& host, const host::Descriptor& file) {
    return [&host, &file](char* buffer, std::size_t size, std::size_t& got) {
        const host::Result<std::size_t> read = host.read(file, buffer, size);
        got = read.ok() ? read.value() : 0;
        return read.error().number;
    };
}

// A file being written goes to a temporary file beside its target; only a
// successful close puts it in the target's place, so a save that fails
// never destroys the file it was replacing.
struct Writing {
    explicit Writing(host::HostFileSystem& host) : replacement(host) {}
    host::Replacement replacement;
    machine::RecordWriter records;
};

// Not movable: the reader holds a reference to the file.
struct Reading {
    Reading(host::HostFileSystem& host, host::Descriptor opened)
        : file(std::move(opened)), reader(host_bytes(host, file)) {}
    host::Descriptor file;
    machine::RecordReader reader;
};

struct Resolved {
    std::string directory;
    std::string name;  // code page 437
};

}  // namespace

struct Files::State {
    host::HostFileSystem* host;
    // The current directory of drive C:, as a host path; unknown (and empty)
    // when the host could not name its working directory, until a change to
    // a path from the root.
    std::string directory;
    bool directory_unknown = false;
    std::unique_ptr<Writing> writing;  // Replacement holds a host reference: not movable
    std::unique_ptr<Reading> reading;
    std::string open_name;  // as the program named it
    std::string open_directory;

    Resolved resolve_file(std::string_view name) const {
        DosPath path = parse_dos_path(name);
        if (path.parts.empty()) throw machine::Failure(machine::Condition::bad_file_name);
        std::string file = path.parts.back();
        path.parts.pop_back();
        check_file_name(file);
        return {resolve_directory(*host, path.from_root ? "/" : current(), path.parts), file};
    }

    // The current directory, which must be known: a file is never looked
    // for anywhere else.
    const std::string& current() const {
        if (directory_unknown) throw machine::Failure(machine::Condition::path_not_found);
        return directory;
    }

    // The host path a file name leads to, and what stands there now.
    std::string locate(std::string_view name, host::EntryKind& kind) const {
        const Resolved file = resolve_file(name);
        const std::string path = match_entry(*host, file.directory, file.name);
        kind = checked(host->stat(path)).kind;
        return path;
    }

    // Runs the opening steps; a failure that names no file yet names this
    // one, in the current directory, as the program named it.
    template <class Steps>
    void open_named(std::string_view name, Steps steps) {
        try {
            steps();
        } catch (machine::Failure& failure) {
            if (failure.file.empty()) {
                failure.file = std::string(name);
                failure.host_directory = directory;
            }
            throw;
        }
        open_name = std::string(name);
        open_directory = directory;
    }

    void refuse_second_file() const {
        if (writing || reading) throw machine::Failure(machine::Condition::other, "a file is already open");
    }

    void append(std::string_view bytes) { check(writing->replacement.append(bytes).error()); }

    void finish_writing() {
        const host::Saved saved = checked(writing->replacement.commit());
        if (const host::Error unflushed = saved.directory_unflushed) {
            const std::string warning = "the file is saved, but its directory could not be flushed: " +
                                        std::string(std::strerror(unflushed.number)) + '\n';
            std::fwrite(warning.data(), 1, warning.size(), stderr);
        }
        writing.reset();
    }
};

Files::Files(host::HostFileSystem& host) : state_(std::make_unique<State>()) {
    state_->host = &host;
    const host::Result<std::string> working = host.working_directory();
    state_->directory = working.ok() ? working.value() : std::string();
    state_->directory_unknown = !working.ok();
}

// Discards rather than closes, so an object destroyed during an error does not put a half-written
// file in the target's place.
Files::~Files() { discard(); }

void Files::open_for_writing(std::string_view name) {
    state_->refuse_second_file();
    state_->open_named(name, [&] {
        host::EntryKind kind = host::EntryKind::missing;
        const std::string target = state_->locate(name, kind);
        if (kind == host::EntryKind::directory || kind == host::EntryKind::other)
            throw machine::Failure(machine::Condition::access_denied);
        auto w = std::make_unique<Writing>(*state_->host);
        // The file itself is made, so a missing entry is a directory on the way
        // (a symlink may lead into one that is not there).
        const host::Error error = w->replacement.begin(target).error();
        if (error.number == ENOENT) throw machine::Failure(machine::Condition::path_not_found);
        check(error);
        state_->writing = std::move(w);
    });
}

void Files::open_for_reading(std::string_view name) {
    state_->refuse_second_file();
    state_->open_named(name, [&] {
        host::HostFileSystem& host = *state_->host;
        host::EntryKind kind = host::EntryKind::missing;
        const std::string path = state_->locate(name, kind);
        if (kind == host::EntryKind::missing) {
            // The file that was looked for, in the directory it was looked in.
            machine::Failure missing(machine::Condition::file_not_found);
            missing.file = machine::utf8_to_cp437(path.substr(path.find_last_of('/') + 1));
            missing.host_directory = host::host_directory_of(path);
            throw missing;
        }
        if (kind != host::EntryKind::file) throw machine::Failure(machine::Condition::access_denied);
        state_->reading = std::make_unique<Reading>(host, checked(host.open_for_reading(path)));
    });
}

void Files::write_number(double value) {
    if (!state_->writing) throw machine::Failure(machine::Condition::invalid_call, "no file open for writing");
    state_->append(state_->writing->records.number(value));
    state_->writing->records.wrote(true);
}

void Files::write_text(std::string_view text) {
    if (!state_->writing) throw machine::Failure(machine::Condition::invalid_call, "no file open for writing");
    state_->append(machine::RecordWriter::text(text));
    state_->writing->records.wrote(false);
}

void Files::end_record_line() {
    if (!state_->writing) throw machine::Failure(machine::Condition::invalid_call, "no file open for writing");
    state_->append(machine::RecordWriter::end_record_line());
    state_->writing->records.wrote(false);
}

double Files::read_number() {
    if (!state_->reading) throw machine::Failure(machine::Condition::invalid_call, "no file open for reading");
    return state_->reading->reader.read_number();
}

std::string Files::read_line() {
    if (!state_->reading) throw machine::Failure(machine::Condition::invalid_call, "no file open for reading");
    return state_->reading->reader.read_line();
}

void Files::close() {
    state_->reading.reset();  // a failed close of a file read loses nothing
    if (state_->writing) state_->finish_writing();
}

void Files::discard() {
    state_->reading.reset();
    state_->writing.reset();
}

bool Files::is_open() const { return state_->reading != nullptr || state_->writing != nullptr; }

// The stored names outlive the file they belong to, so is_open decides whether they are given out.
std::string Files::open_file_name() const { return is_open() ? state_->open_name : std::string(); }
std::string Files::open_file_directory() const { return is_open() ? state_->open_directory : std::string(); }

std::string Files::current_directory() const { return dos_directory_name(state_->current()); }

void Files::change_drive(std::string_view letter) {
    if (letter.empty()) throw machine::Failure(machine::Condition::invalid_call, "no drive letter");
    parse_dos_path(std::string(1, letter[0]) + ":");
}

void Files::change_directory(std::string_view path) {
    if (path.empty()) throw machine::Failure(machine::Condition::bad_file_name);
    const DosPath parsed = parse_dos_path(path);
    state_->directory = resolve_directory(*state_->host, parsed.from_root ? "/" : state_->current(), parsed.parts);
    state_->directory_unknown = false;
}

}  // namespace console
