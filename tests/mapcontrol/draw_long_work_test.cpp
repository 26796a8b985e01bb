// The map draws its layers outside the window thread: a redraw the user cancels leaves the
// previous picture and extent, a quick redraw shows no progress window, and a redraw asked for
// while another map's drawing waits runs once that is over.

#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "mapcontrol/factories.h"
#include "mapcontrol/layer.h"
#include "mapcontrol/map.h"
#include "mapcontrol/view_transform.h"
#include "platform/long_work.h"
#include "platform/settings.h"
#include "support/long_work_window.h"
#include "support/shapefile_writer.h"
#include "support/test_home.h"
#include "support/user_input.h"

namespace {

// A layer that paints itself one colour, remembers the thread it was drawn on, and, when asked
// to, holds its drawing until released: a drawing that lasts exactly as long as the test wants.
class HeldLayer final : public mapcontrol::Layer {
  public:
    explicit HeldLayer(QColor colour) : colour_(colour) {
        SetFile(QStringLiteral("/dados/held.shp"));
    }

    QString Name() const override { return QStringLiteral("held"); }
    int LayerType() const override { return VectorLayer; }
    mapcontrol::Rectangle Extent() const override { return {0, 10, 10, 0}; }
    bool Open() override { return true; }
    bool IsOpen() const override { return true; }
    void Draw(QPainter& painter, const mapcontrol::ViewTransform&) const override {
        drawnOn = QThread::currentThread();
        ++draws;
        while (held) {
            QThread::msleep(1);
        }
        painter.fillRect(painter.window(), colour_);
    }

    QColor colour_;
    mutable std::atomic<QThread*> drawnOn{nullptr};
    mutable std::atomic<int> draws{0};
    std::atomic<bool> held{false};

  protected:
    void Close() override {}
};

using support::PressCancelar;
using support::VisibleProgressWindow;
using support::WhenOnWindowThread;

class DrawLongWork : public testing::Test {
  protected:
    void SetUp() override {
        map_.resize(40, 40);
        map_.Layers().Add(layer_);
        map_.SetExtent({0, 10, 10, 0});
    }

    support::TestHome home_;
    mapcontrol::Map map_;
    std::shared_ptr<HeldLayer> layer_ = std::make_shared<HeldLayer>(Qt::blue);
};

TEST_F(DrawLongWork, LayersAreDrawnOutsideTheWindowThread) {
    ASSERT_EQ(map_.LastImage().pixelColor(20, 20), QColor(Qt::blue));
    EXPECT_NE(layer_->drawnOn.load(), QThread::currentThread());
}

TEST_F(DrawLongWork, CancelledRedrawKeepsThePreviousPictureAndExtent) {
    // The progress window shows at once, so the test need not wait half a second for it.
    platform::SetSetting(QStringLiteral("LongWork/ShowAfterMs"), 0);
    const QImage before = map_.LastImage();
    const mapcontrol::Rectangle extentBefore = map_.Extent();
    int finished = 0;
    QObject::connect(&map_, &mapcontrol::Map::RenderFinished, [&] { ++finished; });

    layer_->colour_ = Qt::red;
    layer_->held = true;
    WhenOnWindowThread([] { return VisibleProgressWindow() != nullptr; },
                       [this] {
                           PressCancelar();
                           layer_->held = false;
                       });
    map_.SetExtent({2, 6, 6, 2});  // a zoom, whose redraw the user cancels

    EXPECT_EQ(map_.LastImage(), before);
    EXPECT_EQ(map_.Extent().left, extentBefore.left);
    EXPECT_EQ(map_.Extent().right, extentBefore.right);
    EXPECT_EQ(map_.Extent().top, extentBefore.top);
    EXPECT_EQ(map_.Extent().bottom, extentBefore.bottom);
    EXPECT_EQ(finished, 0);  // nothing that follows a finished drawing runs

    map_.Refresh();  // the next redraw is a whole one again
    EXPECT_EQ(map_.LastImage().pixelColor(20, 20), QColor(Qt::red));
    EXPECT_EQ(finished, 1);
}

TEST_F(DrawLongWork, QuickRedrawShowsNoProgressWindow) {
    bool shown = false;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] { shown = shown || VisibleProgressWindow(); });
    watch.start(1);
    for (int i = 0; i < 20; ++i) {
        map_.Refresh();
    }
    EXPECT_FALSE(shown);
}

