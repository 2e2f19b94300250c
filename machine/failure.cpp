/*
 * Turns host errors into conditions, and conditions into the number and text that describe them.
 * An errno value goes through one table to a Condition, a Failure carries that to whoever catches
 * it, and two switches give its number and name. ENOSPC, for example, becomes disk_full, with
 * number 61 and the text "disk full".
 */
#include "machine/failure.h"

#include <cerrno>

namespace machine {

// With no detail, what() gives the condition's name. The file and host_directory members start out
// empty, since the constructor takes neither.
Failure::Failure(Condition c, const std::string& detail)
    : std::runtime_error(detail.empty() ? condition_name(c) : detail), condition(c) {}

int failure_number(Condition condition) {
    // Without a default label a compiler can warn when a new condition has no case here; the
    // return after the switch covers values outside the enumeration.
    switch (condition) {
        case Condition::invalid_call: return 5;
        case Condition::file_not_found: return 53;
        case Condition::read_past_end: return 62;
        case Condition::disk_full: return 61;
        case Condition::bad_file_name: return 64;
        case Condition::access_denied: return 75;
        case Condition::path_not_found: return 76;
        case Condition::drive_not_ready: return 71;
        case Condition::other: return 57;
    }
    return 57;
}

// The names are string literals, so the returned pointer stays valid for the whole run.
const char* condition_name(Condition condition) {
    switch (condition) {
        case Condition::file_not_found: return "file not found";
        case Condition::path_not_found: return "path not found";
        case Condition::access_denied: return "access denied";
        case Condition::bad_file_name: return "bad file name";
        case Condition::drive_not_ready: return "drive not ready";
        case Condition::disk_full: return "disk full";
        case Condition::read_past_end: return "read past end";
        case Condition::invalid_call: return "invalid call";
        case Condition::other: return "device error";
    }
    return "device error";
}

// Takes the first match from the top. Values not listed, 0 included, come out as other, so a
// caller must test for success first.
Condition condition_from_errno(int error_number) {
    struct Entry {
        int error_number;
        Condition condition;
    };
    static constexpr Entry table[] = {
        {ENOENT, Condition::file_not_found},
        {ENOTDIR, Condition::path_not_found},
        // The path is there but never ends in a file: a name the system refuses.
        {ELOOP, Condition::bad_file_name},
        {EACCES, Condition::access_denied},
        {EPERM, Condition::access_denied},
        {EISDIR, Condition::access_denied},
        {EEXIST, Condition::access_denied},
        {EMFILE, Condition::access_denied},
        {ENFILE, Condition::access_denied},
        {ETXTBSY, Condition::access_denied},
        {ENAMETOOLONG, Condition::bad_file_name},
        {EINVAL, Condition::bad_file_name},
        {EILSEQ, Condition::bad_file_name},
        {ENOMEDIUM, Condition::drive_not_ready},
        {ENXIO, Condition::drive_not_ready},
        {ENODEV, Condition::drive_not_ready},
        {ENOSPC, Condition::disk_full},
        {EDQUOT, Condition::disk_full},
        {EFBIG, Condition::disk_full},
        // A read-only mount is a file that may not be written, not a faulty disk.
        {EROFS, Condition::access_denied},
        {EIO, Condition::other},
    };
    for (const Entry& entry : table) {
        if (entry.error_number == error_number) return entry.condition;
    }
    return Condition::other;
}

}  // namespace machine
