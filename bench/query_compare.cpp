// The attribute query against a plain OGR attribute-filter scan of the same file, in one run and
// interleaved. Ours: from the search button of the query window to the matches drawn in yellow
// on the main map (the redraw of the map with its 100,000 polygons, the search, the drawing).
// OGR: open the file, set the attribute filter, read every matching feature with its geometry.
// Both sides report the number of matches and their extent, which must agree. Prints the best
// time of each side and last `query_ratio=<ours/ogr>`.
//   query_compare [rounds]   (default 7)

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <limits>

#include "map_synthetic_data.h"
#include "mapcontrol/factories.h"
#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "viewer/dialogs/query_search.h"

namespace {

constexpr int kColumns = 400;
constexpr int kRows = 250;
constexpr double kCell = 100;
// Each round asks a new expression (a condition that every record meets is added), so that no
// side answers from what it remembers of an earlier round.
QString Expression(int round) {
    return QStringLiteral("(NOME = 'Área 07' or VALOR < 500) and VALOR > -%1").arg(round + 1);
}

// 100,000 square parcels with a text field (50 names, accented) and a number field.
bool WriteParcels(const QString& path) {
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("ESRI Shapefile");
    GDALDatasetUniquePtr ds(
        driver->Create(path.toUtf8().constData(), 0, 0, 0, GDT_Unknown, nullptr));
    if (!ds) {
        return false;
    }
    const char* options[] = {"ENCODING=CP1252", nullptr};
    OGRLayer* layer = ds->CreateLayer("parcels", nullptr, wkbPolygon, const_cast<char**>(options));
    OGRFieldDefn name("NOME", OFTString);
    name.SetWidth(20);
    OGRFieldDefn value("VALOR", OFTReal);
    value.SetWidth(12);
    value.SetPrecision(2);
    if (layer->CreateField(&name) != OGRERR_NONE || layer->CreateField(&value) != OGRERR_NONE) {
        return false;
    }
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kColumns; ++col) {
            const int i = row * kColumns + col;
            OGRFeatureUniquePtr feature(OGRFeature::CreateFeature(layer->GetLayerDefn()));
            char text[32];
            std::snprintf(text, sizeof text, "Área %02d", (i * 7) % 50);
            feature->SetField("NOME", text);
            feature->SetField("VALOR", (i * 37) % 100000 + 0.25);
            OGRLinearRing ring;
            const double x = col * kCell;
            const double y = row * kCell;
            ring.addPoint(x, y);
            ring.addPoint(x, y + 0.9 * kCell);
            ring.addPoint(x + 0.9 * kCell, y + 0.9 * kCell);
            ring.addPoint(x + 0.9 * kCell, y);
            ring.addPoint(x, y);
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

struct Outcome {
    int count = 0;
    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    double seconds = 0;
};

Outcome RunOgr(const QString& path, const QString& expression) {
    QElapsedTimer timer;
    timer.start();
    Outcome out;
    GDALDatasetUniquePtr ds(GDALDataset::Open(path.toUtf8().constData(), GDAL_OF_VECTOR));
    OGRLayer* layer = ds->GetLayer(0);
    layer->SetAttributeFilter(expression.toUtf8().constData());
    OGREnvelope all;
    for (OGRFeatureUniquePtr f(layer->GetNextFeature()); f; f.reset(layer->GetNextFeature())) {
        OGREnvelope e;
        f->GetGeometryRef()->getEnvelope(&e);
        all.Merge(e);
        ++out.count;
    }
    out.seconds = timer.nsecsElapsed() / 1e9;
    out.xMin = all.MinX;
    out.xMax = all.MaxX;
    out.yMin = all.MinY;
    out.yMax = all.MaxY;
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const QString path = benchdata::detail::Ensure("parcels", WriteParcels);
    if (path.isEmpty()) {
        std::fprintf(stderr, "cannot write the parcels\n");
        return 1;
    }

    mapcontrol::Map map;
    map.resize(1000, 700);
    auto layer = mapcontrol::CreateMapLayer();
    layer->SetFile(path);
    if (!layer->Open() || !map.Layers().Add(layer)) {
        return 1;
    }
    viewer::QuerySearchResult last;
    QString expression;
    QObject::connect(&map, &mapcontrol::Map::AfterLayerDraw, &map, [&](int) {
        last = viewer::SearchAndDrawSelection(
            *layer, expression, false,
            [&](const mapcontrol::Shape& s, const mapcontrol::Symbol& y) { map.DrawShape(s, y); });
    });
    double bestOurs = std::numeric_limits<double>::max();
    double bestOgr = std::numeric_limits<double>::max();
    for (int round = 0; round < rounds; ++round) {
        expression = Expression(round);
        QElapsedTimer timer;
        timer.start();
        map.Refresh();
        bestOurs = std::min(bestOurs, timer.nsecsElapsed() / 1e9);
        const Outcome ogr = RunOgr(path, expression);
        bestOgr = std::min(bestOgr, ogr.seconds);
        if (ogr.count != last.count || ogr.xMin != last.extent.XMin() ||
            ogr.xMax != last.extent.XMax() || ogr.yMin != last.extent.YMin() ||
            ogr.yMax != last.extent.YMax()) {
            std::fprintf(stderr, "results differ: ogr %d, ours %d\n", ogr.count, last.count);
            return 1;
        }
    }
    std::printf("matches: %d of %d\n", last.count, kColumns * kRows);
    std::printf("ours: %.4f s\nogr: %.4f s\n", bestOurs, bestOgr);
    std::printf("query_ratio=%.3f\n", bestOurs / bestOgr);
    return 0;
}
