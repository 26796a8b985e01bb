// load_shapefile: reads one shapefile once and reports how long it took, for the comparison of
// our layer loading with a plain OGR scan of the same features and fields
// (bench/compare_load.sh).
//
//   load_shapefile ours|today|ogr SHAPEFILE
//   load_shapefile touch BYTES
//
// SHAPEFILE may also name a benchmark data set ("synthetic-polygons", "synthetic-polygons-1m",
// "synthetic-polygons-1m-id", "synthetic-polygons-1m-id-first", "synthetic-points").
// "ours" opens a map layer as the viewer does (what it keeps in memory; the spatial index is built
// in the background after the load, and the wait for it is timed apart as index_ms), then gives
// it the viewer's default colours, one class per value of the last field (colour_ms, and the
// growth of the peak memory they cause, colour_peak_bytes); "today"
// reads the same layer through OGR alone (the reader before geometry went through shapelib);
// "ogr" opens the file through OGR and visits every feature's geometry and every field's value in
// its own type, keeping nothing. Prints load_ms, features and a checksum of what was read (the
// same sum over every feature's least x and its field values for all three, so the reads can be
// compared: ours and today's is taken from the layer after the timed load), and for ours and
// today the bytes the layer keeps (kept_bytes, without the index), the growth of the process's
// peak memory during the load (peak_bytes) and their ratio (peak_ratio), and the peak until the
// spatial index is built against all the layer keeps, index included (indexed_peak_ratio), one
// "name=value" per line. "touch" only writes BYTES once into fresh memory, advised and mapped in
// as the layer's arrays are: the least any load that keeps BYTES must spend, whatever it reads.
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <QElapsedTimer>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <fstream>
#include <memory>
#include <string>

#include "map_layers_common.h"
#include "mapcontrol/huge_pages.h"
#include "mapcontrol/layer_data.h"
#include "mapcontrol/map_layer.h"
#include "mapreaders/shapefile_reader.h"
#include "viewer/model/default_renderer.h"

namespace {

int Fail(const char* message) {
    std::fprintf(stderr, "load_shapefile: %s\n", message);
    return 1;
}

struct Scan {
    long long features = 0;
    double checksum = 0;
    std::shared_ptr<mapcontrol::MapLayer> layer;        // ours
    std::shared_ptr<const mapcontrol::LayerData> data;  // ours and today
};

// The scan's checksum over what a layer holds: per feature its least x, then each field's value
// in the field's type (texts and dates by their length in UTF-8, NULL as 0 or empty), in the
// order OGR gives them.
double ChecksumOf(const mapcontrol::LayerData& data) {
    const mapcontrol::FeatureGeometry& g = data.geometry;
    const mapcontrol::AttributeTable& table = data.table;
    double sum = 0;
    for (int f = 0; f < data.FeatureCount(); ++f) {
        if (g.hasGeometry[static_cast<size_t>(f)]) {
            sum += g.Bounds(static_cast<size_t>(f)).left;
        }
        for (int i = 0; i < table.FieldCount(); ++i) {
            switch (table.Column(i).type) {
                case mapcontrol::IntegerField:
                case mapcontrol::RealField:
                    sum += table.Number(f, i).value_or(0);
                    break;
                default:
                    sum += static_cast<double>(table.ValueAsString(f, i).toUtf8().size());
                    break;
            }
        }
    }
    return sum;
}

// A line of /proc/self/status in bytes (VmRSS, VmHWM).
long long StatusBytes(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0)
            return std::stoll(line.substr(prefix.size())) * 1024;
    }
    return 0;
}

// What any program that reads the file must do at least: every feature, its geometry and the
// value of each field in the field's type.
// Only the shapefile driver is registered, as the map does.
bool ScanWithOgr(const QString& path, Scan& scan) {
    if (GDALGetDriverByName("ESRI Shapefile") == nullptr)
        RegisterOGRShape();
    const char* const drivers[] = {"ESRI Shapefile", nullptr};
    GDALDatasetUniquePtr dataset(GDALDataset::Open(
        path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, nullptr, nullptr));
    if (!dataset || dataset->GetLayerCount() < 1) {
        return false;
    }
    OGRLayer* layer = dataset->GetLayer(0);
    const OGRFeatureDefn* defn = layer->GetLayerDefn();
    const int fields = defn->GetFieldCount();
    for (auto& feature : *layer) {
        ++scan.features;
        if (const OGRGeometry* geometry = feature->GetGeometryRef()) {
            OGREnvelope box;
            geometry->getEnvelope(&box);
            scan.checksum += box.MinX;
        }
        for (int i = 0; i < fields; ++i) {
            switch (defn->GetFieldDefn(i)->GetType()) {
                case OFTInteger:
                case OFTInteger64:
                    scan.checksum += static_cast<double>(feature->GetFieldAsInteger64(i));
                    break;
                case OFTReal:
                    scan.checksum += feature->GetFieldAsDouble(i);
                    break;
                default:
                    scan.checksum += static_cast<double>(std::strlen(feature->GetFieldAsString(i)));
                    break;
            }
        }
    }
    return true;
}

