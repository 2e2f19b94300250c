/*
 * Turns a typed name into a host path in two stages: parse_dos_path splits the text without
 * touching the host, then resolve_directory walks the parts, letting match_entry find the spelling
 * of each. Nothing is cached between calls, so every lookup asks the host again. Input that cannot
 * be followed ends in a thrown Failure.
 */
#include "console/dos_paths.h"

#include <algorithm>
#include <cctype>

#include "host/host_paths.h"
#include "machine/cp437.h"
#include "machine/failure.h"

namespace console {
namespace {

bool refused_character(unsigned char c) {
    // A drive prefix is gone before parts are checked, so a colon still present, as in "C:A:B", is
    // refused.
    static constexpr std::string_view refused = "*?<>|\":";
    return c < 32 || refused.find(static_cast<char>(c)) != std::string_view::npos;
}

void check_part(const std::string& part) {
    for (char c : part) {
        if (refused_character(static_cast<unsigned char>(c)))
            throw machine::Failure(machine::Condition::bad_file_name);
    }
}

bool same_ignoring_case(std::string_view a, std::string_view b) {
    // The sizes must be compared first, because this form of std::equal reads as many characters
    // of b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

}  // namespace

DosPath parse_dos_path(std::string_view name) {
    if (name.size() >= 2 && name[1] == ':') {
        const char drive = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
        if (drive < 'A' || drive > 'Z') throw machine::Failure(machine::Condition::bad_file_name);
        if (drive != 'C') throw machine::Failure(machine::Condition::path_not_found);
        // "C:" alone leaves an empty name and so no parts, while "C:SHIP" stays relative because
        // from_root looks at what follows the colon.
        name.remove_prefix(2);
    }
    DosPath path;
    path.from_root = !name.empty() && (name[0] == '\\' || name[0] == '/');
    std::string part;
    for (char c : name) {
        if (c == '\\' || c == '/') {
            // Empty parts are dropped, so "\SPRITES\\SHIP\" gives just SPRITES and SHIP.
            if (!part.empty()) path.parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) path.parts.push_back(part);
    for (const auto& p : path.parts) check_part(p);
    return path;
}

void check_file_name(std::string_view name) {
    if (name.empty() || name[0] == '.') throw machine::Failure(machine::Condition::bad_file_name);
}

std::string match_entry(host::HostFileSystem& host, const std::string& directory, std::string_view name) {
    const std::string wanted = machine::cp437_to_utf8(name);
    const std::string exact = host::join_host_path(directory, wanted);
    const host::Result<host::EntryStatus> status = host.stat(exact);
    // A failed stat also returns the exact path, which leaves the error to the caller's own stat.
    if (!status.ok() || status.value().kind != host::EntryKind::missing) return exact;
    host::Result<std::vector<std::string>> listed = host.list(directory);
    if (!listed.ok()) return exact;
    std::vector<std::string>& names = listed.value();
    // Sorting makes the choice independent of listing order: for "ship.spt", "SHIP.SPT" wins over
    // "Ship.spt" because capitals sort first.
    std::sort(names.begin(), names.end());
    for (const auto& entry : names) {
        if (same_ignoring_case(entry, wanted)) return host::join_host_path(directory, entry);
    }
    return exact;
}

std::string resolve_directory(host::HostFileSystem& host, const std::string& start,
                              const std::vector<std::string>& parts) {
    std::string directory = start;
    for (const auto& part : parts) {
        if (part == ".") continue;
        if (part == "..") {
            directory = host::host_directory_of(directory);
            continue;
        }
        const std::string next = match_entry(host, directory, part);
        const host::Result<host::EntryStatus> status = host.stat(next);
        if (!status.ok()) {
            const machine::Condition c = machine::condition_from_errno(status.error().number);
            // A missing part here is a directory on the way, so it must not be reported as a
            // missing file.
            throw machine::Failure(c == machine::Condition::file_not_found ? machine::Condition::path_not_found
                                                                           : c);
        }
        // A missing entry can also arrive as a kind with a successful stat, and this test catches
        // it too.
        if (status.value().kind != host::EntryKind::directory)
            throw machine::Failure(machine::Condition::path_not_found);
        directory = next;
    }
    return directory;
}

std::string dos_directory_name(const std::string& host_directory) {
    std::string name = "C:";
    if (host_directory == "/") return name + "\\";
    for (char c : machine::utf8_to_cp437(host_directory)) name += c == '/' ? '\\' : c;
    return name;
}

}  // namespace console
