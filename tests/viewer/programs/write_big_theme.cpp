// Writes a big theme through OGR for the tests of the real program: `count` points, or squares
// of 0.9 units, on a grid 1000 wide, each with an integer field K of seven values (so the theme
// gets a legend of seven classes).
//   write_big_theme points|squares <count> <path.shp>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace {

OGRGeometryUniquePtr Geometry(bool squares, long long i) {
    const double x = static_cast<double>(i % 1000);
    const double y = static_cast<double>(i / 1000);
    if (!squares) {
        return OGRGeometryUniquePtr(new OGRPoint(x, y));
    }
    auto ring = std::make_unique<OGRLinearRing>();
    ring->addPoint(x, y);
    ring->addPoint(x, y + 0.9);
    ring->addPoint(x + 0.9, y + 0.9);
    ring->addPoint(x + 0.9, y);
    ring->addPoint(x, y);
    auto polygon = std::make_unique<OGRPolygon>();
    polygon->addRingDirectly(ring.release());
    return OGRGeometryUniquePtr(polygon.release());
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 ||
        (std::strcmp(argv[1], "points") != 0 && std::strcmp(argv[1], "squares") != 0)) {
        std::fprintf(stderr, "usage: %s points|squares <count> <path.shp>\n", argv[0]);
        return 2;
    }
    const bool squares = std::strcmp(argv[1], "squares") == 0;
    const long long count = std::atoll(argv[2]);
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("ESRI Shapefile");
    GDALDatasetUniquePtr dataset(
        driver == nullptr ? nullptr : driver->Create(argv[3], 0, 0, 0, GDT_Unknown, nullptr));
    OGRLayer* layer =
        dataset ? dataset->CreateLayer("tema", nullptr, squares ? wkbPolygon : wkbPoint, nullptr)
                : nullptr;
    OGRFieldDefn field("K", OFTInteger);
    if (layer == nullptr || layer->CreateField(&field) != OGRERR_NONE) {
        std::fprintf(stderr, "cannot create %s\n", argv[3]);
        return 1;
    }
    OGRFeatureUniquePtr feature(OGRFeature::CreateFeature(layer->GetLayerDefn()));
    for (long long i = 0; i < count; ++i) {
        feature->SetFID(OGRNullFID);
        feature->SetField(0, static_cast<int>(i % 7));
        feature->SetGeometryDirectly(Geometry(squares, i).release());
        if (layer->CreateFeature(feature.get()) != OGRERR_NONE) {
            std::fprintf(stderr, "cannot write feature %lld of %s\n", i, argv[3]);
            return 1;
        }
    }
    return 0;
}
