#pragma once

// Tiny shapefiles made on the spot for the drawing tests.

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <initializer_list>
#include <vector>

#include "mapcontrol/geometry.h"

namespace drawtest {

// The colour of one pixel without alpha, for comparisons with QColor(r, g, b).
inline QColor PixelAt(const QImage& image, int x, int y) {
    return QColor(image.pixel(x, y)).toRgb();
}

struct Ring {
    std::vector<std::pair<double, double>> points;  // closed or not; closed on writing
};

// Writes a shapefile of polygons (one ring each) or lines or points with an integer field
// "ID" (1, 2, ...) and a text field "NAME". Returns its path.
class ShapefileMaker {
  public:
    explicit ShapefileMaker(const QTemporaryDir& dir) : dir_(dir.path()) {}

    QString Polygons(const QString& name, const std::vector<Ring>& rings) {
        return Write(name, wkbPolygon, rings);
    }
    QString Lines(const QString& name, const std::vector<Ring>& lines) {
        return Write(name, wkbLineString, lines);
    }
    QString Points(const QString& name, const std::vector<std::pair<double, double>>& points) {
        std::vector<Ring> singles;
        for (const auto& p : points) {
            singles.push_back(Ring{{p}});
        }
        return Write(name, wkbPoint, singles);
    }

  private:
    QString Write(const QString& name, OGRwkbGeometryType type, const std::vector<Ring>& items) {
        GDALAllRegister();
        const QString path = dir_ + "/" + name + ".shp";
        GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("ESRI Shapefile");
        GDALDatasetUniquePtr ds(
            driver->Create(path.toUtf8().constData(), 0, 0, 0, GDT_Unknown, nullptr));
        OGRLayer* layer = ds->CreateLayer(name.toUtf8().constData(), nullptr, type, nullptr);
        OGRFieldDefn id("ID", OFTInteger);
        layer->CreateField(&id);
        OGRFieldDefn text("NAME", OFTString);
        layer->CreateField(&text);
        int n = 0;
        for (const Ring& item : items) {
            OGRFeatureUniquePtr feature(OGRFeature::CreateFeature(layer->GetLayerDefn()));
            feature->SetField("ID", ++n);
            feature->SetField("NAME", ("f" + std::to_string(n)).c_str());
            if (type == wkbPoint) {
                OGRPoint point(item.points[0].first, item.points[0].second);
                feature->SetGeometry(&point);
            } else if (type == wkbLineString) {
                OGRLineString line;
                for (const auto& [x, y] : item.points) {
                    line.addPoint(x, y);
                }
                feature->SetGeometry(&line);
            } else {
                OGRLinearRing ring;
                for (const auto& [x, y] : item.points) {
                    ring.addPoint(x, y);
                }
                ring.closeRings();
                OGRPolygon polygon;
                polygon.addRing(&ring);
                feature->SetGeometry(&polygon);
            }
            EXPECT_EQ(layer->CreateFeature(feature.get()), OGRERR_NONE);
        }
        return path;
    }

    QString dir_;
};

// A map extent given as the map reads it: left, right, top, bottom.
inline mapcontrol::Rectangle Rect(double left, double right, double top, double bottom) {
    mapcontrol::Rectangle r;
    r.left = left;
    r.right = right;
    r.top = top;
    r.bottom = bottom;
    return r;
}

inline Ring Box(double left, double bottom, double right, double top) {
    return Ring{{{left, bottom}, {left, top}, {right, top}, {right, bottom}}};
}

}  // namespace drawtest
