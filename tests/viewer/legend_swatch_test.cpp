// The legend's pictures, checked at chosen pixels.
#include <gtest/gtest.h>

#include <QPainter>

#include "mapcontrol/symbol.h"
#include "viewer/model/legend_swatch.h"

using legend::DrawSwatch;
using legend::Swatch;

namespace {

// The same colour twice: kGreen as the swatch takes it through mapcontrol::Bgr, and kGreenRgb as
// an opaque QRgb with red 0, green 160 (0xa0) and blue 0, the form in which the drawn pixels are
// compared.
constexpr quint32 kGreen = mapcontrol::Bgr(0, 160, 0);
constexpr QRgb kGreenRgb = 0xff00a000u;
constexpr QRgb kWhite = 0xffffffffu;
constexpr QRgb kBlack = 0xff000000u;

// Forces the alpha byte to 0xff, so comparisons hold whatever alpha the image format stores.
QRgb At(const QImage& image, int x, int y) {
    return image.pixel(x, y) | 0xff000000u;
}

// One named swatch and the pixels it must have, as (x, y, colour) triples.
struct SpotCase {
    const char* name;
    Swatch swatch;
    std::vector<std::tuple<int, int, QRgb>> spots;
};

// Lets googletest print a failing case by its name.
void PrintTo(const SpotCase& c, std::ostream* os) {
    *os << c.name;
}

class SwatchSpots : public ::testing::TestWithParam<SpotCase> {};

// Every swatch must come out 15 by 15. Each listed spot must then match, and a failure names the
// pixel.
TEST_P(SwatchSpots, Pixels) {
    const SpotCase& c = GetParam();
    const QImage image = DrawSwatch(c.swatch);
    ASSERT_EQ(image.size(), QSize(15, 15));
    for (const auto& [x, y, rgb] : c.spots) {
        EXPECT_EQ(At(image, x, y), rgb) << "pixel " << x << "," << y;
    }
}

// Going by the case names, the first field is the shape: 21 markers, 22 lines, 23 polygons, 25
// drawn like a point, 24 unknown. The last field is the style. With the flag set (the Breaks
// cases), the style sets the square's size. Style 4 on a polygon gives black at (0,0) and (9,9)
// but white at (10,10), a ten-pixel square. Style 2 on a point gives a three-pixel square.
const SpotCase kSpotCases[] = {
    {"PolygonSolid",
     {23, false, kGreen, 0},
     {{0, 0, kBlack},
      {14, 14, kBlack},
      {14, 7, kBlack},
      {7, 7, kGreenRgb},
      {1, 1, kGreenRgb},
      {13, 13, kGreenRgb}}},
    {"PolygonStyle1IsWhite",
     {23, false, kGreen, 1},
     {{0, 0, kBlack}, {7, 7, kWhite}, {1, 13, kWhite}}},
    {"PolygonUnknownStyleIsSolid", {23, false, kGreen, 9}, {{7, 7, kGreenRgb}, {3, 10, kGreenRgb}}},
    {"LineSolidZigzag",
     {22, false, kGreen, 0},
     {{0, 0, kGreenRgb}, {10, 0, kGreenRgb}, {7, 7, kWhite}, {0, 14, kWhite}, {14, 14, kWhite}}},
    {"CircleMarker",
     {21, false, kGreen, 0},
     {{5, 5, kGreenRgb},
      {0, 0, kWhite},
      {0, 5, kGreenRgb},
      {9, 5, kGreenRgb},
      {10, 5, kWhite},
      {12, 12, kWhite}}},
    {"SquareMarkerFilled",
     {21, false, kGreen, 1},
     {{0, 0, kGreenRgb},
      {10, 10, kGreenRgb},
      {5, 5, kGreenRgb},
      {3, 8, kGreenRgb},
      {11, 11, kWhite}}},
    {"TriangleMarkerFilled",
     {21, false, kGreen, 2},
     {{5, 5, kGreenRgb}, {5, 9, kGreenRgb}, {0, 0, kWhite}, {9, 1, kWhite}, {0, 10, kGreenRgb}}},
    {"CrossMarker",
     {21, false, kGreen, 3},
     {{0, 5, kGreenRgb},
      {9, 5, kGreenRgb},
      {5, 9, kGreenRgb},
      {5, 1, kGreenRgb},
      {2, 2, kWhite},
      {8, 8, kWhite}}},
    {"UnknownMarkerDrawsNothing", {21, false, kGreen, 4}, {{5, 5, kWhite}, {0, 0, kWhite}}},
    {"MultipointLikePoint", {25, false, kGreen, 1}, {{5, 5, kGreenRgb}}},
    {"UnknownShapeIsWhite", {24, false, kGreen, 0}, {{0, 0, kWhite}, {7, 7, kWhite}}},
    {"BreaksPolygonTenSquare",
     {23, true, kGreen, 4},
     {{0, 0, kBlack}, {9, 9, kBlack}, {5, 5, kGreenRgb}, {10, 10, kWhite}, {12, 5, kWhite}}},
    {"BreaksPointThreeSquare",
     {21, true, kGreen, 2},
     {{0, 0, kBlack}, {2, 2, kBlack}, {1, 1, kGreenRgb}, {3, 3, kWhite}, {5, 5, kWhite}}},
    {"BreaksLineIsSolid", {22, true, kGreen, 1}, {{0, 0, kGreenRgb}, {0, 1, kGreenRgb}}},
};

// Uses each case's name as the test name, so names must stay unique and be valid identifiers.
INSTANTIATE_TEST_SUITE_P(Kinds, SwatchSpots, ::testing::ValuesIn(kSpotCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Polygon styles 2 to 7 are hatches. Only the 13 by 13 interior inside the outline (1 to 13) is
// counted. Every pixel there must be exactly green or white, which rules out blended edges. Green
// must exceed 8 pixels but stay below white.
TEST(SwatchHatches, EveryHatchStyleMixesClassColourAndWhite) {
    for (int style = 2; style <= 7; ++style) {
        const QImage image = DrawSwatch({23, false, kGreen, style});
        int green = 0;
        int white = 0;
        for (int y = 1; y < 14; ++y) {
            for (int x = 1; x < 14; ++x) {
                green += At(image, x, y) == kGreenRgb;
                white += At(image, x, y) == kWhite;
            }
        }
        EXPECT_GT(green, 8) << "style " << style;
        EXPECT_GT(white, green) << "style " << style;
        EXPECT_EQ(green + white, 13 * 13) << "style " << style;
    }
    // Horizontal lines give whole rows, vertical lines whole columns.
    const QImage horizontal = DrawSwatch({23, false, kGreen, 2});
    const QImage vertical = DrawSwatch({23, false, kGreen, 3});
    bool fullRow = false;
    bool fullColumn = false;
    // Row i of the horizontal hatch and column i of the vertical one are checked across the
    // interior. At least one of each must be all green.
    for (int i = 1; i < 14; ++i) {
        bool row = true;
        bool column = true;
        for (int j = 1; j < 14; ++j) {
            row = row && At(horizontal, j, i) == kGreenRgb;
            column = column && At(vertical, i, j) == kGreenRgb;
        }
        fullRow = fullRow || row;
        fullColumn = fullColumn || column;
    }
    EXPECT_TRUE(fullRow);
    EXPECT_TRUE(fullColumn);
}

// Line styles 1 to 4 must change the picture. Style 7 must fall back to the solid line.
TEST(SwatchHatches, LineStylesDifferFromSolid) {
    const QImage solid = DrawSwatch({22, false, kGreen, 0});
    for (int style = 1; style <= 4; ++style) {
        EXPECT_NE(DrawSwatch({22, false, kGreen, style}), solid) << "style " << style;
    }
    EXPECT_EQ(DrawSwatch({22, false, kGreen, 7}), solid);
}

// The row is filled yellow first, so any pixel the entry leaves unpainted would show. A swatch of
// exactly pure red is treated as see-through.
TEST(LegendEntryPainting, PureRedShowsTheBackground) {
    const QColor background(0, 0, 200);
    QImage row(200, legend::kEntryHeight, QImage::Format_RGB32);
    row.fill(Qt::yellow);
    {
        QPainter p(&row);
        legend::PaintLegendEntry(p, QRect(0, 0, 200, legend::kEntryHeight), background,
                                 DrawSwatch({23, false, mapcontrol::Bgr(255, 0, 0), 0}), "x");
    }
    // The swatch's outline stays black, its red interior lets the background through.
    EXPECT_EQ(At(row, 2, 2), kBlack);
    // The swatch sits at offset (2, 2), so 2+7 is its centre and 2+14 its far corner.
    EXPECT_EQ(At(row, 2 + 7, 2 + 7), background.rgb());
    EXPECT_EQ(At(row, 2 + 14, 2 + 14), kBlack);
    // A pixel outside the swatch gets the background colour, so the whole rectangle is painted
    // with it.
    EXPECT_EQ(At(row, 0, 0), background.rgb());
}

// Red of (255, 2, 2) differs from pure red by two steps, so it is drawn as is. Only the exact
// colour is let through.
TEST(LegendEntryPainting, NearRedIsDrawn) {
    QImage row(200, legend::kEntryHeight, QImage::Format_RGB32);
    {
        QPainter p(&row);
        legend::PaintLegendEntry(p, QRect(0, 0, 200, legend::kEntryHeight), Qt::white,
                                 DrawSwatch({23, false, mapcontrol::Bgr(255, 2, 2), 0}), "x");
    }
    EXPECT_EQ(At(row, 9, 9), qRgb(255, 2, 2));
}

// Scans the columns right of the picture, starting two pixels past its width, and returns the
// first one with any non-white pixel. It returns -1 if the text leaves no ink.
TEST(LegendEntryPainting, TextStartsAfterPicturePlusEight) {
    auto firstInkColumn = [](const QImage& picture) {
        QImage row(300, legend::kEntryHeight, QImage::Format_RGB32);
        {
            QPainter p(&row);
            legend::PaintLegendEntry(p, QRect(0, 0, 300, legend::kEntryHeight), Qt::white, picture,
                                     "MMMM");
        }
        for (int x = picture.width() + 2; x < row.width(); ++x) {
            for (int y = 0; y < row.height(); ++y) {
                if (At(row, x, y) != kWhite) {
                    return x;
                }
            }
        }
        return -1;
    };
    // Glyphs start at or just after their origin: 18 for headings, 23 for classes.
    const int heading = firstInkColumn(legend::SeparatorPicture());
    // Shape 24 draws an all-white picture, so the only ink comes from the text.
    const int cls = firstInkColumn(DrawSwatch({24, false, 0, 0}));
    EXPECT_GE(heading, 18);
    EXPECT_LE(heading, 20);
    // Both entries draw the same "MMMM", so the glyph's bearing cancels and the five-column gap
    // can be checked exactly.
    EXPECT_EQ(cls - heading, 5);
}

// The black column at x = 3 splits the image in two. Filling from (1, 1) must reach the left
// corners (0, 6) and (2, 0), but must not cross to (4, 3).
TEST(LegendEntryPainting, FloodFillStopsAtBorder) {
    QImage image(7, 7, QImage::Format_RGB32);
    image.fill(Qt::white);
    for (int i = 0; i < 7; ++i) {
        image.setPixel(3, i, kBlack);
    }
    legend::FloodFillToBorder(image, QPoint(1, 1), kBlack, kGreenRgb);
    EXPECT_EQ(At(image, 0, 6), kGreenRgb);
    EXPECT_EQ(At(image, 2, 0), kGreenRgb);
    EXPECT_EQ(At(image, 4, 3), kWhite);
    // A seed on the border colour fills nothing: (5, 5) on the right side stays white.
    legend::FloodFillToBorder(image, QPoint(3, 3), kBlack, kGreenRgb);  // seed on the border
    EXPECT_EQ(At(image, 5, 5), kWhite);
}

}  // namespace
