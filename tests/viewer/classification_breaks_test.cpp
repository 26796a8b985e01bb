// The break values of the statistics classification, the field lists and the ramp swatch.
#include <gtest/gtest.h>

#include "mapcontrol/recordset.h"
#include "viewer/model/classification.h"

namespace {

// One table row: the name becomes the test-name suffix, and the statistics braces fill that type's
// fields in declaration order.
struct BreakCase {
    const char* name;
    mapcontrol::Statistics statistics;  // max, min, mean, sd
    int steps;
    std::vector<double> breaks;
};

class StatisticalBreaksTest : public ::testing::TestWithParam<BreakCase> {};

// Worked from ZeroAndTen: mean 5 and deviation 5 start the steps at 5 - 3*5 = -10, then -5, 0, 5,
// 10, 15 and onward; only 0, 5 and 10 lie within min 0 and max 10. With three steps the walk ends
// at 0, which gives FewStepsStopEarly its single break.
TEST_P(StatisticalBreaksTest, StepsOfOneDeviationFromThreeBelowTheMean) {
    const BreakCase& c = GetParam();
    EXPECT_EQ(classification::StatisticalBreaks(c.statistics, c.steps), c.breaks);
}

INSTANTIATE_TEST_SUITE_P(
    Table, StatisticalBreaksTest,
    ::testing::Values(
        BreakCase{"ZeroAndTen", {10, 0, 5, 5, 2}, 150, {0, 5, 10}},
        BreakCase{"AllEqualGiveOneBreakPerStep", {4, 4, 4, 0, 3}, 150, std::vector<double>(150, 4)},
        BreakCase{"BothBoundsIncluded", {5, -1, 2, 1, 7}, 150, {-1, 0, 1, 2, 3, 4, 5}},
        BreakCase{"OnlyStepsInsideTheRange", {0.875, 0.5, 0.75, 1, 2}, 150, {0.75}},
        BreakCase{"FewStepsStopEarly", {10, 0, 5, 5, 2}, 3, {0}},
        BreakCase{"NoSteps", {10, 0, 5, 5, 2}, 0, {}},
        BreakCase{"NoValues", {0, 0, 0, 0, 0}, 2, {0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// Only exact full red is moved, to (255, 2, 2); one unit less red, or one unit of blue, comes back
// unchanged.
TEST(ClassificationColours, PureRedIsKeptOffTheLegendsTransparentColour) {
    EXPECT_EQ(classification::LegendSafeColor(QColor(255, 0, 0)), QColor(255, 2, 2));
    EXPECT_EQ(classification::LegendSafeColor(QColor(254, 0, 0)), QColor(254, 0, 0));
    EXPECT_EQ(classification::LegendSafeColor(QColor(255, 0, 1)), QColor(255, 0, 1));
}

// The corners show the black outline of the 25 by 25 image, and an inner pixel shows the given
// fill.
TEST(ClassificationColours, RampSwatchIsOutlinedAndFilled) {
    const QImage swatch = classification::RampSwatch(QColor(10, 200, 30));
    EXPECT_EQ(swatch.size(), QSize(25, 25));
    EXPECT_EQ(swatch.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(swatch.pixelColor(24, 24), QColor(Qt::black));
    EXPECT_EQ(swatch.pixelColor(10, 10), QColor(10, 200, 30));
}

}  // namespace