TEST_F(DrawLongWork, RedrawAskedForWhileAnotherMapDrawsFollowsOnceItIsOver) {
    mapcontrol::Map other;
    other.resize(40, 40);
    auto otherLayer = std::make_shared<HeldLayer>(Qt::green);
    other.Layers().Add(otherLayer);
    const int drawsBefore = otherLayer->draws;

    layer_->held = true;
    // While this map's layer is being drawn, a timer asks the other map for a redraw: it may not
    // draw the layers then, but it must draw once the drawing is over.
    WhenOnWindowThread([] { return platform::LongWorkRunning(); },
                       [&] {
                           other.Refresh();
                           EXPECT_EQ(otherLayer->draws, drawsBefore);
                           layer_->held = false;
                       });
    map_.Refresh();
    while (otherLayer->draws == drawsBefore) {
        QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    }
    EXPECT_EQ(other.LastImage().pixelColor(20, 20), QColor(Qt::green));
}

}  // namespace

namespace {

// One layer whose drawing takes seconds even on many cores: thousands of squares that each cover
// the whole view, every one filled over every pixel.
QString WriteViewCoveringSquares(const QString& folder, int count) {
    std::vector<support::ShapeFeature> squares;
    squares.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const double d = i * 1e-4;
        squares.push_back(
            {support::PolygonWkt({{-d, -d}, {-d, 10 + d}, {10 + d, 10 + d}, {10 + d, -d}}), {}});
    }
    const QString path = folder + QStringLiteral("/quadrados.shp");
    return support::WriteShapefile(path, wkbPolygon, {}, squares) ? path : QString();
}

// The user stops a redraw while its one big layer is being drawn, through the progress window as
// the window system hands it input: the drawing ends within a second, the picture and the extent
// stay those of the last finished drawing.
TEST(DrawLongWorkOfABigLayer, EveryWayOfCancellingEndsItWithinASecond) {
    support::TestHome home;
    const QString path = WriteViewCoveringSquares(home.DriveC(), 30000);
    ASSERT_FALSE(path.isEmpty());
    auto layer = mapcontrol::CreateMapLayer();
    layer->SetFile(path);
    ASSERT_TRUE(layer->Open());
    layer->SetVisible(false);  // the drawings before the test's are quick
    mapcontrol::Map map;
    map.resize(800, 600);
    map.Layers().Add(layer);
    map.SetExtent({0, 10, 10, 0});
    const QImage before = map.LastImage();
    const mapcontrol::Rectangle extent = map.Extent();
    layer->SetVisible(true);

    platform::SetSetting(QStringLiteral("LongWork/ShowAfterMs"), 0);
    for (const auto& [name, press] : support::kCancelWays) {
        QElapsedTimer pressed;
        // Once the drawing is well under way.
        WhenOnWindowThread([] { return VisibleProgressWindow() != nullptr; },
                           [&pressed, press = press] {
                               QThread::msleep(200);
                               pressed.start();
                               press(VisibleProgressWindow());
                           });
        map.Refresh();
        ASSERT_TRUE(pressed.isValid()) << name;
        EXPECT_LT(pressed.elapsed(), 1000) << name;
        EXPECT_EQ(map.LastImage(), before) << name;
        EXPECT_EQ(map.Extent().left, extent.left) << name;
        EXPECT_EQ(map.Extent().right, extent.right) << name;
    }
}

}  // namespace
