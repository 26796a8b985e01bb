// Throughput of the grid-table conversion on tables held in memory, without disk costs.
#include <benchmark/benchmark.h>

#include <istream>
#include <ostream>
#include <streambuf>
#include <string>

#include "grid_conversion.h"

namespace {

// Takes the cell file and throws it away, so only the conversion is measured.
class Discard final : public std::streambuf {
  protected:
    std::streamsize xsputn(const char*, std::streamsize n) override { return n; }
    int_type overflow(int_type c) override { return traits_type::not_eof(c); }
};

// Reads a table held in memory without copying it for every run.
class TableView final : public std::streambuf {
  public:
    explicit TableView(std::string& table) {
        setg(table.data(), table.data(), table.data() + table.size());
    }
};

std::string PointTable(std::int64_t lines) {
    std::string table = "FID;GRID_CODE\r\n";
    for (std::int64_t i = 1; i <= lines; ++i) {
        table += ' ' + std::to_string(i) + ';' + std::to_string(i % 997) + ',' +
                 std::to_string(i % 100) + "\r\n";
    }
    return table;
}

void BM_ConvertGridTable(benchmark::State& state) {
    std::string table = PointTable(state.range(0));
    Discard discard;
    std::ostream out(&discard);
    for (auto _ : state) {
        TableView view(table);
        std::istream in(&view);
        benchmark::DoNotOptimize(converter::ConvertGridTable(in, out, 1000));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(table.size()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ConvertGridTable)->RangeMultiplier(16)->Range(1 << 10, 1 << 22);

}  // namespace

BENCHMARK_MAIN();
