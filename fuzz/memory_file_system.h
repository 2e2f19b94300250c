/*
 * Serves the bytes handed to set_contents through the console's file calls: opening rewinds, and
 * each read copies the next stretch and moves one position on, which all handles share. Calls that
 * would change a file or a name answer EROFS, while closing and flushing succeed with nothing to
 * do. The path queries know "/", the directory and the file, and report anything else as missing.
 */
#pragma once
// A host file system holding one read-only file in memory, so a fuzz input
// reaches the console's record reader without touching the disk.

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "console/host_files.h"

namespace fuzz {

class MemoryFileSystem : public console::HostFileSystem {
public:
    static constexpr const char* directory = "/fuzz";
    static constexpr const char* file_path = "/fuzz/INPUT.SPT";

    // Copies the input, so the caller's buffer need not outlive the call. The rewind matters when
    // the new input is shorter: a position left past its end would make the subtraction in read
    // wrap around.
    void set_contents(const std::uint8_t* data, std::size_t size) {
        contents_.assign(reinterpret_cast<const char*>(data), size);
        position_ = 0;
    }

    int open_for_reading(const std::string& path, int& handle) override {
        if (path != file_path) return ENOENT;
        position_ = 0;
        // Any number would serve, since read and close ignore the handle. A second open rewinds
        // the first one's reading too.
        handle = 3;
        return 0;
    }
    int open_for_writing(const std::string&, int&) override { return EROFS; }
    int open_temporary(const std::string&, int&) override { return EROFS; }
    int open_in_place(const std::string&, int&) override { return EROFS; }
    int read(int, char* buffer, std::size_t size, std::size_t& got) override {
        // position_ stays at or below the size, so the difference cannot go below zero. With 5
        // bytes and a size of 4, successive reads give 4, 1 and then 0, the end.
        got = std::min(size, contents_.size() - position_);
        std::memcpy(buffer, contents_.data() + position_, got);
        position_ += got;
        return 0;
    }
    int write(int, const char*, std::size_t, std::size_t&) override { return EROFS; }
    int truncate(int, long long) override { return EROFS; }
    int sync(int) override { return 0; }
    int set_mode(int, unsigned) override { return EROFS; }
    int set_owner(int, unsigned, unsigned) override { return EROFS; }
    int link(int, const std::string&) override { return EROFS; }
    int close(int) override { return 0; }
    int rename(const std::string&, const std::string&) override { return EROFS; }
    int remove(const std::string&) override { return EROFS; }
    int may_write(const std::string&) override { return EROFS; }
    int stat(const std::string& path, console::EntryKind& kind) override {
        kind = path == file_path                  ? console::EntryKind::file
               : path == directory || path == "/" ? console::EntryKind::directory
                                                  : console::EntryKind::missing;
        // A missing path is an answer given through kind, not an error.
        return 0;
    }
    int entry_status(const std::string& path, console::EntryStatus& status) override {
        console::EntryKind kind = console::EntryKind::missing;
        // Taken from stat, so that both queries agree on what exists.
        stat(path, kind);
        status = {};
        using Kind = console::EntryStatus::Kind;
        status.kind = kind == console::EntryKind::file        ? Kind::file
                      : kind == console::EntryKind::directory ? Kind::directory
                                                              : Kind::missing;
        // No write bit, in line with may_write's refusal. Set for a missing path as well, where
        // kind is what counts.
        status.mode = 0444;
        status.links = 1;
        return 0;
    }
    // There are no symbolic links here, and EINVAL is what readlink reports for an entry that is
    // not one.
    int read_link(const std::string&, std::string&) override { return EINVAL; }
    int sync_directory(const std::string&) override { return 0; }
    int list(const std::string& path, std::vector<std::string>& names) override {
        names.clear();
        if (path == directory) names.push_back("INPUT.SPT");
        if (path == "/") names.push_back("fuzz");
        // An unknown directory gives an empty list and success rather than ENOENT.
        return 0;
    }
    std::string working_directory() override { return directory; }
    int process_id() override { return 1; }
    bool process_running(int) override { return false; }

private:
    std::string contents_;
    std::size_t position_ = 0;
};

}  // namespace fuzz
