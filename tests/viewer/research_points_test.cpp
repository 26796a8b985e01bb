/*
 * Tests the research points. A window in whole units is fitted to the map extent, and parsed
 * latitude and longitude lines go through it into pixels. The points are drawn as yellow circles,
 * with labels only on small extents. The tests also cover the tab-separated text export and how
 * the result file name is read from a page and then asked for.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "extent_box.h"
#include "viewer/remote/research_points.h"

namespace {

using viewer_tests::Bbox;

// The longer side of the extent gets 4,000,000 units and the shorter its share: an extent of 2 x 1
// gives 4,000,000 x 2,000,000.
TEST(ResearchPoints, WindowGivesTheLongerSideFourMillionUnits) {
    const struct {
        const char* name;
        mapcontrol::Rectangle extent;
        long long width;
        long long height;
    } rows[] = {
        {"twice as wide", Bbox(0, 0, 2, 1), 4'000'000, 2'000'000},
        {"twice as high", Bbox(0, 0, 1, 2), 2'000'000, 4'000'000},
        {"square", Bbox(-40, -10, -30, 0), 4'000'000, 4'000'000},
    };
    for (const auto& row : rows) {
        const remote::ResearchWindow w = remote::ResearchWindowFor(row.extent);
        EXPECT_EQ(w.width, row.width) << row.name;
        EXPECT_EQ(w.height, row.height) << row.name;
    }
}

TEST(ResearchPoints, CornersOfTheExtentLandOnTheCornersOfThePicture) {
    const mapcontrol::Rectangle e = Bbox(-40, -10, -30, 0);
    const remote::ResearchWindow w = remote::ResearchWindowFor(e);
    const QSize size(200, 200);
    const QPointF lowerLeft = remote::ResearchUnitsToPixel(
        w, size, remote::ResearchPointUnits(e, remote::ParseResearchPoint("p,-10,-40,")));
    EXPECT_EQ(lowerLeft, QPointF(0, 200));
    const QPointF upperRight = remote::ResearchUnitsToPixel(
        w, size, remote::ResearchPointUnits(e, remote::ParseResearchPoint("p,0,-30")));
    EXPECT_EQ(upperRight, QPointF(200, 0));
}

TEST(ResearchPoints, LongitudeRunsToTheEndOfTheLine) {
    const remote::ResearchPoint p = remote::ParseResearchPoint("P1,-12.5,-38.2");
    EXPECT_DOUBLE_EQ(p.latitude, -12.5);
    EXPECT_DOUBLE_EQ(p.longitude, -38.2);
    // A field after the longitude is not read as part of it.
    EXPECT_DOUBLE_EQ(remote::ParseResearchPoint("P1,-12.5,-38.2,x").longitude, -38.2);
}

// Counts only exactly pure yellow pixels.
int YellowPixels(const QImage& image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            n += QColor(image.pixel(x, y)) == QColor(255, 255, 0);
        }
    }
    return n;
}

// Dark pixels near (cx, cy) but away from the circle itself: the label's.
int LabelPixels(const QImage& image, int cx, int cy) {
    int n = 0;
    // Scans a 40 x 40 window from 30 pixels above to 10 below the centre, skipping the 9 x 9
    // square around the circle. Gray below 128 counts as dark.
    for (int y = cy - 30; y < cy + 10; ++y) {
        for (int x = cx - 20; x < cx + 20; ++x) {
            const bool nearCircle = std::abs(x - cx) <= 4 && std::abs(y - cy) <= 4;
            n += !nearCircle && qGray(image.pixel(x, y)) < 128;
        }
    }
    return n;
}

TEST(ResearchPoints, PointsAreYellowCirclesLabelledOnlyOnSmallExtents) {
    const QStringList lines = {"ID,LAT,LON", "P1,-0.1,-40.1,", "P2,-0.2,-40.2,"};
    QImage small(300, 300, QImage::Format_RGB32);
    small.fill(Qt::white);
    // The extent is 0.3 wide on 300 pixels. P1 (-0.1, -40.1) lands at x = 0.2 / 0.3 * 300 = 200
    // and y = 0.1 / 0.3 * 300 = 100, and P2 at (100, 200).
    remote::DrawResearchPoints(small, Bbox(-40.3, -0.3, -40.0, 0.0), lines);
    EXPECT_EQ(QColor(small.pixel(200, 100)), QColor(255, 255, 0));  // P1
    EXPECT_EQ(QColor(small.pixel(100, 200)), QColor(255, 255, 0));  // P2
    // Both circles together stay under 40 yellow pixels.
    EXPECT_EQ(YellowPixels(small) > 0 && YellowPixels(small) < 40, true);
    EXPECT_GT(LabelPixels(small, 200, 100), 0);

    // 0.34 units wide: the same kind of picture without labels; the header draws nothing.
    QImage wide(340, 340, QImage::Format_RGB32);
    wide.fill(Qt::white);
    // Here P1 lands at (0.24 / 0.34 * 340, 0.1 / 0.34 * 340) = (240, 100). No label is drawn at
    // this width.
    remote::DrawResearchPoints(wide, Bbox(-40.34, -0.34, -40.0, 0.0), lines);
    EXPECT_EQ(QColor(wide.pixel(240, 100)), QColor(255, 255, 0));
    EXPECT_EQ(LabelPixels(wide, 240, 100), 0);

    QImage headerOnly(100, 100, QImage::Format_RGB32);
    headerOnly.fill(Qt::white);
    // The first line is skipped as a header even when its fields parse, so nothing is drawn.
    remote::DrawResearchPoints(headerOnly, Bbox(-40.3, -0.3, -40.0, 0.0), {"ID,-0.15,-40.15,"});
    EXPECT_EQ(YellowPixels(headerOnly), 0);
}

TEST(ResearchPoints, TextExportLines) {
    // A second field of 2 is dropped while 3 is kept, and decimal points become commas.
    EXPECT_EQ(remote::ResearchTextLine("P1,2,-12.5,-38.2"), "P1\t-12,5\t-38,2");
    EXPECT_EQ(remote::ResearchTextLine("P1,3,-12.5,-38.2"), "P1\t3\t-12,5\t-38,2");
    EXPECT_EQ(remote::ResearchTextHeader("ID,2,LAT.G,LON"), "ID\tLAT.G\tLON");
}

TEST(ResearchPoints, ResultNameFromThePageAndItsAddress) {
    // The name is read from the fourth line after "<!-- arq = ". Fewer lines, or a fourth line too
    // short, give an empty name.
    EXPECT_EQ(remote::ResearchFileNameFromPage({"a", "b", "c", "<!-- arq = p123.txt"}), "p123.txt");
    EXPECT_EQ(remote::ResearchFileNameFromPage({"a", "b", "c"}), "");
    EXPECT_EQ(remote::ResearchFileNameFromPage({"a", "b", "c", "short"}), "");
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "C:x"}) {
        EXPECT_FALSE(remote::IsBareFileName(bad)) << bad;
    }
    EXPECT_TRUE(remote::IsBareFileName("p123.txt"));
    // The file name's space and & are encoded in the request.
    EXPECT_EQ(remote::ResearchResultRequest("http://h", "p 1&x.txt"),
              "http://h/cgi-bin/servkvd1.exe/acao7?arquivo=p%201%26x.txt");
}

}  // namespace
