/*
 * Checks the viewer's scale arithmetic. ScaleDenominator turns an extent and a map width in pixels
 * into a scale denominator, and ScaleDenominatorText formats it. The ScaleBar functions size and
 * caption the scale bar, TypedScale parses a typed denominator, and ExtentForScale goes back from
 * a denominator to an extent. The expected values rest on 605 pixels spanning 0.196625 m of screen
 * and, for extents read as degrees, 6378249.1 × π / 180 metres per degree; extents read as metres
 * use their width directly. The ExtentForScale cases feed their result back into ScaleDenominator
 * to show that the two undo each other.
 */
#include <gtest/gtest.h>

#include "extent_box.h"
#include "viewer/model/map_scale.h"

namespace {

using mapcontrol::Rectangle;
using viewer::ExtentForScale;
using viewer::ScaleBarCaption;
using viewer::ScaleDenominator;
using viewer_tests::Box;

TEST(ScaleComputation, OneDegreeOn605PixelsIsTheReferenceScale) {
    const double scale = ScaleDenominator(Box(-43, -42, -21, -20), 605);
    EXPECT_NEAR(scale, 566161.2069, 5e-5);
    EXPECT_EQ(viewer::ScaleDenominatorText(scale), "566161.2069");
}

// Four decimals are written even when they are zero, so 1234.5 becomes 9 characters and gets one
// leading space.
TEST(ScaleComputation, ShortNumbersArePaddedToTenCharacters) {
    EXPECT_EQ(viewer::ScaleDenominatorText(1234.5), " 1234.5000");
}

struct ScaleCase {
    const char* name;
    Rectangle extent;
    int pixels;
    double expected;
};

class ScaleCases : public testing::TestWithParam<ScaleCase> {};

TEST_P(ScaleCases, Denominator) {
    // The tolerance is one part per million of the expected value, plus 1e-9 so that a tiny
    // expected value still compares.
    EXPECT_NEAR(ScaleDenominator(GetParam().extent, GetParam().pixels), GetParam().expected,
                1e-6 * std::abs(GetParam().expected) + 1e-9);
}

// 111321.44... metres per degree of longitude; 605 px are 0.196625 m of screen.
INSTANTIATE_TEST_SUITE_P(
    Extents, ScaleCases,
    testing::Values(
        ScaleCase{"ProjectedWidthInMetres", Box(500000, 510000, 0, 1), 605, 10000 / 0.196625},
        ScaleCase{"ProjectedReversedSidesStayPositive", Box(510000, 500000, 0, 1), 605,
                  10000 / 0.196625},
        // Only one side beyond 180: still measured as degrees.
        ScaleCase{"OneSideBeyond180IsGeographic", Box(179, 181, 0, 1), 605,
                  2 * 6378249.1 * M_PI / 180 / 0.196625},
        ScaleCase{"LeftAt180IsGeographic", Box(180, 181, 0, 1), 605,
                  6378249.1 * M_PI / 180 / 0.196625},
        ScaleCase{"ZeroWidthMapGivesGroundMetres", Box(-43, -42, 0, 1), 0, 6378249.1 * M_PI / 180},
        ScaleCase{"ZeroWidthProjectedMapGivesWidth", Box(500000, 510000, 0, 1), 0, 10000}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScaleBar, ReferenceBarCaption) {
    EXPECT_EQ(ScaleBarCaption(97, 566161.2069), "   17.8482 Km");
}

TEST(ScaleBar, FontShrinksAtSeventyPixelsAndBelow) {
    EXPECT_EQ(viewer::ScaleBarFontSize(70), 4);
    EXPECT_EQ(viewer::ScaleBarFontSize(10), 4);
    EXPECT_EQ(viewer::ScaleBarFontSize(71), 6);
    EXPECT_EQ(viewer::ScaleBarFontSize(97), 6);
}

TEST(ScaleBar, StepsAreThreePixelsButNeverBelowTen) {
    EXPECT_EQ(viewer::ScaleBarWidthAfterStep(97, 3), 100);
    EXPECT_EQ(viewer::ScaleBarWidthAfterStep(97, -3), 94);
    EXPECT_EQ(viewer::ScaleBarWidthAfterStep(13, -3), 10);
    EXPECT_EQ(viewer::ScaleBarWidthAfterStep(11, -3), 10);
    EXPECT_EQ(viewer::ScaleBarWidthAfterStep(10, -3), 10);
}

TEST(TypedScale, UsableNumbers) {
    EXPECT_EQ(viewer::TypedScale("566161.2069"), 566161.2069);
    EXPECT_EQ(viewer::TypedScale("  566161.2069"), 566161.2069);
    EXPECT_EQ(viewer::TypedScale("250000 "), 250000.0);
}

TEST(TypedScale, RejectsWhatWouldBreakTheExtent) {
    for (const char* text :
         {"", "   ", "0", "0.0", "-100000", "2.000.000", "abc", "100000x", "1,5", "inf", "nan"}) {
        EXPECT_FALSE(viewer::TypedScale(text).has_value()) << text;
    }
}

// The start is two degrees wide, but the reference scale on 605 px needs only one. So the left
// side moves from -44 to -43 and the bottom rises by that same degree.
TEST(ExtentForScale, GeographicKeepsRightAndTopAndRaisesBottom) {
    const Rectangle start = Box(-44, -42, -22, -20);
    const Rectangle next = ExtentForScale(start, 566161.2069, 605);
    EXPECT_DOUBLE_EQ(next.right, -42);
    EXPECT_DOUBLE_EQ(next.top, -20);
    EXPECT_NEAR(next.left, -43, 1e-9);
    EXPECT_NEAR(next.bottom, -21, 1e-9);
    // The new width is the span that gives back the typed scale.
    EXPECT_NEAR(ScaleDenominator(next, 605), 566161.2069, 1e-3);
}

// Here the left side moves west by half a degree, yet the bottom still rises by the size of the
// move, from -22 to -21.5.
TEST(ExtentForScale, BottomRisesByTheChangeOfTheLeftSideEitherWay) {
    const Rectangle start = Box(-42.5, -42, -22, -20);
    const Rectangle next = ExtentForScale(start, 566161.2069, 605);
    EXPECT_NEAR(next.left, -43, 1e-9);
    EXPECT_NEAR(next.bottom, -21.5, 1e-9);
}

// 50000 × 0.196625 gives a width of 9831.25 m, so the left side moves east from 500000 to
// 510168.75 and the bottom rises by 10168.75.
TEST(ExtentForScale, ProjectedWidthIsScaleTimesScreenWidth) {
    const Rectangle start = Box(500000, 520000, 7000000, 7020000);
    const Rectangle next = ExtentForScale(start, 50000, 605);
    EXPECT_NEAR(next.right - next.left, 50000 * 0.196625, 1e-6);
    EXPECT_DOUBLE_EQ(next.right, 520000);
    EXPECT_DOUBLE_EQ(next.top, 7020000);
    EXPECT_NEAR(next.bottom, 7000000 + (next.left - 500000), 1e-6);
    EXPECT_NEAR(ScaleDenominator(next, 605), 50000, 1e-6);
}

TEST(ExtentForScale, FarWestProjectedExtentIsMetresToo) {
    const Rectangle start = Box(-520000, -500000, 0, 20000);
    const Rectangle next = ExtentForScale(start, 50000, 605);
    EXPECT_NEAR(next.right - next.left, 50000 * 0.196625, 1e-6);
}

}  // namespace
