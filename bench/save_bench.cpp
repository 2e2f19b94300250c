// The editor's save of a full field (50 x 43 cells, the largest file it
// writes, 6457 bytes) as F3 writes it after its dialog: each number, text
// and line end through the console's record operations, the file put in
// place by the host's safe replace in a fresh directory under /tmp.

#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "backends/headless/headless_backend.h"
#include "console/console.h"
#include "console/console_records.h"
#include "sprite/field.h"
#include "sprite/spt_file.h"

namespace {

void BM_SaveFullFieldHeadless(benchmark::State& state) {
    char pattern[] = "/tmp/save_bench_XXXXXX";
    const std::string directory = ::mkdtemp(pattern);
    const std::string file = directory + "/FULL.SPT";
    backends::headless::HeadlessBackend backend;
    console::Console con(backend);
    const sprite::Extent field{0, 0, sprite::field_columns - 1, sprite::field_rows - 1};
    for (auto _ : state) {
        con.open_file_for_writing("C:" + file);
        console::ConsoleRecords records(con);
        sprite::write_spt(records, field, [](int column, int row) { return 1 + (column + row) % 15; });
        con.close_file();
    }
    std::remove(file.c_str());
    ::rmdir(directory.c_str());
}
BENCHMARK(BM_SaveFullFieldHeadless)->Unit(benchmark::kMillisecond);

}  // namespace
