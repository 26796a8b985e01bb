/*
 * These tests cover the arithmetic behind the distance tool. PolyconicVertexKm places a
 * longitude/latitude vertex in kilometres relative to a central meridian, and SegmentKm gives the
 * straight length between two such vertices. ProjectedVertexKm and MeasuredSegmentKm with true
 * treat coordinates as metres. DistanceText formats a length for the tool's box. ExtentIsInMetres
 * decides from an extent's sides whether the map is projected.
 */
#include <gtest/gtest.h>

#include "viewer/model/polyconic_distance.h"

namespace {

using mapcontrol::Point;
using viewer::PolyconicVertexKm;
using viewer::SegmentKm;

// Points 0.5 degrees either side of the meridian mirror in x and share y. Their segment is
// therefore 2 x 52.324472, which is 104.648943 once rounding is allowed for.
TEST(PolyconicDistance, VerticesAroundTheCentralMeridian) {
    const auto west = PolyconicVertexKm(Point{-43, -20}, -42.5);
    const auto east = PolyconicVertexKm(Point{-42, -20}, -42.5);
    EXPECT_NEAR(west.x, -52.324472, 5e-7);
    EXPECT_NEAR(west.y, -2212.423937, 5e-7);
    EXPECT_NEAR(east.x, 52.324472, 5e-7);
    EXPECT_NEAR(east.y, -2212.423937, 5e-7);
    EXPECT_NEAR(static_cast<double>(SegmentKm(west, east)), 104.648943, 5e-7);
}

// Holds a case name, the two ends, the central meridian used for both, and the expected length in
// km.
struct SegmentCase {
    const char* name;
    Point from;
    Point to;
    double centralMeridian;
    double km;
};

class SegmentCases : public testing::TestWithParam<SegmentCase> {};

// Each case is measured in both directions, so swapping the ends must not change the length.
TEST_P(SegmentCases, Length) {
    const auto& c = GetParam();
    const auto a = PolyconicVertexKm(c.from, c.centralMeridian);
    const auto b = PolyconicVertexKm(c.to, c.centralMeridian);
    EXPECT_NEAR(static_cast<double>(SegmentKm(a, b)), c.km, 5e-7);
    EXPECT_NEAR(static_cast<double>(SegmentKm(b, a)), c.km, 5e-7);
}

// One degree along the central meridian measures 110.573183 km, while one degree along the equator
// measures 111.321447 km.
INSTANTIATE_TEST_SUITE_P(
    Segments, SegmentCases,
    testing::Values(
        SegmentCase{
            "OneDegreeOfLatitudeOnCentralMeridian", {-42.5, 0}, {-42.5, 1}, -42.5, 110.573183},
        SegmentCase{"OneDegreeOfLongitudeOnEquator", {-43, 0}, {-42, 0}, -42.5, 111.321447},
        SegmentCase{"SameLineSouthOfCentre", {-43, -20}, {-42, -20}, -42.5, 104.648943}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PolyconicDistance, EastGrowsWithLongitude) {
    EXPECT_LT(PolyconicVertexKm(Point{-45, -10}, -42.5).x,
              PolyconicVertexKm(Point{-40, -10}, -42.5).x);
    EXPECT_LT(PolyconicVertexKm(Point{-45, 10}, -42.5).x,
              PolyconicVertexKm(Point{-40, 10}, -42.5).x);
}

// The central meridian on the equator projects exactly to (0, 0).
TEST(PolyconicDistance, OriginIsCentralMeridianOnEquator) {
    const auto v = PolyconicVertexKm(Point{-42.5, 0}, -42.5);
    EXPECT_DOUBLE_EQ(v.x, 0);
    EXPECT_DOUBLE_EQ(v.y, 0);
}

// Metres are divided by 1000. A 3000 by 4000 m step gives 5 km.
TEST(ProjectedDistance, MetresBecomeKilometres) {
    const auto a = viewer::ProjectedVertexKm(Point{500000, 7000000});
    EXPECT_DOUBLE_EQ(a.x, 500);
    EXPECT_DOUBLE_EQ(a.y, 7000);
    const long double km =
        viewer::MeasuredSegmentKm(Point{500000, 7000000}, Point{503000, 7004000}, true);
    EXPECT_DOUBLE_EQ(static_cast<double>(km), 5);
    EXPECT_EQ(viewer::DistanceText(km), "        5.00 Km");
}

TEST(DistanceTexts, OneFormWhileMeasuringAndAtTheEnd) {
    EXPECT_EQ(viewer::DistanceText(104.648943L), "      104.65 Km");
    EXPECT_EQ(viewer::DistanceText(8014.221414L), "     8014.22 Km");
    EXPECT_EQ(viewer::DistanceText(0), "        0.00 Km");
}

// The cases show that both sides must lie beyond 180 in magnitude: (170, 190), with only the right
// side beyond, does not count as metres.
TEST(ExtentInMetres, BothSidesBeyond180) {
    auto extent = [](double l, double r) {
        mapcontrol::Rectangle e;
        e.left = l;
        e.right = r;
        return e;
    };
    EXPECT_TRUE(viewer::ExtentIsInMetres(extent(500000, 700000)));
    EXPECT_TRUE(viewer::ExtentIsInMetres(extent(-700000, -500000)));
    EXPECT_TRUE(viewer::ExtentIsInMetres(extent(-500000, 500000)));
    EXPECT_FALSE(viewer::ExtentIsInMetres(extent(-180, 180)));
    EXPECT_FALSE(viewer::ExtentIsInMetres(extent(170, 190)));
    EXPECT_FALSE(viewer::ExtentIsInMetres(extent(-44, -42)));
}

}  // namespace