bool LoadOurs(const QString& path, Scan& scan) {
    const auto layer = benchdata::OpenLayer(path);
    if (!layer) {
        return false;
    }
    scan.features = layer->FeatureCount();
    scan.data = layer->Data();
    scan.layer = layer;
    return true;
}

bool LoadToday(const QString& path, Scan& scan) {
    QString error;
    auto data = mapreaders::ReadShapefileWithOgr(path, error);
    if (!data)
        return false;
    scan.features = data->FeatureCount();
    scan.data = std::move(data);
    return true;
}

// Writes `bytes` once into memory fresh from the kernel, as a layer fills its reserved arrays.
int TouchFreshMemory(const char* bytesText) {
    const size_t bytes = std::strtoull(bytesText, nullptr, 10);
    if (bytes == 0)
        return Fail("touch needs a byte count");
    QElapsedTimer clock;
    clock.start();
    const auto block = std::make_unique_for_overwrite<char[]>(bytes);
    mapcontrol::AdviseHugePages(block.get(), bytes);
    mapcontrol::PrepareForWriting(block.get(), bytes);
    std::memset(block.get(), 1, bytes);
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    std::printf("load_ms=%.1f\nchecksum=%d\n", ms, block[bytes / 2]);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    const std::string mode = argc == 3 ? argv[1] : "";
    if (mode == "touch")
        return TouchFreshMemory(argv[2]);
    if (mode != "ours" && mode != "today" && mode != "ogr") {
        return Fail("usage: load_shapefile ours|today|ogr SHAPEFILE | touch BYTES");
    }
    const QString path = benchdata::ResolveDataSet(QString::fromLocal8Bit(argv[2]));
    const long long rssBefore = StatusBytes("VmRSS");
    QElapsedTimer clock;
    clock.start();
    Scan scan;
    const bool read = mode == "ours"    ? LoadOurs(path, scan)
                      : mode == "today" ? LoadToday(path, scan)
                                        : ScanWithOgr(path, scan);
    if (!read) {
        return Fail("cannot read the shapefile");
    }
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const long long peak = StatusBytes("VmHWM") - rssBefore;
    std::printf("file=%s\nload_ms=%.1f\nfeatures=%lld\n", path.toLocal8Bit().constData(), ms,
                scan.features);
    if (scan.data) {
        clock.restart();
        const size_t indexBytes = scan.data->Index().MemoryBytes();
        const double indexMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        const size_t bytes = scan.data->MemoryBytes();
        const size_t kept = bytes - indexBytes;
        const long long peakWithIndex = StatusBytes("VmHWM") - rssBefore;
        std::printf(
            "index_ms=%.1f\nmemory_bytes=%zu\nindex_bytes=%zu\nbytes_per_feature=%.1f\n"
            "kept_bytes=%zu\npeak_bytes=%lld\npeak_ratio=%.2f\nindexed_peak_ratio=%.2f\n",
            indexMs, bytes, indexBytes,
            static_cast<double>(bytes) / static_cast<double>(scan.features), kept, peak,
            static_cast<double>(peak) / static_cast<double>(kept),
            static_cast<double>(peakWithIndex) / static_cast<double>(bytes));
        if (scan.layer) {
            // The viewer's colours, once the index is built: their time and what they add to
            // the peak.
            clock.restart();
            ApplyDefaultRenderer(*scan.layer);
            std::printf("colour_ms=%.1f\ncolour_peak_bytes=%lld\n",
                        static_cast<double>(clock.nsecsElapsed()) / 1e6,
                        StatusBytes("VmHWM") - rssBefore - peakWithIndex);
        }
        scan.checksum = ChecksumOf(*scan.data);
    }
    std::printf("checksum=%.17g\n", scan.checksum);
    return 0;
}
