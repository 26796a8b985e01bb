/*
 * Tests turn numbers into the viewer's coordinate texts: degrees-minutes-seconds, decimal degrees
 * with ten decimals, and metres as the decimal text plus a unit. They also check whether a decimal
 * text's integer part falls outside -180..180. Each DMS case carries a name that becomes its
 * test's name.
 */
#include <gtest/gtest.h>

#include "viewer/model/coordinate_text.h"

namespace {

struct DmsCase {
    const char* name;
    double value;
    // UTF-16, since the expected text holds the degree and prime marks.
    const char16_t* expected;
};

class DmsCases : public testing::TestWithParam<DmsCase> {};

TEST_P(DmsCases, Text) {
    EXPECT_EQ(viewer::DmsCoordinateText(GetParam().value), QString::fromUtf16(GetParam().expected));
}

INSTANTIATE_TEST_SUITE_P(
    Coordinates, DmsCases,
    testing::Values(DmsCase{"WestOfGreenwich", -43.123456789, u"-43°   7´  24.4444404000´´"},
                    DmsCase{"BetweenMinusOneAndZeroKeepsSign", -0.5, u"-0°   30´  0.0000000000´´"},
                    DmsCase{"Positive", 12.5, u"12°   30´  0.0000000000´´"},
                    DmsCase{"Zero", 0, u"0°   0´  0.0000000000´´"},
                    DmsCase{"WholeDegree", -20, u"-20°   0´  0.0000000000´´"},
                    DmsCase{"SouthOfEquatorSmall", -0.0001, u"-0°   0´  0.3600000000´´"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DecimalCoordinate, WidthTwelveTenDecimals) {
    // Ten decimals, padding with zeros: ...789 becomes ...7890.
    EXPECT_EQ(viewer::DecimalCoordinateText(-43.123456789), "-43.1234567890");
    EXPECT_EQ(viewer::DecimalCoordinateText(0.5), "0.5000000000");
}

TEST(MetresCoordinate, DecimalTextThenUnit) {
    EXPECT_EQ(viewer::MetresCoordinateText(512345.5), "512345.5000000000   m");
}

TEST(ProjectedX, IntegerPartOutsideMinus180To180) {
    using viewer::DecimalCoordinateText;
    using viewer::IsProjectedXText;
    // 180 and ±180.9 have integer parts of 180 or -180, inside the range; ±181 falls outside.
    EXPECT_FALSE(IsProjectedXText(DecimalCoordinateText(180)));
    EXPECT_FALSE(IsProjectedXText(DecimalCoordinateText(180.9)));
    EXPECT_FALSE(IsProjectedXText(DecimalCoordinateText(-180.9)));
    EXPECT_TRUE(IsProjectedXText(DecimalCoordinateText(181)));
    EXPECT_TRUE(IsProjectedXText(DecimalCoordinateText(-181)));
    EXPECT_TRUE(IsProjectedXText(DecimalCoordinateText(512345.5)));
    EXPECT_TRUE(IsProjectedXText(DecimalCoordinateText(-7.5e12)));
    // Rounded to 10 decimals first, as the display shows it.
    EXPECT_TRUE(IsProjectedXText(DecimalCoordinateText(180.99999999999)));
}

}  // namespace
