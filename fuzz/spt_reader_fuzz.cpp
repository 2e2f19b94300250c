// Any bytes, read as an SPT file through the console's record operations and
// the shared SPT reader, as the editor and the demo read one: every cell read
// is a colour, and every failure arrives at the installed handler.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "console/console.h"
#include "console/headless/headless_backend.h"
#include "fuzz/memory_file_system.h"
#include "sprite/spt_file.h"

namespace {

struct Abandoned {};

// Cells read beyond this many are not read: the reader's own work per
// line is the same, and a header may claim a billion cells.
constexpr long long max_cells = 50LL * 43 * 4;

console::HeadlessBackend& reading_from(console::HeadlessBackend& backend,
                                       console::HostFileSystem& files) {
    backend.use_files(files);
    return backend;
}

struct Session {
    fuzz::MemoryFileSystem files;
    console::HeadlessBackend backend;
    console::Console con;

    Session() : con(reading_from(backend, files)) {
        con.install_failure_handler([](console::Condition) { throw Abandoned{}; });
    }
};

void read_sprite(console::Console& con) {
    con.open_file_for_reading("INPUT.SPT");
    const sprite::SptHeader header = sprite::read_spt_header(con);
    const long long cells =
        (static_cast<long long>(header.last_column) + 1) * (header.last_row + 1);
    for (long long i = 0; i < cells && i < max_cells; ++i) {
        const int colour = sprite::read_spt_cell(con);
        if (colour < 0 || colour > 15) std::abort();
    }
    con.close_file();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Session* session = new Session;
    session->files.set_contents(data, size);
    try {
        read_sprite(session->con);
    } catch (const Abandoned&) {
        session->con.discard_file();
    }
    if (session->con.file_open()) std::abort();
    return 0;
}
