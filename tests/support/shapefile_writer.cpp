/*
 * Writes small shapefiles through GDAL's OGR API. WriteShapefile creates the dataset, then one
 * layer named after the file, then its fields in order, and then adds each feature through
 * AddFeature, which maps values to fields by position and parses the feature's WKT. The WKT
 * helpers build that text from coordinate pairs using Number, so coordinates keep full double
 * precision. The dataset is closed, and so written out, when its owning pointer leaves
 * WriteShapefile.
 */
#include "support/shapefile_writer.h"

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <QDir>
#include <QFileInfo>

namespace support {

namespace {

std::string Number(double v) {
    return QString::number(v, 'g', 17).toStdString();
}

// Pairs become "x y" joined by commas, e.g. {(1,2),(3,4)} gives "1 2,3 4"; an empty list gives an
// empty string.
std::string Coordinates(const std::vector<XY>& points) {
    std::string text;
    for (const auto& [x, y] : points) {
        if (!text.empty())
            text += ",";
        text += Number(x) + " " + Number(y);
    }
    return text;
}

// Value i goes to field i, and nullopt makes that field NULL. A WKT string that does not parse
// fails the feature before anything is added. The parsed geometry is handed over to the feature,
// which then owns it.
bool AddFeature(OGRLayer& layer, const ShapeFeature& row) {
    OGRFeatureUniquePtr feature(OGRFeature::CreateFeature(layer.GetLayerDefn()));
    for (size_t i = 0; i < row.values.size(); ++i) {
        if (row.values[i]) {
            feature->SetField(static_cast<int>(i), row.values[i]->c_str());
        } else {
            feature->SetFieldNull(static_cast<int>(i));
        }
    }
    if (!row.wkt.empty()) {
        OGRGeometry* geometry = nullptr;
        if (OGRGeometryFactory::createFromWkt(row.wkt.c_str(), nullptr, &geometry) != OGRERR_NONE)
            return false;
        feature->SetGeometryDirectly(geometry);
    }
    return layer.CreateFeature(feature.get()) == OGRERR_NONE;
}

}  // namespace

bool WriteShapefile(const QString& path, OGRwkbGeometryType type,
                    const std::vector<ShapeField>& fields,
                    const std::vector<ShapeFeature>& features, const char* encoding) {
    // Registering the drivers on every call lets the writer work without any setup done elsewhere.
    GDALAllRegister();
    QDir().mkpath(QFileInfo(path).path());
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("ESRI Shapefile");
    if (driver == nullptr)
        return false;
    GDALDatasetUniquePtr ds(
        driver->Create(path.toUtf8().constData(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!ds)
        return false;
    // The option array ends with nullptr, as GDAL's option lists must. It is passed only when an
    // encoding is given, so an empty "ENCODING=" option is never sent.
    const std::string option = encoding ? std::string("ENCODING=") + encoding : std::string();
    const char* options[] = {option.c_str(), nullptr};
    OGRLayer* layer =
        ds->CreateLayer(QFileInfo(path).completeBaseName().toUtf8().constData(), nullptr, type,
                        encoding ? const_cast<char**>(options) : nullptr);
    if (layer == nullptr)
        return false;
    for (const ShapeField& f : fields) {
        OGRFieldDefn defn(f.name.c_str(), f.type);
        defn.SetWidth(f.width);
        defn.SetPrecision(f.precision);
        if (layer->CreateField(&defn) != OGRERR_NONE)
            return false;
    }
    // The first feature OGR refuses ends the write with false, leaving whatever files were already
    // made.
    for (const ShapeFeature& row : features) {
        if (!AddFeature(*layer, row))
            return false;
    }
    return true;
}

std::string PointWkt(double x, double y) {
    return "POINT (" + Number(x) + " " + Number(y) + ")";
}

std::string LineWkt(const std::vector<XY>& points) {
    return "LINESTRING (" + Coordinates(points) + ")";
}

// The ring is closed by repeating its first point when the last one differs, e.g. three points
// become four. An already closed or empty ring is left as it is.
std::string PolygonWkt(std::vector<XY> ring) {
    if (!ring.empty() && ring.front() != ring.back())
        ring.push_back(ring.front());
    return "POLYGON ((" + Coordinates(ring) + "))";
}

}  // namespace support
