#pragma once
// A console without a window on which the shared SPT reader and writer run.
// Its failure handler turns every console failure into a ConsoleFailure
// exception, so a broken file ends the conversion instead of the program.

#include <string>

#include "console/console.h"
#include "console/failure.h"
#include "console/headless/headless_backend.h"
#include "console/host_files.h"

namespace sptconv {

struct ConsoleFailure {
    console::Condition condition;
};

// A host path split so that the console can reach it: the host directory
// becomes the console's current directory as it stands, and only the file's
// own name passes through the console's code page 437 names.
struct ConsolePath {
    std::string directory;  // absolute host path
    std::string name;       // code page 437
};

// Throws ConsoleFailure (path not found) when the directory is missing, and
// ConversionError when the file's name holds characters the code page lacks.
ConsolePath console_path(const std::string& host_path);

class ConsoleSession {
public:
    // The console's current directory is the given host directory.
    explicit ConsoleSession(const std::string& directory);
    console::Console& console() { return console_; }

private:
    class HostFiles : public console::PosixFileSystem {
    public:
        explicit HostFiles(std::string directory) : directory_(std::move(directory)) {}
        std::string working_directory() override { return directory_; }

    private:
        std::string directory_;
    };

    HostFiles files_;
    console::HeadlessBackend backend_;
    console::Console console_;
};

}  // namespace sptconv
