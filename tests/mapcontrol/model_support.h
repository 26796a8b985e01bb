#pragma once

// Tiny shapefiles written through OGR for the map-control model tests, and the layers opened on
// them.

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <optional>
#include <string>
#include <vector>

#include "mapcontrol/factories.h"
#include "mapcontrol/map_layer.h"

namespace modeltest {

// A map layer opened on `path`; a failure to open is reported with the layer's own message.
inline std::shared_ptr<mapcontrol::MapLayer> OpenLayer(const QString& path) {
    auto layer = mapcontrol::CreateMapLayer();
    layer->SetFile(path);
    EXPECT_TRUE(layer->Open()) << layer->LastError().toStdString();
    return layer;
}

struct FieldSpec {
    std::string name;
    OGRFieldType type = OFTString;
    int width = 0;
    int precision = 0;
};

struct FeatureSpec {
    std::string wkt;                                 // empty: no geometry
    std::vector<std::optional<std::string>> values;  // nullopt: NULL
};

// Writes a shapefile with the given fields and features (in FID order) and returns its path.
// `encoding` is the DBF encoding OGR writes ("" writes the bytes as given, without .cpg).
inline QString WriteShapefile(const QString& folder, const QString& fileName,
                              OGRwkbGeometryType type, const std::vector<FieldSpec>& fields,
                              const std::vector<FeatureSpec>& features,
                              const char* encoding = "UTF-8") {
    GDALAllRegister();
    const QString path = folder + "/" + fileName;
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("ESRI Shapefile");
    GDALDatasetUniquePtr ds(
        driver->Create(path.toUtf8().constData(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!ds)
        return {};
    const std::string option = std::string("ENCODING=") + encoding;
    const char* options[] = {option.c_str(), nullptr};
    OGRLayer* layer = ds->CreateLayer(QFileInfo(path).completeBaseName().toUtf8().constData(),
                                      nullptr, type, const_cast<char**>(options));
    for (const FieldSpec& f : fields) {
        OGRFieldDefn defn(f.name.c_str(), f.type);
        defn.SetWidth(f.width);
        defn.SetPrecision(f.precision);
        if (layer->CreateField(&defn) != OGRERR_NONE)
            return {};
    }
    for (const FeatureSpec& row : features) {
        OGRFeatureUniquePtr feature(OGRFeature::CreateFeature(layer->GetLayerDefn()));
        for (size_t i = 0; i < row.values.size(); ++i) {
            if (row.values[i]) {
                feature->SetField(static_cast<int>(i), row.values[i]->c_str());
            } else {
                feature->SetFieldNull(static_cast<int>(i));
            }
        }
        if (!row.wkt.empty()) {
            OGRGeometry* geometry = nullptr;
            OGRGeometryFactory::createFromWkt(row.wkt.c_str(), nullptr, &geometry);
            feature->SetGeometryDirectly(geometry);
        }
        if (layer->CreateFeature(feature.get()) != OGRERR_NONE)
            return {};
    }
    return path;
}

inline std::string Square(double x0, double y0, double size) {
    const auto s = [](double v) { return std::to_string(v); };
    return "POLYGON((" + s(x0) + " " + s(y0) + "," + s(x0 + size) + " " + s(y0) + "," +
           s(x0 + size) + " " + s(y0 + size) + "," + s(x0) + " " + s(y0 + size) + "," + s(x0) +
           " " + s(y0) + "))";
}

}  // namespace modeltest
