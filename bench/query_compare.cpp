// The attribute query over 100,000 synthetic polygons (a text and a number field), measured two
// ways.
//
//   query_compare [ROUNDS]                  (default 7)
// In one run, ours against a plain OGR attribute-filter scan of the same file, taking turns at
// going first. Ours: the real main window and query window, from the search button ("Realiza
// pesquisa") to the matches drawn in yellow on the main map: the redraw of the map with its
// 100,000 polygons, the search after the layer, the yellow drawing, the result extent and the
// overview's redraw. OGR: open the file, set the attribute filter, read every matching feature
// with its geometry. Both sides' match counts and extents must agree. Prints the file's path
// (`parcels=`), an expression every round's matches equal (`expression=`), the median time of
// each side and last `query_scan_ratio=<ours/ogr>`.
//
//   query_compare --once SHAPEFILE EXPRESSION
// What a user does in one whole run of the program: the main window opens the file as a theme,
// the query window asks the expression and the matches are drawn in yellow; prints the matches
// (`matches=`) and their extent (`extent=<xmin> <ymin> <xmax> <ymax>`), for a comparison of whole
// processes.
//
//   query_compare --path DATA
// Prints the path of a benchmark data set (see map_synthetic_data.h; "parcels" for the parcels
// above), writing it when missing.

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <vector>

#include "map_synthetic_data.h"
#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/recordset.h"
#include "platform/memory.h"
#include "platform/paths.h"
#include "platform/scripted_dialogs.h"
#include "viewer/dialogs/query_window.h"
#include "viewer/model/query_report.h"
#include "viewer/remote/no_remote_sources.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/simplefrm/viewer_windows.h"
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

// The main window with the shapefile as its one theme, the query window open on it.
class QueryWindows {
  public:
    explicit QueryWindows(const QString& path)
        : form_(windows_.ForMainWindow(), remote::NoRemoteSourcesFactory()),
          query_(form_, form_, form_, form_) {
        windows_.Form5 = &query_;
        form_.resize(1000, 700);
        form_.show();
        dialogs_.openFileNames.push_back(platform::ToWindowsPath(path));
        form_.SpeedButton3Click();
        form_.SelectTheme(0);
        form_.SpeedButton10->SetDown(true);
        form_.SpeedButton10Click();
    }

    bool Ready() const { return query_.isVisible() && dialogs_.messages.empty(); }

    // "Realiza pesquisa" on `expression`: the matches drawn in yellow; their count and extent.
    Outcome Ask(const QString& expression) {
        query_.Edit1->setText(expression);
        QElapsedTimer timer;
        timer.start();
        query_.SpeedButton7Click();
        Outcome out;
        out.seconds = timer.nsecsElapsed() / 1e9;
        out.count = form_.QueryThemeLayer(0)->SearchExpression(expression).Count();
        if (const auto extent = viewer::ResultRectangle(form_.QueryResultExtent())) {
            out.extent = *extent;
        } else {
            out.count = -1;
        }
        return out;
    }

  private:
    platform::ScopedScriptedDialogs dialogs_;
    ViewerWindows windows_;
    TForm1 form_;
    TForm5 query_;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int Interleaved(int rounds) {
    const QString path = benchdata::detail::Ensure("parcels", WriteParcels);
    if (path.isEmpty()) {
        std::fprintf(stderr, "cannot write the parcels\n");
        return 1;
    }
    QueryWindows windows(path);
    if (!windows.Ready()) {
        std::fprintf(stderr, "the query window did not open on the parcels\n");
        return 1;
    }
    std::vector<double> ours;
    std::vector<double> ogr;
    int matches = 0;
    for (int round = 0; round < rounds; ++round) {
        const QString expression = Expression(round);
        // Even rounds start with ours, odd ones with OGR.
        const Outcome first = round % 2 == 0 ? windows.Ask(expression) : RunOgr(path, expression);
        const Outcome second = round % 2 == 0 ? RunOgr(path, expression) : windows.Ask(expression);
        const Outcome& mine = round % 2 == 0 ? first : second;
        const Outcome& theirs = round % 2 == 0 ? second : first;
        ours.push_back(mine.seconds);
        ogr.push_back(theirs.seconds);
        matches = mine.count;
        if (theirs.count != mine.count || !SameExtent(mine.extent, theirs.extent)) {
            std::fprintf(stderr, "results differ: ogr %d matches, ours %d\n", theirs.count,
                         mine.count);
            return 1;
        }
    }
    std::printf("parcels=%s\n", path.toLocal8Bit().constData());
    std::printf("expression=%s\n", Expression(0).toUtf8().constData());
    std::printf("matches: %d of %d, extents equal; medians of %d rounds\n", matches,
                kColumns * kRows, rounds);
    std::printf("ours (search button to yellow drawing): %.4f s\n", Median(ours));
    std::printf("ogr (attribute-filter scan): %.4f s\n", Median(ogr));
    std::printf("query_scan_ratio=%.3f\n", Median(ours) / Median(ogr));
    return 0;
}

int Once(const QString& path, const QString& expression) {
    QueryWindows windows(path);
    if (!windows.Ready()) {
        std::fprintf(stderr, "the query window did not open on %s\n", path.toLocal8Bit().data());
        return 1;
    }
    const Outcome out = windows.Ask(expression);
    std::printf("matches=%d\nextent=%.6f %.6f %.6f %.6f\n", out.count, out.extent.left,
                out.extent.bottom, out.extent.right, out.extent.top);
    return out.count < 0 ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("QUINTARA_HOME", home.path().toUtf8());
    QApplication app(argc, argv);
    platform::SetPhysicalMemoryFunction([] { return 8ull << 30; });
    if (argc == 4 && std::strcmp(argv[1], "--once") == 0) {
        return Once(QString::fromLocal8Bit(argv[2]), QString::fromUtf8(argv[3]));
    }
    if (argc == 3 && std::strcmp(argv[1], "--path") == 0) {
        const QString name = QString::fromLocal8Bit(argv[2]);
        const QString path = name == QLatin1String("parcels")
                                 ? benchdata::detail::Ensure("parcels", WriteParcels)
                                 : benchdata::ResolveDataSet(name);
        if (path.isEmpty() || !QFileInfo::exists(path)) {
            std::fprintf(stderr, "no data set %s\n", argv[2]);
            return 1;
        }
        std::printf("%s\n", path.toLocal8Bit().constData());
        return 0;
    }
    return Interleaved(argc > 1 ? std::max(1, std::atoi(argv[1])) : 7);
}
