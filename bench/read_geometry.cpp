// read_geometry: reads the geometry of one shapefile into flat coordinate arrays by one of three
// routes, for choosing how the map reads its layers (bench/compare_geometry_read.sh):
//
//   read_geometry ogr|arrow|shapelib SHAPEFILE
//
// "ogr": OGR features one by one, each geometry copied out of its OGR objects (the route the map
// took before); "arrow": OGR's Arrow stream (GDAL 3.6), the geometry column's WKB walked and
// copied and the FIDs kept; "shapelib": shapelib's records copied straight into the arrays (the
// map's route now). Every route reserves the coordinates once, from the size of the .shp.
// SHAPEFILE may also be "synthetic-polygons" or "synthetic-points". Prints load_ms, features and
// vertices, one "name=value" per line.
#include <gdal_priv.h>
#include <ogr_recordbatch.h>
#include <ogrsf_frmts.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <cstring>
#include <vector>

#include "map_layers_common.h"
#include "mapreaders/geometry_appender.h"
#include "mapreaders/shapefile_geometry.h"

namespace {

int Fail(const char* message) {
    std::fprintf(stderr, "read_geometry: %s\n", message);
    return 1;
}

struct Read {
    size_t features = 0;
    size_t vertices = 0;
};

// Only the shapefile driver, as the map registers it.
GDALDatasetUniquePtr Open(const QString& path) {
    if (GDALGetDriverByName("ESRI Shapefile") == nullptr)
        RegisterOGRShape();
    const char* const drivers[] = {"ESRI Shapefile", nullptr};
    return GDALDatasetUniquePtr(GDALDataset::Open(
        path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, nullptr, nullptr));
}

// Room for every vertex the .shp can hold (16 bytes each), reserved once as the map does.
size_t VertexBound(const QString& path) {
    const qint64 bytes = QFileInfo(path).size();
    return bytes > 100 ? static_cast<size_t>(bytes - 100) / 16 : 0;
}

bool ReadWithOgr(const QString& path, Read& read) {
    const GDALDatasetUniquePtr dataset = Open(path);
    if (!dataset)
        return false;
    mapcontrol::FeatureGeometry g;
    g.kind = mapcontrol::FeatureGeometry::Polygons;
    g.xy.reserve(2 * VertexBound(path));
    mapreaders::GeometryAppender appender(g, false);
    for (auto& feature : *dataset->GetLayer(0)) appender.Append(feature->GetGeometryRef());
    read = {g.FeatureCount(), g.PointCount()};
    return true;
}

// Walks one WKB geometry (little-endian, 2D, as GDAL writes it), appending its vertices.
const unsigned char* Walk(const unsigned char* p, mapcontrol::LayerArray<double>& xy) {
    uint32_t type = 0;
    std::memcpy(&type, p + 1, 4);
    p += 5;
    const auto count = [&p] {
        uint32_t n = 0;
        std::memcpy(&n, p, 4);
        p += 4;
        return n;
    };
    const auto points = [&](uint32_t n) {
        const size_t at = xy.size();
        xy.resize(at + 2 * n);
        std::memcpy(xy.data() + at, p, 16 * static_cast<size_t>(n));
        p += 16 * static_cast<size_t>(n);
    };
    switch (type % 1000) {
        case 1:
            points(1);
            break;
        case 2:
            points(count());
            break;
        case 3:
            for (uint32_t r = count(); r > 0; --r) points(count());
            break;
        default:
            for (uint32_t k = count(); k > 0; --k) p = Walk(p, xy);
            break;
    }
    return p;
}

bool ReadWithArrow(const QString& path, Read& read) {
    const GDALDatasetUniquePtr dataset = Open(path);
    if (!dataset)
        return false;
    ArrowArrayStream stream;
    if (!dataset->GetLayer(0)->GetArrowStream(&stream, nullptr))
        return false;
    ArrowSchema schema;
    if (stream.get_schema(&stream, &schema) != 0)
        return false;
    int column = -1;
    int fidColumn = -1;
    for (int64_t i = 0; i < schema.n_children; ++i) {
        if (std::strcmp(schema.children[i]->format, "z") == 0)
            column = static_cast<int>(i);
        else if (std::strcmp(schema.children[i]->format, "l") == 0 && fidColumn < 0)
            fidColumn = static_cast<int>(i);  // the FIDs come first, as 64-bit integers
    }
    schema.release(&schema);
    if (column < 0 || fidColumn < 0)
        return false;
    mapcontrol::LayerArray<double> xy;
    xy.reserve(2 * VertexBound(path));
    std::vector<int64_t> fids;
    for (;;) {
        ArrowArray batch;
        if (stream.get_next(&stream, &batch) != 0 || batch.release == nullptr)
            break;
        const ArrowArray* wkb = batch.children[column];
        const auto* offsets = static_cast<const int32_t*>(wkb->buffers[1]);
        const auto* bytes = static_cast<const unsigned char*>(wkb->buffers[2]);
        const ArrowArray* fid = batch.children[fidColumn];
        const auto* fidValues = static_cast<const int64_t*>(fid->buffers[1]) + fid->offset;
        fids.insert(fids.end(), fidValues, fidValues + fid->length);
        for (int64_t i = 0; i < wkb->length; ++i) {
            const int64_t k = i + wkb->offset;
            if (offsets[k + 1] > offsets[k])
                Walk(bytes + offsets[k], xy);
        }
        read.features += static_cast<size_t>(batch.length);
        batch.release(&batch);
    }
    stream.release(&stream);
    read.vertices = xy.size() / 2;
    return true;
}

bool ReadWithShapelib(const QString& path, Read& read) {
    const std::atomic<bool> never{false};
    const mapreaders::ShapeRecords records = mapreaders::ReadShapeRecords(path, never);
    read = {records.geometry.FeatureCount(), records.geometry.PointCount()};
    return records.plain;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3)
        return Fail("usage: read_geometry ogr|arrow|shapelib SHAPEFILE");
    QString path = QString::fromLocal8Bit(argv[2]);
    if (path == "synthetic-polygons")
        path = benchdata::PolygonsPath();
    else if (path == "synthetic-polygons-1m")
        path = benchdata::MillionPolygonsPath();
    else if (path == "synthetic-points")
        path = benchdata::PointsPath();
    const std::string route = argv[1];
    QElapsedTimer clock;
    clock.start();
    Read read;
    const bool ok = route == "ogr"        ? ReadWithOgr(path, read)
                    : route == "arrow"    ? ReadWithArrow(path, read)
                    : route == "shapelib" ? ReadWithShapelib(path, read)
                                          : false;
    if (!ok)
        return Fail("cannot read the shapefile that way");
    std::printf("file=%s\nload_ms=%.1f\nfeatures=%zu\nvertices=%zu\n",
                path.toLocal8Bit().constData(), static_cast<double>(clock.nsecsElapsed()) / 1e6,
                read.features, read.vertices);
    return 0;
}
