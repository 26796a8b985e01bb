// Flashing a shape: immediate, over the shown picture, and gone after the given count.
#include <gtest/gtest.h>

#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include "draw_support.h"
#include "mapcontrol/factories.h"
#include "mapcontrol/map.h"

using drawtest::PixelAt;
using mapcontrol::Map;

namespace {

void Wait(int ms) {
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

TEST(FlashShape, HighlightsWithoutBlockingAndEndsByItself) {
    QTemporaryDir dir;
    drawtest::ShapefileMaker maker(dir);
    auto layer = mapcontrol::CreateMapLayer();
    layer->SetFile(maker.Polygons("box", {drawtest::Box(2, 2, 8, 8)}));
    Map map;
    map.resize(100, 100);
    map.show();
    ASSERT_TRUE(map.Layers().Add(layer));
    layer->Symbol()->SetColor(mapcontrol::Bgr(0, 0, 255));
    layer->Symbol()->SetOutline(false);
    mapcontrol::Rectangle view;
    view.right = 10;
    view.top = 10;
    map.SetExtent(view);
    const QColor before = PixelAt(map.grab().toImage(), 50, 50);
    ASSERT_EQ(before, QColor(0, 0, 255));

    map.FlashShape(mapcontrol::Shape::FromRectangle([] {
                       mapcontrol::Rectangle r;
                       r.left = 4;
                       r.right = 6;
                       r.top = 6;
                       r.bottom = 4;
                       return r;
                   }()),
                   2);
    const QImage flashing = map.grab().toImage();
    // Highlighted when the call returns, so the call did not wait for the flashes to end.
    EXPECT_NE(PixelAt(flashing, 50, 50), before);
    EXPECT_EQ(PixelAt(flashing, 20, 20), QColor(0, 0, 255));            // only where the shape is
    EXPECT_EQ(map.LastImage().pixel(50, 50), QColor(0, 0, 255).rgb());  // the render is untouched

    Wait(1500);
    EXPECT_EQ(PixelAt(map.grab().toImage(), 50, 50), before);
}

}  // namespace
