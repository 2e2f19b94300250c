// The shared SPT reader over bytes in memory: the largest sprite, and a file
// whose one cell line is 8 MB long (read through and dropped past its kept
// length), which shows the cost per byte of the streaming reader.

#include <benchmark/benchmark.h>

#include <string>

#include "sprite/byte_records.h"
#include "sprite/extent.h"
#include "sprite/field.h"
#include "sprite/spt_file.h"

namespace {

std::string largest_sprite_bytes() {
    sprite::ByteRecordSink sink;
    const sprite::Extent field{0, 0, sprite::field_columns - 1, sprite::field_rows - 1};
    sprite::write_spt(sink, field, [](int column, int row) { return 1 + (column + row) % 15; });
    return sink.bytes();
}

void read_all(const std::string& bytes, benchmark::State& state) {
    for (auto _ : state) {
        sprite::ByteRecordSource source(bytes);
        int sum = 0;
        sprite::read_spt(
            source, [](const sprite::SptHeader&) {}, [&sum](int, int, int colour) { sum += colour; });
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(bytes.size()));
}

void BM_ReadLargestSprite(benchmark::State& state) { read_all(largest_sprite_bytes(), state); }
BENCHMARK(BM_ReadLargestSprite)->Unit(benchmark::kMicrosecond);

void BM_ReadLongCellLine(benchmark::State& state) {
    read_all("0,0\r\n" + std::string(std::size_t{8} << 20, '!') + "\r\n", state);
}
BENCHMARK(BM_ReadLongCellLine)->Unit(benchmark::kMillisecond);

}  // namespace
