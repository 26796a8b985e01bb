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
#include "support/shapefile_writer.h"

namespace modeltest {

// A map layer opened on `path`; a failure to open is reported with the layer's own message.
inline std::shared_ptr<mapcontrol::MapLayer> OpenLayer(const QString& path) {
    auto layer = mapcontrol::CreateMapLayer();
    layer->SetFile(path);
    EXPECT_TRUE(layer->Open()) << layer->LastError().toStdString();
    return layer;
}

using FieldSpec = support::ShapeField;
using FeatureSpec = support::ShapeFeature;

// Writes a shapefile with the given fields and features (in FID order) and returns its path, or
// an empty text when OGR refuses it. `encoding` is the DBF encoding OGR writes ("" writes the
// bytes as given, without .cpg).
inline QString WriteShapefile(const QString& folder, const QString& fileName,
                              OGRwkbGeometryType type, const std::vector<FieldSpec>& fields,
                              const std::vector<FeatureSpec>& features,
                              const char* encoding = "UTF-8") {
    const QString path = folder + "/" + fileName;
    return support::WriteShapefile(path, type, fields, features, encoding) ? path : QString();
}

inline std::string Square(double x0, double y0, double size) {
    const auto s = [](double v) { return std::to_string(v); };
    return "POLYGON((" + s(x0) + " " + s(y0) + "," + s(x0 + size) + " " + s(y0) + "," +
           s(x0 + size) + " " + s(y0 + size) + "," + s(x0) + " " + s(y0 + size) + "," + s(x0) +
           " " + s(y0) + "))";
}

}  // namespace modeltest
