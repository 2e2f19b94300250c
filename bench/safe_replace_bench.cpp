#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "host/host_files.h"
#include "host/safe_replace.h"

namespace {

// The largest SPT file (50 x 43 cells) replacing itself in a fresh directory
// under /tmp: the cost of a save with both flushes, by way of temporary file.
class NoUnnamedFiles : public host::PosixFileSystem {
public:
    host::Result<host::Descriptor> open_temporary(const std::string&, unsigned) override {
        return host::Error{EOPNOTSUPP};
    }
};

template <typename Host>
void BM_ReplaceLargestSprite(benchmark::State& state) {
    char pattern[] = "/tmp/spt-bench-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);
    const std::string target = (dir / "SHIP.SPT").string();
    const std::string bytes(6457, '!');
    Host host;
    for (auto _ : state) {
        if (!host::replace_file(host, target, bytes).ok()) state.SkipWithError("the save failed");
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_ReplaceLargestSprite<host::PosixFileSystem>)
    ->Name("BM_ReplaceLargestSprite/unnamed")
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReplaceLargestSprite<NoUnnamedFiles>)
    ->Name("BM_ReplaceLargestSprite/named")
    ->Unit(benchmark::kMillisecond);

}  // namespace
