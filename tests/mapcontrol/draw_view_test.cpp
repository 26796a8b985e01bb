// Extent fitting, full extent and pixel-to-map conversion of the map widget.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "draw_support.h"
#include "mapcontrol/factories.h"
#include "mapcontrol/map.h"
#include "mapcontrol/view_transform.h"

using drawtest::Rect;
using mapcontrol::FitToAspect;
using mapcontrol::Map;
using mapcontrol::Rectangle;

namespace {

// Sides are compared within 1e-9, not exactly, because fitting and resizing compute them with
// divisions.
void ExpectRect(const Rectangle& actual, const Rectangle& expected) {
    EXPECT_NEAR(actual.left, expected.left, 1e-9);
    EXPECT_NEAR(actual.right, expected.right, 1e-9);
    EXPECT_NEAR(actual.top, expected.top, 1e-9);
    EXPECT_NEAR(actual.bottom, expected.bottom, 1e-9);
}

struct FitCase {
    const char* name;
    Rectangle requested;
    QSize pixels;
    Rectangle fitted;
};

class FitToAspectTest : public ::testing::TestWithParam<FitCase> {};

// Worked example for TallRequestGrowsWidth: 10 x 10 units on 200 x 100 pixels needs a 2:1 box, so
// the width grows from 10 to 20 about the centre 5, giving left -5 and right 15, while the height
// stays.
TEST_P(FitToAspectTest, GrowsOneSideAboutTheCentre) {
    ExpectRect(FitToAspect(GetParam().requested, GetParam().pixels), GetParam().fitted);
}

// The name lambda turns each case's name into the test's name, so names must be unique and valid
// test identifiers.
INSTANTIATE_TEST_SUITE_P(
    Cases, FitToAspectTest,
    ::testing::Values(
        FitCase{"SameAspect", Rect(0, 400, 300, 0), QSize(400, 300), Rect(0, 400, 300, 0)},
        FitCase{"TallRequestGrowsWidth", Rect(0, 10, 10, 0), QSize(200, 100), Rect(-5, 15, 10, 0)},
        FitCase{"WideRequestGrowsHeight", Rect(-10, 10, 1, -1), QSize(100, 100),
                Rect(-10, 10, 10, -10)},
        FitCase{"FlippedSidesKeepTheirOrientation", Rect(10, 0, 0, 10), QSize(200, 100),
                Rect(15, -5, 0, 10)},
        FitCase{"NoPixelsLeavesItAlone", Rect(0, 10, 10, 0), QSize(0, 0), Rect(0, 10, 10, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MapExtent, PutIsFittedAndGetReturnsTheFittedCopy) {
    Map map;
    map.resize(200, 100);
    map.SetExtent(Rect(0, 10, 10, 0));
    Rectangle got = map.Extent();
    ExpectRect(got, Rect(-5, 15, 10, 0));
    got.left = 1000;  // a copy: changing it changes nothing in the map
    ExpectRect(map.Extent(), Rect(-5, 15, 10, 0));
}

TEST(MapExtent, ZeroWidthOrHeightIsIgnored) {
    Map map;
    map.resize(100, 100);
    map.SetExtent(Rect(0, 10, 10, 0));
    map.SetExtent(Rect(5, 5, 10, 0));
    map.SetExtent(Rect(0, 10, 3, 3));
    ExpectRect(map.Extent(), Rect(0, 10, 10, 0));
}

// The refit starts from the rectangle that was put, not from the last fitted one: at 100 x 200,
// 0..10 becomes top 15 and bottom -5. Refitting the earlier -5..15 would give a 40-unit height
// instead.
TEST(MapExtent, ResizeKeepsThePutRectangleAndRefitsIt) {
    Map map;
    map.resize(100, 100);
    map.SetExtent(Rect(0, 10, 10, 0));
    map.resize(200, 100);
    ExpectRect(map.Extent(), Rect(-5, 15, 10, 0));
    map.resize(100, 200);
    ExpectRect(map.Extent(), Rect(0, 10, 15, -5));
}

struct PixelCase {
    const char* name;
    double px, py, x, y;
};

class ToMapPointTest : public ::testing::TestWithParam<PixelCase> {};

// Left 100, right 300, top 50, bottom -50 on 200 x 100 pixels: one unit per pixel.
TEST_P(ToMapPointTest, FollowsTheViewWhileHidden) {
    Map map;
    map.resize(200, 100);
    // The widget is never shown, so the conversion must follow the extent alone.
    ASSERT_FALSE(map.isVisible());
    map.SetExtent(Rect(100, 300, 50, -50));
    const mapcontrol::Point p = map.ToMapPoint(GetParam().px, GetParam().py);
    EXPECT_DOUBLE_EQ(p.x, GetParam().x);
    EXPECT_DOUBLE_EQ(p.y, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToMapPointTest,
                         ::testing::Values(PixelCase{"TopLeftCorner", 0, 0, 100, 50},
                                           PixelCase{"BottomRightCorner", 200, 100, 300, -50},
                                           PixelCase{"Centre", 100, 50, 200, 0},
                                           PixelCase{"FractionalPixel", 10.5, 20.25, 110.5, 29.75}),
                         [](const auto& info) { return std::string(info.param.name); });

// With no layers there is nothing to unite, so the unit square 0..1 is returned.
TEST(MapFullExtent, EmptyMapHasTheUnitSquare) {
    Map map;
    ExpectRect(map.FullExtent(), Rect(0, 1, 1, 0));
}

TEST(MapFullExtent, UnionOfLayersUntilPutAndAgainAfterALayerChange) {
    QTemporaryDir dir;
    drawtest::ShapefileMaker maker(dir);
    auto a = mapcontrol::CreateMapLayer();
    a->SetFile(maker.Polygons("a", {drawtest::Box(0, 0, 10, 10)}));
    auto b = mapcontrol::CreateMapLayer();
    b->SetFile(maker.Polygons("b", {drawtest::Box(20, -5, 30, 5)}));
    Map map;
    ASSERT_TRUE(map.Layers().Add(a));
    ExpectRect(map.FullExtent(), Rect(0, 10, 10, 0));
    ASSERT_TRUE(map.Layers().Add(b));
    // Union of 0..10 x 0..10 and 20..30 x -5..5: left 0, right 30, top 10, bottom -5.
    ExpectRect(map.FullExtent(), Rect(0, 30, 10, -5));

    map.SetFullExtent(Rect(-1, 1, 1, -1));
    ExpectRect(map.FullExtent(), Rect(-1, 1, 1, -1));
    map.Layers().Remove(0);  // a change of layers ends the explicit put
    // After removal only layer a is left, so the union falls back to its 0..10 box.
    ExpectRect(map.FullExtent(), Rect(0, 10, 10, 0));
}

}  // namespace
