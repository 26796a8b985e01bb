// The attribute query against a plain OGR attribute-filter scan of the same file, in one run and
// interleaved. Ours: the real main window and query window, from the search button
// ("Realiza pesquisa") to the matches drawn in yellow on the main map: the redraw of the map
// with its 100,000 polygons, the search after the layer, the yellow drawing, the result extent
// and the overview's redraw. OGR: open the file, set the attribute filter, read every matching
// feature with its geometry. Both sides' match counts and extents must agree. Prints the best
// time of each side and last `query_ratio=<ours/ogr>`.
//   query_compare [rounds]   (default 7)

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "map_synthetic_data.h"
#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/recordset.h"
#include "platform/memory.h"
#include "platform/paths.h"
#include "platform/scripted_dialogs.h"
#include "viewer/dialogs/query_report.h"
#include "viewer/dialogs/query_window.h"
#include "viewer/remote/no_remote_sources.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"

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
    mapcontrol::Rectangle extent;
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
    out.extent = {all.MinX, all.MaxX, all.MaxY, all.MinY};
    return out;
}

bool Near(double a, double b) {
    return std::abs(a - b) <= 1e-9 * std::max(1.0, std::abs(b));
}

bool SameExtent(const mapcontrol::Rectangle& a, const mapcontrol::Rectangle& b) {
    return Near(a.left, b.left) && Near(a.right, b.right) && Near(a.bottom, b.bottom) &&
           Near(a.top, b.top);
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("QUINTARA_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const QString path = benchdata::detail::Ensure("parcels", WriteParcels);
    if (path.isEmpty()) {
        std::fprintf(stderr, "cannot write the parcels\n");
        return 1;
    }

    platform::ScopedScriptedDialogs dialogs;
    platform::SetPhysicalMemoryFunction([] { return 8ull << 30; });
    TForm1 form(remote::NoRemoteSourcesFactory());
    TForm5 query(form);
    form.resize(1000, 700);
    form.show();
    dialogs.openFileNames.push_back(platform::ToWindowsPath(path));
    form.SpeedButton3Click();
    form.SelectTheme(0);
    form.SpeedButton10->SetDown(true);
    form.SpeedButton10Click();
    if (!query.isVisible() || !dialogs.messages.empty()) {
        std::fprintf(stderr, "the query window did not open on the parcels\n");
        return 1;
    }

    double bestOurs = std::numeric_limits<double>::max();
    double bestOgr = std::numeric_limits<double>::max();
    int matches = 0;
    for (int round = 0; round < rounds; ++round) {
        const QString expression = Expression(round);
        query.Edit1->setText(expression);
        QElapsedTimer timer;
        timer.start();
        query.SpeedButton7Click();
        bestOurs = std::min(bestOurs, timer.nsecsElapsed() / 1e9);
        const auto ours = viewer::ResultRectangle(form.QueryResultExtent());
        matches = form.QueryThemeLayer(0)->SearchExpression(expression).Count();

        const Outcome ogr = RunOgr(path, expression);
        bestOgr = std::min(bestOgr, ogr.seconds);
        if (!ours || ogr.count != matches || !SameExtent(*ours, ogr.extent)) {
            std::fprintf(stderr, "results differ: ogr %d matches, ours %d\n", ogr.count, matches);
            return 1;
        }
    }
    std::printf("matches: %d of %d, extents equal\n", matches, kColumns * kRows);
    std::printf("ours (search button to yellow drawing): %.4f s\n", bestOurs);
    std::printf("ogr (attribute-filter scan): %.4f s\n", bestOgr);
    std::printf("query_ratio=%.3f\n", bestOurs / bestOgr);
    return 0;
}
