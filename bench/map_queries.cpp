// What the viewer asks of a loaded shapefile per click or per dialog: point and distance
// searches, statistics and the distinct values of a field.
#include <QCoreApplication>
#include <random>

#include "map_layers_common.h"

namespace {

// Each accessor goes through benchdata::Cached, so the benchmarks of this program share one open
// layer per file, opened by whichever benchmark asks first; a missing file yields null, which
// SKIP_WITHOUT turns into a skipped benchmark.
std::shared_ptr<mapcontrol::MapLayer> Polygons() {
    return benchdata::Cached(benchdata::PolygonsPath());
}
std::shared_ptr<mapcontrol::MapLayer> Points() {
    return benchdata::Cached(benchdata::PointsPath());
}
std::shared_ptr<mapcontrol::MapLayer> World() {
    return benchdata::Cached(benchdata::NaturalEarthPath());
}

// Clicks spread over the layer's extent, the same sequence in every run.
class Clicks {
  public:
    // x is drawn from [left, right) and y from [bottom, top), so the extent's bottom must not lie
    // above its top.
    explicit Clicks(const mapcontrol::Rectangle& area)
        : x_(area.left, area.right), y_(area.bottom, area.top) {}
    // A braced list is evaluated left to right, so x is always drawn before y from the one engine,
    // and seed 1 gives every new Clicks the same sequence of points.
    mapcontrol::Point Next() { return {x_(random_), y_(random_)}; }

  private:
    std::mt19937 random_{1};
    std::uniform_real_distribution<double> x_;
    std::uniform_real_distribution<double> y_;
};

// Each iteration is one click; found sums the hits, and kAvgIterations divides by the iteration
// count, so 3,500 hits over 1,000 iterations reads as 3.5 per click.
void SearchShapeClick(benchmark::State& state, const std::shared_ptr<mapcontrol::MapLayer>& layer) {
    SKIP_WITHOUT(layer, state);
    Clicks clicks(layer->Extent());
    int64_t found = 0;
    for (auto _ : state) {
        found += layer->SearchShape(clicks.Next(), 12, QString()).Count();
    }
    state.counters["found_per_click"] =
        benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

// distance is in the layer's map units, so each caller passes a value sized to its own data.
void SearchByDistanceClick(benchmark::State& state,
                           const std::shared_ptr<mapcontrol::MapLayer>& layer, double distance) {
    SKIP_WITHOUT(layer, state);
    Clicks clicks(layer->Extent());
    int64_t found = 0;
    for (auto _ : state) {
        found += layer->SearchByDistance(clicks.Next(), distance, QString()).Count();
    }
    state.counters["found_per_click"] =
        benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

void Statistics(benchmark::State& state, const std::shared_ptr<mapcontrol::MapLayer>& layer,
                const QString& field) {
    SKIP_WITHOUT(layer, state);
    // The recordset is fetched once before the loop, so the time covers only CalculateStatistics
    // over the records, not getting them.
    const mapcontrol::Recordset all = layer->Records();
    for (auto _ : state) {
        benchmark::DoNotOptimize(all.CalculateStatistics(field));
    }
}

// As the classification window does it: walk every record and keep each text once.
void UniqueValues(benchmark::State& state, const std::shared_ptr<mapcontrol::MapLayer>& layer,
                  const QString& field) {
    SKIP_WITHOUT(layer, state);
    int count = 0;
    for (auto _ : state) {
        // A new collection each iteration, so every pass starts empty; the count kept is that of
        // the last pass, and stays 0 if the loop never runs.
        auto values = mapcontrol::CreateStrings();
        // Unlike Statistics, opening the recordset is inside the loop and so is timed with the
        // walk.
        for (auto records = layer->Records(); !records.Eof(); records.MoveNext()) {
            values->Add(records.Fields().Item(field).ValueAsString());
        }
        count = values->Count();
    }
    state.counters["values"] = count;
}

void BM_SearchShapePolygons100k(benchmark::State& s) {
    SearchShapeClick(s, Polygons());
}
void BM_SearchShapeNaturalEarth(benchmark::State& s) {
    SearchShapeClick(s, World());
}
void BM_SearchByDistancePoints1M(benchmark::State& s) {
    // Twice kCell: 2,000 map units, the width of two grid cells.
    SearchByDistanceClick(s, Points(), 2 * benchdata::kCell);
}
void BM_SearchByDistancePolygons100k(benchmark::State& s) {
    // One kCell, 1,000 map units, about the size of one polygon of the grid.
    SearchByDistanceClick(s, Polygons(), benchdata::kCell);
}
void BM_SearchByDistanceNaturalEarth(benchmark::State& s) {
    SearchByDistanceClick(s, World(), 2.0);
}
void BM_StatisticsPoints1M(benchmark::State& s) {
    Statistics(s, Points(), "V");
}
void BM_StatisticsPolygons100k(benchmark::State& s) {
    Statistics(s, Polygons(), "CLASS");
}
void BM_StatisticsNaturalEarth(benchmark::State& s) {
    Statistics(s, World(), "pop_est");
}
void BM_UniqueValuesPolygons100k(benchmark::State& s) {
    UniqueValues(s, Polygons(), "REGION");
}
void BM_UniqueValuesPoints1M(benchmark::State& s) {
    UniqueValues(s, Points(), "KIND");
}
void BM_UniqueValuesNaturalEarth(benchmark::State& s) {
    UniqueValues(s, World(), "name");
}

// Only the reported unit is set; the library chooses each benchmark's iteration count.
BENCHMARK(BM_SearchShapePolygons100k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchShapeNaturalEarth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchByDistancePoints1M)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchByDistancePolygons100k)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SearchByDistanceNaturalEarth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StatisticsPoints1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsPolygons100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StatisticsNaturalEarth)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UniqueValuesPolygons100k)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UniqueValuesPoints1M)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UniqueValuesNaturalEarth)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    // The application object is built before benchmark::Initialize and lives until main returns,
    // so it exists through every benchmark run.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
