// The module's one entry: the readers the map control asks for (see mapcontrol/file_readers.h).

#include "mapcontrol/file_readers.h"
#include "mapreaders/attribute_filter.h"
#include "mapreaders/ogr_predicates.h"
#include "mapreaders/raster_file.h"
#include "mapreaders/shapefile_reader.h"

namespace mapreaders {
namespace {

using mapcontrol::LayerData;
using mapcontrol::Shape;

// Adapts the map control's reader interface to this module's GDAL- and OGR-based functions. Each
// override forwards its arguments unchanged, so results, errors and progress come straight from
// those functions.
class GdalReaders final : public mapcontrol::FileReaders {
  public:
    std::shared_ptr<LayerData> ReadShapefile(
        const QString& nativePath, QString& error,
        const mapcontrol::ReadProgress& progress) const override {
        // Qualified with the namespace so the call reaches the free function, not this member of
        // the same name.
        return mapreaders::ReadShapefile(nativePath, error, 0, progress);
    }
    std::vector<int> FilterRecords(const QString& nativePath, const LayerData& data,
                                   const QByteArray& filter, bool& ok) const override {
        return FilterLayerRecords(nativePath, data, filter, ok);
    }
    std::vector<int> FeaturesNearShape(const LayerData& data, const Shape& shape,
                                       double distance) const override {
        return OgrFeaturesNearShape(data, shape, distance);
    }
    bool PointOnSurface(const Shape& polygons, mapcontrol::Point& point) const override {
        return OgrPointOnSurface(polygons, point);
    }
    std::unique_ptr<mapcontrol::RasterFile> OpenRaster(const QString& nativePath,
                                                       QString& error) const override {
        return OpenGdalRaster(nativePath, error);
    }
};

}  // namespace
}  // namespace mapreaders

// Exported with C linkage and default visibility so the map control can look the reader set up by
// this unmangled name. The function-local static is initialised once, even with concurrent first
// calls, and lives until the program ends, so the returned pointer stays valid and must not be
// deleted.
extern "C" __attribute__((visibility("default"))) const mapcontrol::FileReaders*
quintara_file_readers_1() {
    static const mapreaders::GdalReaders readers;
    return &readers;
}
