/*
 * Gives a test an empty directory to work in, with helpers to write, read and count files there.
 * The constructor changes the working directory of the whole process and the destructor changes it
 * back, so nested objects must end in reverse order.
 */
#pragma once
// A fresh directory under /tmp that becomes the working directory for one
// test and is removed afterwards.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

class TemporaryDirectory {
public:
    TemporaryDirectory() {
        char pattern[] = "/tmp/spt-test-XXXXXX";
        // mkdtemp replaces the X characters in place, so the pattern has to be a writable array.
        path_ = ::mkdtemp(pattern);
        previous_ = std::filesystem::current_path();
        std::filesystem::current_path(path_);
    }
    ~TemporaryDirectory() {
        // The overloads with an error code do not throw on a file system error, which in a
        // destructor would end the program. The directory is left before it is removed.
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
        std::filesystem::remove_all(path_, ignored);
    }
    TemporaryDirectory(const TemporaryDirectory&) = delete;
    TemporaryDirectory& operator=(const TemporaryDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

    void write(const std::string& name, const std::string& bytes) const {
        std::ofstream(path_ / name, std::ios::binary) << bytes;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Counts direct entries only: a subdirectory is one, whatever it holds.
    int entry_count() const {
        return static_cast<int>(
            std::distance(std::filesystem::directory_iterator(path_), std::filesystem::directory_iterator()));
    }

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
};
