#pragma once
// Putting new contents in a file's place so that a failure, a kill or a
// power cut leaves the old file or the new one, and no stray file.
//
// The contents go into an unnamed temporary file beside the target where the
// file system allows (else a short name of our own pattern: a kill leaves it
// behind, and a later save in that directory removes it once its process is
// gone), made with at most the owner's permission bits, are flushed, and are
// put in place by rename; the directory is flushed after. A symlink's target
// is what gets replaced (a symlink the kernel would not follow for this user
// is refused, as the kernel refuses it), the replaced file's permission bits (and owner and
// group where allowed) are kept, and a read-only file is refused. A file
// with several hard links, or one in a directory where no new file may be
// created, is written in place once the new contents are complete: old or
// new under a kill, but for shorter new contents that are not the start of
// the old, and not under a power cut (see commit_in_place).

#include <string>
#include <string_view>

#include "host/host_files.h"
#include "host/host_processes.h"

namespace host {

// A save that was done, and what it may still have to tell: the flush of
// its directory, which failed after the new file was in place (a power cut
// may then still bring the old one back).
struct Saved {
    Error directory_unflushed;
};

// Puts exactly bytes at path; on failure the old file, if any, is still there.
Result<Saved> replace_file(HostFileSystem& host, const std::string& path, std::string_view bytes,
                           HostProcesses& processes = posix_processes());

// The same in steps, for a file written piece by piece: the pieces are
// gathered and go to the disk at the commit, all at once.
class Replacement {
public:
    explicit Replacement(HostFileSystem& host, HostProcesses& processes = posix_processes())
        : host_(&host), processes_(&processes) {}
    ~Replacement() { abandon(); }
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // Finds what path names (following symlinks), refuses a file that may not
    // be replaced and opens the temporary file. Nothing is open on failure.
    Done begin(const std::string& path);
    // Adds bytes to the contents; fails only when no replacement is begun.
    Done append(std::string_view bytes);
    // Done when the target holds exactly the contents appended; on failure
    // it may be called again and starts over with the same contents.
    Result<Saved> commit();
    // Throws the temporary file away; the target stays as it was.
    void abandon();

private:
    enum class Way { unnamed, named, in_place };

    unsigned creation_mode() const;
    Done open_temporary();
    Done fill_temporary();
    void drop_temporary();
    Done put_in_place();
    Done commit_in_place();
    void restore_in_place(std::string_view old_bytes, bool old_whole);
    void mark_in_use();
    void remove_stale_temporaries();
    bool in_use(const std::string& path);
    std::string new_temporary_name();

    HostFileSystem* host_;
    HostProcesses* processes_;
    std::string target_;
    std::string directory_;
    bool target_exists_ = false;
    EntryStatus replaced_;
    Way way_ = Way::unnamed;
    Descriptor temporary_;
    std::string temporary_name_;  // the named temporary file, "" when none
    bool naming_failed_ = false;  // the last put_in_place could not name the unnamed file
    bool active_ = false;
    std::string contents_;
};

// The name of our temporary files is ".~save-<process>-<n>.tmp"; the process
// that made it, or 0 when name is not one of them.
constexpr std::string_view temporary_prefix = ".~save-";
constexpr std::string_view temporary_suffix = ".tmp";
int temporary_file_owner(std::string_view name);

}  // namespace host
