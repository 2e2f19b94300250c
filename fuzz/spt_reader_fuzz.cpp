// Any bytes, read as an SPT file by the shared SPT reader over the record
// rules, as the editor, the demo and sptconv read one: every cell read is a
// colour, and a file that cannot be read ends in a failure, nothing else.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "machine/failure.h"
#include "sprite/byte_records.h"
#include "sprite/spt_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    sprite::ByteRecordSource source(std::string_view(reinterpret_cast<const char*>(data), size));
    try {
        // A header may claim a billion cells; the reads end where the input does.
        sprite::read_spt(
            source, [](const sprite::SptHeader&) {},
            [](int, int, int colour) {
                if (colour < 0 || colour > 15) std::abort();
            });
    } catch (const machine::Failure&) {
    }
    return 0;
}
