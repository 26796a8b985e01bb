// The metafile export's scale factor and its limit.

#include <gtest/gtest.h>

#include <limits>

#include "viewer/model/metafile_scale.h"

namespace {

// A row of the table; name becomes the test's name through the lambda at the end of the
// instantiation.
struct FactorCase {
    const char* name;
    const char* scaleBox;
    const char* chosen;
    double factor;  // 0: refused
};

class MetafileFactors : public testing::TestWithParam<FactorCase> {};

TEST_P(MetafileFactors, ScaleBoxOverChosenScale) {
    const auto factor = viewer::MetafileScaleFactor(GetParam().scaleBox, GetParam().chosen);
    if (GetParam().factor == 0) {
        EXPECT_FALSE(factor.has_value());
        return;
    }
    ASSERT_TRUE(factor.has_value());
    EXPECT_NEAR(*factor, GetParam().factor, 1e-7);
}

// The factor is the scale box over the chosen scale, e.g. 566161.2069 / 500000 = 1.1323224138. A
// point before three digits groups thousands, so "2.000.000" is 2000000, while "2.5" is two and a
// half and "1.000,5" is 1000.5. Empty, text, zero or negative choices and an empty scale box give
// no factor.
INSTANTIATE_TEST_SUITE_P(
    Table, MetafileFactors,
    testing::Values(FactorCase{"HalfMillion", "566161.2069", "500.000", 1.1323224138},
                    FactorCase{"TwoMillion", "566161.2069", "2.000.000", 0.28308060345},
                    FactorCase{"OneMillionItem", "566161.2069", "1000.000", 0.5661612069},
                    FactorCase{"HundredThousand", "566161.2069", "100.000", 5.661612069},
                    FactorCase{"TypedPlain", "566161.2069", "250000", 2.2646448276},
                    FactorCase{"TypedWithDecimals", "1000", "1.000,5", 1000 / 1000.5},
                    FactorCase{"Typed", "1000", "4", 250},
                    FactorCase{"TypedPoint", "1000", "2.5", 400},
                    FactorCase{"EmptyChoice", "566161.2069", "", 0},
                    FactorCase{"TextChoice", "566161.2069", "escala", 0},
                    FactorCase{"ZeroChoice", "566161.2069", "0", 0},
                    FactorCase{"EmptyScaleBox", "", "500.000", 0},
                    FactorCase{"NegativeChoice", "566161.2069", "-500", 0}),
    [](const auto& info) { return std::string(info.param.name); });

// At 1132.3224138 the 605 pixel width is the longer side and lands exactly on the cap, with the
// height staying under it. A factor of 2 needs no cap and doubles both sides, and 1e12 clamps the
// width to the largest int.
TEST(MetafileSize, CappedOnTheLongerSide) {
    const QSize map(605, 529);
    const double capped = viewer::CappedMetafileFactor(1132.3224138, map);
    EXPECT_EQ(viewer::MetafileSize(capped, map).width(), viewer::kMaxMetafileSide);
    EXPECT_LE(viewer::MetafileSize(capped, map).height(), viewer::kMaxMetafileSide);
    EXPECT_EQ(viewer::CappedMetafileFactor(2.0, map), 2.0);
    EXPECT_EQ(viewer::MetafileSize(2.0, map), QSize(1210, 1058));
    EXPECT_EQ(viewer::MetafileSize(1e12, map).width(), std::numeric_limits<int>::max());
}

// Either side under 16 pixels is refused: at 1:1000 saved at "500.000" a map of 605 x 529
// would give 1 x 1.
TEST(MetafileSize, TooSmallWhenEitherSideIsUnderSixteen) {
    const QSize map(605, 529);
    EXPECT_TRUE(viewer::MetafileTooSmall(1000.0 / 500000, map));
    EXPECT_TRUE(viewer::MetafileTooSmall(15.4 / 529, map));   // 18 x 15
    EXPECT_FALSE(viewer::MetafileTooSmall(16.0 / 529, map));  // 18 x 16
    // 500 x 10: a wide enough side does not save a short one.
    EXPECT_TRUE(viewer::MetafileTooSmall(0.5, QSize(1000, 20)));
    // At factor 1 the map is 605 x 529.
    EXPECT_FALSE(viewer::MetafileTooSmall(1.0, map));
}

}  // namespace
