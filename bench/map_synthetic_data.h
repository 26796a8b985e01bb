#pragma once

// Large synthetic shapefiles for the map benchmarks, written through OGR once and kept in
// $QUINTARA_BENCH_DATA (default /tmp/quintara-bench) for later runs.
//
//   polygons.shp  100,000 polygons (a 400 x 250 grid of jagged 49-gons), 5,000,000 vertices;
//                 fields CLASS (integer 0..9) and REGION (text, 260 values)
//   points.shp    1,000,000 points scattered over the same area; fields V (real), KIND (0..4)
//   polygons_1m.shp           1,000,000 polygons (a 1000 x 1000 grid of jagged 10-gons); fields
//                             CLASS, REGION
//   polygons_1m_id.shp        the same polygons with a third field, ID (1 to 1,000,000), last:
//                             a theme whose last field is unique, as many real tables end
//   polygons_1m_id_first.shp  the same fields with ID first, so that the last field is REGION
//                             (260 values): the same data, coloured by a field of few values

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <array>
#include <cmath>
#include <cstdio>
#include <random>

#include "mapcontrol/geometry.h"
#include "mapcontrol/symbol.h"

namespace benchdata {

constexpr int kColumns = 400;
constexpr int kRows = 250;
constexpr double kCell = 1000;     // map units per grid cell
constexpr int kRingVertices = 49;  // plus the closing vertex: 50 per polygon
constexpr int kPointCount = 1000000;
constexpr int kClasses = 10;

// The class colours both renderers use (0x00BBGGRR), so the pictures compare like with like.
inline quint32 ClassColor(int i) {
    static constexpr std::array<quint32, kClasses> colors = {
        mapcontrol::Bgr(141, 211, 199), mapcontrol::Bgr(255, 255, 179),
        mapcontrol::Bgr(190, 186, 218), mapcontrol::Bgr(251, 128, 114),
        mapcontrol::Bgr(128, 177, 211), mapcontrol::Bgr(253, 180, 98),
        mapcontrol::Bgr(179, 222, 105), mapcontrol::Bgr(252, 205, 229),
        mapcontrol::Bgr(188, 128, 189), mapcontrol::Bgr(204, 235, 197)};
    return colors[static_cast<size_t>(i % kClasses)];
}

inline mapcontrol::Rectangle FullArea() {
    mapcontrol::Rectangle r;
    r.left = 0;
    r.right = kColumns * kCell;
    r.bottom = 0;
    r.top = kRows * kCell;
    return r;
}

// A quarter of the width and height about the centre: a sixteenth of the area.
inline mapcontrol::Rectangle ZoomArea() {
    mapcontrol::Rectangle r = FullArea();
    r.ScaleRectangle(0.25);
    return r;
}

inline QString Folder() {
    const QString configured = qEnvironmentVariable("QUINTARA_BENCH_DATA");
    const QString folder =
        configured.isEmpty() ? QStringLiteral("/tmp/quintara-bench") : configured;
    QDir().mkpath(folder);
    return folder;
}

namespace detail {

inline GDALDatasetUniquePtr CreateShapefile(const QString& path) {
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("ESRI Shapefile");
    return GDALDatasetUniquePtr(
        driver->Create(path.toUtf8().constData(), 0, 0, 0, GDT_Unknown, nullptr));
}

// Where a grid's polygons carry a unique ID field: none, before the other fields, or after them.
enum class IdField { None, First, Last };

// A grid of columns x rows polygons of ringVertices vertices (plus the closing one) over the full
// area.
inline bool WritePolygonGrid(const QString& path, int columns, int rows, int ringVertices,
                             IdField idField = IdField::None) {
    auto ds = CreateShapefile(path);
    if (!ds) {
        return false;
    }
    OGRLayer* layer = ds->CreateLayer("polygons", nullptr, wkbPolygon, nullptr);
    OGRFieldDefn id("ID", OFTInteger);
    id.SetWidth(9);
    OGRFieldDefn cls("CLASS", OFTInteger);
    OGRFieldDefn region("REGION", OFTString);
    region.SetWidth(12);
    if ((idField == IdField::First && layer->CreateField(&id) != OGRERR_NONE) ||
        layer->CreateField(&cls) != OGRERR_NONE || layer->CreateField(&region) != OGRERR_NONE ||
        (idField == IdField::Last && layer->CreateField(&id) != OGRERR_NONE)) {
        return false;
    }
    std::mt19937 random(42);
    std::uniform_real_distribution<double> jitter(0.75, 1.0);
    const double cell = kCell * kColumns / columns;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < columns; ++col) {
            OGRFeatureUniquePtr feature(OGRFeature::CreateFeature(layer->GetLayerDefn()));
            feature->SetField("CLASS", (col * 7 + row * 3) % kClasses);
            char name[32];
            std::snprintf(name, sizeof name, "R%02d-%02d", col * kColumns / columns / 20,
                          row * kRows / rows / 20);
            feature->SetField("REGION", name);
            if (idField != IdField::None) {
                feature->SetField("ID", row * columns + col + 1);
            }
            const double cx = (col + 0.5) * cell;
            const double cy = (row + 0.5) * cell;
            OGRLinearRing ring;
            ring.setNumPoints(ringVertices + 1);
            for (int k = 0; k < ringVertices; ++k) {
                const double a = -2 * M_PI * k / ringVertices;  // clockwise, as shapefiles want
                const double r = 0.5 * cell * jitter(random);
                ring.setPoint(k, cx + r * std::cos(a), cy + r * std::sin(a));
            }
            ring.setPoint(ringVertices, ring.getX(0), ring.getY(0));
            OGRPolygon polygon;
            polygon.addRing(&ring);
            feature->SetGeometry(&polygon);
            if (layer->CreateFeature(feature.get()) != OGRERR_NONE) {
                return false;
            }
        }
    }
    return true;
}

