// The coordinate window's corner boxes: degrees, minutes and seconds of a side of the extent,
// and the value read back from them.

#include <gtest/gtest.h>

#include <ostream>

#include "viewer/model/degree_boxes.h"

namespace {

struct BoxesCase {
    const char* name;
    double value;
    const char* degrees;
    const char* minutes;
    const char* seconds;
};

// Test names show the case, not its bytes.
void PrintTo(const BoxesCase& c, std::ostream* os) {
    *os << c.name;
}

class DegreeBoxesCases : public testing::TestWithParam<BoxesCase> {};

TEST_P(DegreeBoxesCases, TextsOfTheThreeBoxes) {
    const BoxesCase& c = GetParam();
    const viewer::DegreeBoxes boxes = viewer::DegreeBoxesOf(c.value);
    EXPECT_EQ(boxes.degrees, QString::fromLatin1(c.degrees));
    EXPECT_EQ(boxes.minutes, QString::fromLatin1(c.minutes));
    EXPECT_EQ(boxes.seconds, QString::fromLatin1(c.seconds));
}

TEST_P(DegreeBoxesCases, ReadBackGivesTheValue) {
    const BoxesCase& c = GetParam();
    EXPECT_NEAR(
        viewer::ValueOfDegreeBoxes(QString::fromLatin1(c.degrees), QString::fromLatin1(c.minutes),
                                   QString::fromLatin1(c.seconds)),
        c.value, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Sides, DegreeBoxesCases,
    testing::Values(BoxesCase{"WestHalfDegree", -48.5, " -48", "  30", "0.0000"},
                    BoxesCase{"SouthWithSeconds", -15.7625, " -15", "  45", "45.0000"},
                    BoxesCase{"NorthQuarter", 5.25, "   5", "  15", "0.0000"},
                    BoxesCase{"BetweenMinusOneAndZeroKeepsSign", -0.5, "  -0", "  30", "0.0000"},
                    BoxesCase{"SmallSouthOnlySeconds", -0.0025, "  -0", "   0", "9.0000"},
                    BoxesCase{"Zero", 0.0, "   0", "   0", "0.0000"},
                    BoxesCase{"ThreeDigitWest", -179.75, "-179", "  45", "0.0000"},
                    BoxesCase{"TopOfTheWindowExample", -43.5, " -43", "  30", "0.0000"},
                    // Binary fractions just short of a whole minute carry into the minutes.
                    BoxesCase{"SouthFifthOfADegree", -19.2, " -19", "  12", "0.0000"},
                    BoxesCase{"NorthFifthOfADegree", 12.8, "  12", "  48", "0.0000"},
                    BoxesCase{"WestJustShortOfOneDegree", -0.99999999999, "  -1", "   0", "0.0000"},
                    BoxesCase{"EastJustShortOfTwoDegrees", 1.99999999999, "   2", "   0",
                              "0.0000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DegreeBoxesRead, SignComesFromTheDegreesText) {
    EXPECT_DOUBLE_EQ(viewer::ValueOfDegreeBoxes("-0", "30", "0"), -0.5);
    EXPECT_DOUBLE_EQ(viewer::ValueOfDegreeBoxes(" 0", "30", "0"), 0.5);
    EXPECT_DOUBLE_EQ(viewer::ValueOfDegreeBoxes("10", "30", "0"), 10.5);
    EXPECT_DOUBLE_EQ(viewer::ValueOfDegreeBoxes("-43", "30", "36"), -43.51);
}

// Far from the equator the seconds box grows past its width rather than being cut.
TEST(DegreeBoxesOf, LongSecondsAreNotCut) {
    EXPECT_EQ(viewer::DegreeBoxesOf(-12.9999).seconds, "59.6400");
    EXPECT_EQ(viewer::DegreeBoxesOf(1000.5).degrees, "1000");
}

}  // namespace
