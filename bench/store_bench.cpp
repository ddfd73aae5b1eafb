#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "BareSqlite.h"

namespace {

// One transaction of K upserts straight into SQLite. Args: K rows, then the sizes of the long
// and the short text; rows cycle through an int, a long text and a short text. {3, 150, 40} is
// what registering one map element writes.
void BM_BareSqliteWalTransaction(benchmark::State& state) {
    const auto rowCount = static_cast<size_t>(state.range(0));
    const std::string longText(static_cast<size_t>(state.range(1)), 'L');
    const std::string shortText(static_cast<size_t>(state.range(2)), 's');
    bench::BareSqliteFile file;
    std::vector<bench::BareRow> rows(rowCount);
    int64_t element = 0;
    for (auto _ : state) {
        // Fresh keys each time: a newly registered element adds rows rather than rewriting them.
        const std::string prefix = "map.element." + std::to_string(element++) + ".";
        for (size_t i = 0; i < rowCount; ++i) {
            rows[i].first = prefix + std::to_string(i);
            switch (i % 3) {
                case 0:
                    rows[i].second = static_cast<int32_t>(element);
                    break;
                case 1:
                    rows[i].second = longText;
                    break;
                default:
                    rows[i].second = shortText;
                    break;
            }
        }
        file.WriteTransaction(rows);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(rowCount));
}
BENCHMARK(BM_BareSqliteWalTransaction)->Args({3, 150, 40});

}  // namespace
