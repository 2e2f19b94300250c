#pragma once
// Names as the programs write them ("C:\SPRITES\SHIP.SPT", "..\SHIP",
// "sub/ship.spt") mapped onto host paths. Drive C: is the host's root; no
// other letter names a drive. Backslash and slash both separate. A name that
// does not exist exactly is matched without regard to case.

#include <string>
#include <string_view>
#include <vector>

#include "host/host_files.h"

namespace console {

struct DosPath {
    bool from_root = false;
    std::vector<std::string> parts;  // code page 437, as typed
};

// Throws Failure: path not found for a drive other than C:, bad file name
// for characters the file system refuses.
DosPath parse_dos_path(std::string_view name);

// Throws Failure (bad file name) for a file name with no base before its
// extension: "", ".", "..", ".SPT", which the old file system refused and
// which would make hidden files here.
void check_file_name(std::string_view name);

// The host directory the parts lead to from start (all parts are directories).
// Throws Failure (path not found) when one is missing or not a directory.
std::string resolve_directory(host::HostFileSystem& host, const std::string& start,
                              const std::vector<std::string>& parts);

// The host path of entry name (code page 437) in directory: the exact name
// when it exists, else an entry that differs only in case, else the exact name.
std::string match_entry(host::HostFileSystem& host, const std::string& directory, std::string_view name);

// "C:\home\user" for "/home/user", "C:\" for "/".
std::string dos_directory_name(const std::string& host_directory);

}  // namespace console
