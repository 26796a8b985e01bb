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
#include "support/shapefile_writer.h"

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
        const QString path = dir_ + "/" + name + ".shp";
        std::vector<support::ShapeFeature> features;
        for (const Ring& item : items) {
            const std::string n = std::to_string(features.size() + 1);
            const std::string wkt = type == wkbPoint
                                        ? support::PointWkt(item.points[0].first,
                                                            item.points[0].second)
                                    : type == wkbLineString ? support::LineWkt(item.points)
                                                            : support::PolygonWkt(item.points);
            features.push_back({wkt, {n, "f" + n}});
        }
        EXPECT_TRUE(support::WriteShapefile(path, type, {{"ID", OFTInteger}, {"NAME"}}, features));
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
