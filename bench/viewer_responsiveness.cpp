// How long the viewer's window thread goes without handling events while it opens a big theme,
// zooms in and goes back to the full extent: the real main window, driven by its own handlers,
// with a 10 ms timer on the window thread whose longest gap between two ticks is the longest
// freeze a user would feel. The same timer also hands a key press to a widget of the main window
// every tick; the longest time between two presses that reach it is the longest time input is
// held, by a freeze or by long work that keeps input from every window but its progress window.
//
//   viewer_responsiveness polygons1m|points16m ...
//
// Data sets (written once into $QUINTARA_BENCH_DATA, default /tmp/quintara-bench):
//   polygons1m  1,000,000 polygons (a 1000 x 1000 grid of jagged 19-gons); fields CLASS, REGION
//   points16m   16,000,000 points scattered over the same area; fields V, KIND
// Prints per step `step=<open|zoom_in|full_extent> data=<name> wall_ms=<ms> longest_gap_ms=<ms>
// input_held_ms=<ms>`; then, once the theme's spatial index (built in the background after the
// open) is ready, the same zoom in again: `zoom_after_index_ms=<ms> data=<name> index_wait_ms=<ms>`
// (not counted in the freeze); and last for each data set, `longest_freeze_ms=<ms> data=<name>`
// and `input_held_ms=<ms> data=<name>`.

#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <random>

#include "bench/map_synthetic_data.h"
#include "mapcontrol/layer_data.h"
#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "platform/scripted_dialogs.h"
#include "viewer/remote/no_remote_sources.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/simplefrm/viewer_windows.h"

