// Loading and drawing large shapefiles: the synthetic polygons and points, and the world map.
#include <QGuiApplication>

#include "map_layers_common.h"
#include "mapcontrol/render_job.h"
#include "mapcontrol/view_transform.h"

namespace {

// The size of every rendered image; FitToAspect receives it with each requested area.
const QSize kScreen(1280, 1024);

// The path is resolved by the caller before Load runs, so writing a missing synthetic file is
// never timed.
void Load(benchmark::State& state, const QString& path) {
    if (path.isEmpty()) {
        state.SkipWithError("benchmark data not available");
        return;
    }
    for (auto _ : state) {
        // Each iteration opens its own layer instead of the cached one; it is released at the end
        // of the body, still inside the timed loop.
        auto layer = benchdata::OpenLayer(path);
        benchmark::DoNotOptimize(layer);
        if (!layer) {
            state.SkipWithError("cannot open the data");
            return;
        }
    }
}

void Render(benchmark::State& state, const std::shared_ptr<mapcontrol::MapLayer>& layer,
            const mapcontrol::Rectangle& area) {
    SKIP_WITHOUT(layer, state);
    // The settings are built once; each iteration constructs a new RenderJob from them, so only
    // the job and its drawing are timed.
    mapcontrol::MapSettings settings;
    settings.size = kScreen;
    settings.extent = mapcontrol::FitToAspect(area, kScreen);
    settings.layers = {layer};
    for (auto _ : state) {
        mapcontrol::RenderJob job(settings);
        QImage image = job.Run();
        benchmark::DoNotOptimize(image);
    }
}

std::shared_ptr<mapcontrol::MapLayer> Polygons() {
    // The renderer is replaced on each call on the cached layer, which the other benchmarks of
    // this program share.
    auto layer = benchdata::Cached(benchdata::PolygonsPath());
    if (layer) {
        layer->SetRenderer(benchdata::ClassRenderer(mapcontrol::Symbol::Fill));
    }
    return layer;
}

std::shared_ptr<mapcontrol::MapLayer> Points() {
    auto layer = benchdata::Cached(benchdata::PointsPath());
    if (layer) {
        auto renderer = benchdata::ClassRenderer(mapcontrol::Symbol::Marker);
        // ClassRenderer sets CLASS; the points have no such field, so the values are read from
        // KIND instead, whose 0 to 4 meet only the first five of the ten classes.
        renderer->SetField("KIND");
        layer->SetRenderer(renderer);
    }
    return layer;
}

// No renderer is set, so the world is drawn with whatever the opened layer already has.
std::shared_ptr<mapcontrol::MapLayer> World() {
    return benchdata::Cached(benchdata::NaturalEarthPath());
}

mapcontrol::Rectangle WorldArea() {
    mapcontrol::Rectangle r;
    r.left = -180;
    r.right = 180;
    r.top = 90;
    r.bottom = -90;
    return r;
}

mapcontrol::Rectangle WorldZoom() {
    mapcontrol::Rectangle r = WorldArea();
    // The same 0.25 factor as ZoomArea, so the world's Zoom16 case shrinks its area just as the
    // synthetic cases do.
    r.ScaleRectangle(0.25);
    return r;
}

void BM_LoadPolygons100k(benchmark::State& s) {
    Load(s, benchdata::PolygonsPath());
}
void BM_LoadPoints1M(benchmark::State& s) {
    Load(s, benchdata::PointsPath());
}
void BM_LoadNaturalEarth(benchmark::State& s) {
    Load(s, benchdata::NaturalEarthPath());
}
void BM_RenderPolygonsFull(benchmark::State& s) {
    Render(s, Polygons(), benchdata::FullArea());
}
void BM_RenderPolygonsZoom16(benchmark::State& s) {
    Render(s, Polygons(), benchdata::ZoomArea());
}
void BM_RenderPointsFull(benchmark::State& s) {
    Render(s, Points(), benchdata::FullArea());
}
void BM_RenderPointsZoom16(benchmark::State& s) {
    Render(s, Points(), benchdata::ZoomArea());
}
void BM_RenderNaturalEarthFull(benchmark::State& s) {
    Render(s, World(), WorldArea());
}
void BM_RenderNaturalEarthZoom16(benchmark::State& s) {
    Render(s, World(), WorldZoom());
}

// Fixed at three iterations rather than a count the library chooses.
BENCHMARK(BM_LoadPolygons100k)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadPoints1M)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_LoadNaturalEarth)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPolygonsFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPolygonsZoom16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPointsFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderPointsZoom16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderNaturalEarthFull)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderNaturalEarthZoom16)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Fonts and image formats need a GUI application object, even off screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        // Set only when unset, so a caller can still pick another Qt platform.
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
