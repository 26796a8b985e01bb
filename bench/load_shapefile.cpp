// load_shapefile: reads one shapefile once and reports how long it took, for the comparison of
// our layer loading with a plain OGR scan of the same features and fields
// (bench/compare_load.sh).
//
//   load_shapefile ours|ogr SHAPEFILE
//
// SHAPEFILE may also be "synthetic-polygons" or "synthetic-points". "ours" opens a map layer as
// the viewer does (what it keeps in memory; the spatial index waits for the first search or the
// first view of part of the layer, and is timed apart as index_ms); "ogr" opens the
// file through OGR and visits every feature's geometry and every field's value in its own type,
// keeping nothing. Prints load_ms, features and a checksum of what was read, and for ours the
// bytes the layer keeps in memory, one "name=value" per line.
#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <QElapsedTimer>
#include <cstdio>
#include <cstring>

#include "map_layers_common.h"
#include "mapcontrol/layer_data.h"

namespace {

int Fail(const char* message) {
    std::fprintf(stderr, "load_shapefile: %s\n", message);
    return 1;
}

struct Scan {
    long long features = 0;
    double checksum = 0;
    std::shared_ptr<mapcontrol::MapLayer> layer;  // ours only
};

// What any program that reads the file must do at least: every feature, its geometry and the
// value of each field in the field's type.
bool ScanWithOgr(const QString& path, Scan& scan) {
    GDALAllRegister();
    GDALDatasetUniquePtr dataset(
        GDALDataset::Open(path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY));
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
    scan.checksum = layer->Extent().left;
    scan.layer = layer;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[1], "ours") != 0 && std::strcmp(argv[1], "ogr") != 0)) {
        return Fail("usage: load_shapefile ours|ogr SHAPEFILE");
    }
    QString path = QString::fromLocal8Bit(argv[2]);
    if (path == "synthetic-polygons") {
        path = benchdata::PolygonsPath();
    } else if (path == "synthetic-points") {
        path = benchdata::PointsPath();
    }
    QElapsedTimer clock;
    clock.start();
    Scan scan;
    const bool ours = std::strcmp(argv[1], "ours") == 0;
    if (!(ours ? LoadOurs(path, scan) : ScanWithOgr(path, scan))) {
        return Fail("cannot read the shapefile");
    }
    const double ms = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    std::printf("file=%s\nload_ms=%.1f\nfeatures=%lld\nchecksum=%.3f\n",
                path.toLocal8Bit().constData(), ms, scan.features, scan.checksum);
    if (ours) {
        clock.restart();
        scan.layer->Data()->Index();
        const double indexMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        const size_t bytes = scan.layer->Data()->MemoryBytes();
        std::printf("index_ms=%.1f\nmemory_bytes=%zu\nbytes_per_feature=%.1f\n", indexMs, bytes,
                    static_cast<double>(bytes) / static_cast<double>(scan.features));
    }
    return 0;
}