namespace {

constexpr int kGrid = 1000;
constexpr int kRingVertices = 19;
constexpr qint64 kPoints = 16000000;

bool WriteGridPolygons(const QString& path) {
    auto ds = benchdata::detail::CreateShapefile(path);
    if (!ds) {
        return false;
    }
    OGRLayer* layer = ds->CreateLayer("polygons", nullptr, wkbPolygon, nullptr);
    OGRFieldDefn cls("CLASS", OFTInteger);
    OGRFieldDefn region("REGION", OFTString);
    region.SetWidth(12);
    if (layer->CreateField(&cls) != OGRERR_NONE || layer->CreateField(&region) != OGRERR_NONE) {
        return false;
    }
    std::mt19937 random(42);
    std::uniform_real_distribution<double> jitter(0.75, 1.0);
    for (int row = 0; row < kGrid; ++row) {
        for (int col = 0; col < kGrid; ++col) {
            OGRFeatureUniquePtr feature(OGRFeature::CreateFeature(layer->GetLayerDefn()));
            feature->SetField("CLASS", (col * 7 + row * 3) % benchdata::kClasses);
            char name[16];
            std::snprintf(name, sizeof name, "R%02d-%02d", col / 50, row / 50);
            feature->SetField("REGION", name);
            OGRLinearRing ring;
            ring.setNumPoints(kRingVertices + 1);
            for (int k = 0; k < kRingVertices; ++k) {
                const double a = -2 * M_PI * k / kRingVertices;
                const double r = 0.5 * benchdata::kCell * jitter(random);
                ring.setPoint(k, (col + 0.5) * benchdata::kCell + r * std::cos(a),
                              (row + 0.5) * benchdata::kCell + r * std::sin(a));
            }
            ring.setPoint(kRingVertices, ring.getX(0), ring.getY(0));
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

bool WriteManyPoints(const QString& path) {
    auto ds = benchdata::detail::CreateShapefile(path);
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
    std::uniform_real_distribution<double> x(0, kGrid * benchdata::kCell);
    std::uniform_real_distribution<double> y(0, kGrid * benchdata::kCell);
    std::normal_distribution<double> v(100, 15);
    OGRFeatureUniquePtr feature(OGRFeature::CreateFeature(layer->GetLayerDefn()));
    for (qint64 i = 0; i < kPoints; ++i) {
        feature->SetFID(OGRNullFID);
        feature->SetField("V", v(random));
        feature->SetField("KIND", static_cast<int>(i % 5));
        OGRPoint point(x(random), y(random));
        feature->SetGeometry(&point);
        if (layer->CreateFeature(feature.get()) != OGRERR_NONE) {
            return false;
        }
    }
    return true;
}

QString DataPath(const QString& name) {
    if (name == QLatin1String("polygons1m")) {
        return benchdata::detail::Ensure("polygons1m", WriteGridPolygons);
    }
    if (name == QLatin1String("points16m")) {
        return benchdata::detail::Ensure("points16m", WriteManyPoints);
    }
    return {};
}

// A widget of the main window that takes the key presses the heartbeat hands it, noting when
// each arrives.
class InputProbe final : public QWidget {
  public:
    explicit InputProbe(QWidget& window) : QWidget(&window) { resize(1, 1); }

    qint64 lastTaken = 0;
    const QElapsedTimer* clock = nullptr;

  protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            lastTaken = clock->elapsed();
            return true;
        }
        return QWidget::event(event);
    }
};

// The longest time between two ticks of a 10 ms timer on the window thread since Reset(), and
// the longest time between two key presses the ticks hand to a probe on the main window that
// reach it.
class Heartbeat {
  public:
    explicit Heartbeat(QWidget& window) : probe_(window) {
        clock_.start();
        probe_.clock = &clock_;
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start(10);
    }
    void Reset() {
        QApplication::processEvents();
        last_ = clock_.elapsed();
        longest_ = 0;
        probe_.lastTaken = last_;
        lastTaken_ = last_;
        longestHeld_ = 0;
    }
    qint64 Longest() {
        Tick();  // the time since the last tick counts too
        return longest_;
    }
    qint64 LongestHeld() {
        QApplication::processEvents();  // the last press handed over is taken or dropped
        NoteTaken();
        longestHeld_ = std::max(longestHeld_, clock_.elapsed() - lastTaken_);
        return longestHeld_;
    }

  private:
    void Tick() {
        const qint64 now = clock_.elapsed();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
        NoteTaken();
        // Posted, as input from the window system is queued: it waits for the event loop and
        // passes the application's filters, which drop it while long work holds input.
        QApplication::postEvent(&probe_,
                                new QKeyEvent(QEvent::KeyPress, Qt::Key_F35, Qt::NoModifier));
    }
    void NoteTaken() {
        if (probe_.lastTaken != lastTaken_) {
            longestHeld_ = std::max(longestHeld_, probe_.lastTaken - lastTaken_);
            lastTaken_ = probe_.lastTaken;
        }
    }

    QElapsedTimer clock_;
    QTimer timer_;
    InputProbe probe_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
    qint64 lastTaken_ = 0;
    qint64 longestHeld_ = 0;
};

// Waits (handling events) until the spatial index of the map's first theme is ready, then times
// a zoom in, which draws through the index.
void ZoomAfterIndex(TForm1& form, const char* data) {
    const auto layer = std::dynamic_pointer_cast<mapcontrol::MapLayer>(form.Map1->Layers().Item(0));
    if (!layer || !layer->Data()) {
        return;
    }
    QElapsedTimer wait;
    wait.start();
    constexpr qint64 kLongestWaitMs = 600000;
    while (!layer->Data()->IndexBuilt() && wait.elapsed() < kLongestWaitMs) {
        QApplication::processEvents();
        QThread::msleep(10);
    }
    const qint64 waited = wait.elapsed();
    if (!layer->Data()->IndexBuilt()) {
        std::printf("index_not_ready_after_ms=%lld data=%s\n", static_cast<long long>(waited),
                    data);
        return;
    }
    QElapsedTimer zoom;
    zoom.start();
    form.SpeedButton2Click();
    std::printf("zoom_after_index_ms=%lld data=%s index_wait_ms=%lld\n",
                static_cast<long long>(zoom.elapsed()), data, static_cast<long long>(waited));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QTemporaryDir home;
    qputenv("QUINTARA_HOME", home.path().toUtf8());
    platform::ScopedScriptedDialogs dialogs;
    ViewerWindows windows;
    TForm1 form(windows.ForMainWindow(), remote::NoRemoteSourcesFactory());
    form.resize(1280, 1024);
    form.show();
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
    }
    Heartbeat heartbeat(form);
    for (int a = 1; a < argc; ++a) {
        const QString name = QString::fromLocal8Bit(argv[a]);
        const QString path = DataPath(name);
        if (path.isEmpty()) {
            std::fprintf(stderr, "unknown or unwritable data set %s\n", argv[a]);
            return 1;
        }
        qint64 worst = 0;
        qint64 worstHeld = 0;
        const auto step = [&](const char* what, const std::function<void()>& run) {
            heartbeat.Reset();
            QElapsedTimer wall;
            wall.start();
            run();
            const qint64 gap = heartbeat.Longest();
            const qint64 held = heartbeat.LongestHeld();
            worst = std::max(worst, gap);
            worstHeld = std::max(worstHeld, held);
            std::printf("step=%s data=%s wall_ms=%lld longest_gap_ms=%lld input_held_ms=%lld\n",
                        what, argv[a], static_cast<long long>(wall.elapsed()),
                        static_cast<long long>(gap), static_cast<long long>(held));
            std::fflush(stdout);
        };
        dialogs.openFileNames.push_back(QStringLiteral("Z:") +
                                        QString(path).replace(QLatin1Char('/'), QLatin1Char('\\')));
        step("open", [&] { form.SpeedButton3Click(); });
        if (form.Themes().Count() != 1) {
            std::fprintf(stderr, "the theme %s did not open\n", qPrintable(path));
            return 1;
        }
        step("zoom_in", [&] { form.SpeedButton2Click(); });
        step("full_extent", [&] { form.SpeedButton1Click(); });
        ZoomAfterIndex(form, argv[a]);
        form.NewMap1Click();
        std::printf("longest_freeze_ms=%lld data=%s\n", static_cast<long long>(worst), argv[a]);
        std::printf("input_held_ms=%lld data=%s\n", static_cast<long long>(worstHeld), argv[a]);
        std::fflush(stdout);
    }
    return 0;
}