inline bool WritePolygons(const QString& path) {
    return WritePolygonGrid(path, kColumns, kRows, kRingVertices);
}

// A million polygons of 10 vertices (plus the closing one) over the same area.
inline bool WriteMillionPolygons(const QString& path) {
    return WritePolygonGrid(path, 1000, 1000, 10);
}

// The million polygons with a unique ID as their last field, and with it as their first.
inline bool WriteMillionPolygonsIdLast(const QString& path) {
    return WritePolygonGrid(path, 1000, 1000, 10, IdField::Last);
}
inline bool WriteMillionPolygonsIdFirst(const QString& path) {
    return WritePolygonGrid(path, 1000, 1000, 10, IdField::First);
}

inline bool WritePoints(const QString& path) {
    auto ds = CreateShapefile(path);
    if (!ds) {
        return false;
    }
    OGRLayer* layer = ds->CreateLayer("points", nullptr, wkbPoint, nullptr);
    OGRFieldDefn value("V", OFTReal);
    OGRFieldDefn kind("KIND", OFTInteger);
    if (layer->CreateField(&value) != OGRERR_NONE || layer->CreateField(&kind) != OGRERR_NONE) {
        return false;
    }
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(0, kColumns * kCell);
    std::uniform_real_distribution<double> y(0, kRows * kCell);
    std::normal_distribution<double> v(100, 15);
    for (int i = 0; i < kPointCount; ++i) {
        OGRFeatureUniquePtr feature(OGRFeature::CreateFeature(layer->GetLayerDefn()));
        feature->SetField("V", v(random));
        feature->SetField("KIND", i % 5);
        OGRPoint point(x(random), y(random));
        feature->SetGeometry(&point);
        if (layer->CreateFeature(feature.get()) != OGRERR_NONE) {
            return false;
        }
    }
    return true;
}

// Written under a temporary name and renamed, so an interrupted run never leaves half a file
// that later runs would take for the real one.
template <typename Writer>
QString Ensure(const QString& name, Writer write) {
    const QString path = Folder() + "/" + name + ".shp";
    if (QFileInfo::exists(path)) {
        return path;
    }
    const QString partial = Folder() + "/" + name + "_partial.shp";
    if (!write(partial)) {
        return {};
    }
    for (const char* ext : {".shx", ".dbf", ".prj", ".cpg", ".shp"}) {
        const QString from = Folder() + "/" + name + "_partial" + ext;
        if (QFileInfo::exists(from)) {
            QFile::remove(Folder() + "/" + name + ext);
            QFile::rename(from, Folder() + "/" + name + ext);
        }
    }
    // The .shp goes last so that its presence means the set is complete.
    return QFileInfo::exists(path) ? path : QString();
}

}  // namespace detail

inline QString PolygonsPath() {
    return detail::Ensure("polygons", detail::WritePolygons);
}
inline QString MillionPolygonsPath() {
    return detail::Ensure("polygons_1m", detail::WriteMillionPolygons);
}
inline QString MillionPolygonsIdLastPath() {
    return detail::Ensure("polygons_1m_id", detail::WriteMillionPolygonsIdLast);
}
inline QString MillionPolygonsIdFirstPath() {
    return detail::Ensure("polygons_1m_id_first", detail::WriteMillionPolygonsIdFirst);
}
inline QString PointsPath() {
    return detail::Ensure("points", detail::WritePoints);
}

// The path of a data set named on a benchmark's command line ("synthetic-polygons",
// "synthetic-polygons-1m", "synthetic-polygons-1m-id", "synthetic-polygons-1m-id-first",
// "synthetic-points"; written when missing), or the name itself, taken as a file.
inline QString ResolveDataSet(const QString& name) {
    if (name == QLatin1String("synthetic-polygons")) {
        return PolygonsPath();
    }
    if (name == QLatin1String("synthetic-polygons-1m")) {
        return MillionPolygonsPath();
    }
    if (name == QLatin1String("synthetic-polygons-1m-id")) {
        return MillionPolygonsIdLastPath();
    }
    if (name == QLatin1String("synthetic-polygons-1m-id-first")) {
        return MillionPolygonsIdFirstPath();
    }
    if (name == QLatin1String("synthetic-points")) {
        return PointsPath();
    }
    return name;
}

inline QString NaturalEarthPath() {
    QString folder = qEnvironmentVariable("QUINTARA_SAMPLES");
    if (folder.isEmpty()) {
        folder = QDir::homePath() + "/.local/share/quintara/drive_c/amostra";
    }
    const QString path = folder + "/naturalearth_lowres.shp";
    return QFileInfo::exists(path) ? path : QString();
}

}  // namespace benchdata
