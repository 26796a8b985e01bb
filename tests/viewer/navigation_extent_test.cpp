// Extent arithmetic of the zoom buttons, the WMS window's box, the zoom window's check for an
// area, the theme list's height beside the overview and the local identify's choice of answer.

#include <gtest/gtest.h>

#include <ostream>

#include "viewer/model/navigation_extent.h"

namespace {

using mapcontrol::Rectangle;
using viewer::ZoomDirection;

// 10 wide from -50 to -40 and 8 high from -20 to -12, centred on (-45, -16).
Rectangle TenByEight() {
    Rectangle r;
    r.left = -50;
    r.right = -40;
    r.bottom = -20;
    r.top = -12;
    return r;
}

struct ZoomCase {
    const char* name;
    ZoomDirection direction;
    bool wms;
    double width;
    double height;
};

// Test names show the case, not its bytes.
void PrintTo(const ZoomCase& c, std::ostream* os) {
    *os << c.name;
}

class ZoomCases : public testing::TestWithParam<ZoomCase> {};

TEST_P(ZoomCases, SizeChangesAndCentreStays) {
    const ZoomCase& c = GetParam();
    const Rectangle r = viewer::ZoomedExtent(TenByEight(), c.direction, c.wms);
    EXPECT_NEAR(r.Width(), c.width, 1e-9);
    EXPECT_NEAR(r.Height(), c.height, 1e-9);
    // The centre checked is TenByEight's, so each zoom must scale about it.
    EXPECT_NEAR(r.Center().x, -45, 1e-9);
    EXPECT_NEAR(r.Center().y, -16, 1e-9);
}

// Zoom in divides both sides by 1.25, 10 to 8 and 8 to 6.4, in either mode; zoom out multiplies by
// 1.2, and twice in WMS mode, so 10 becomes 14.4 and 8 becomes 11.52.
INSTANTIATE_TEST_SUITE_P(Factors, ZoomCases,
                         testing::Values(ZoomCase{"In", ZoomDirection::In, false, 8, 6.4},
                                         ZoomCase{"InWms", ZoomDirection::In, true, 8, 6.4},
                                         ZoomCase{"Out", ZoomDirection::Out, false, 12, 9.6},
                                         ZoomCase{"OutWms", ZoomDirection::Out, true, 14.4, 11.52}),
                         [](const auto& info) { return std::string(info.param.name); });

// In then out gives 10 / 1.25 * 1.2 = 9.6, not 10, because the two factors are not inverses.
TEST(Zoom, InThenOutDoesNotComeBack) {
    const Rectangle r = viewer::ZoomedExtent(
        viewer::ZoomedExtent(TenByEight(), ZoomDirection::In, false), ZoomDirection::Out, false);
    EXPECT_NEAR(r.Width(), 9.6, 1e-9);
    EXPECT_NEAR(r.Height(), 7.68, 1e-9);
}

TEST(Zoom, WmsZoomOutIsTwoSteps) {
    EXPECT_EQ(viewer::ZoomFactors(ZoomDirection::Out, true), (std::vector<double>{1.2, 1.2}));
    EXPECT_EQ(viewer::ZoomFactors(ZoomDirection::Out, false), (std::vector<double>{1.2}));
}

// The WMS window's box at full extent, enlarged as the zoom out that follows enlarges it.
TEST(WmsBox, FullExtentBoxIsEnlargedByOnePointFourFour) {
    // Texts are left, right, top and bottom: 40 wide from -74 to -34 and 38 high from -33 to 5,
    // centred on (-54, -14); the two 1.2 steps give 57.6 by 54.72.
    const Rectangle box = viewer::BoxOfTexts("-74", "-34", "5", "-33");
    EXPECT_DOUBLE_EQ(box.Width(), 40);
    EXPECT_DOUBLE_EQ(box.Height(), 38);
    const Rectangle r = viewer::ZoomedExtent(box, ZoomDirection::Out, true);
    EXPECT_NEAR(r.Width(), 57.6, 1e-9);
    EXPECT_NEAR(r.Height(), 54.72, 1e-9);
    EXPECT_NEAR(r.Center().x, -54, 1e-9);
    EXPECT_NEAR(r.Center().y, -14, 1e-9);
}

TEST(WmsBox, TextsAreReadWithTheLenientParser) {
    // Leading spaces are skipped, "2.000.000" reads as 2000 and unreadable text as 0.
    const Rectangle box = viewer::BoxOfTexts(" -74.5", "2.000.000", "abc", "-33");
    EXPECT_DOUBLE_EQ(box.left, -74.5);
    EXPECT_DOUBLE_EQ(box.right, 2000);
    EXPECT_DOUBLE_EQ(box.top, 0);
    EXPECT_DOUBLE_EQ(box.bottom, -33);
}

// A default rectangle, a single point and a flat line of zero height all lack area; only a
// rectangle with width and height counts.
TEST(ZoomWindow, OnlyARectangleWithAreaCounts) {
    Rectangle point;
    point.left = point.right = 3;
    point.top = point.bottom = 4;
    Rectangle line = point;
    line.right = 5;
    EXPECT_FALSE(viewer::HasArea(Rectangle{}));
    EXPECT_FALSE(viewer::HasArea(point));
    EXPECT_FALSE(viewer::HasArea(line));
    EXPECT_TRUE(viewer::HasArea(TenByEight()));
}

// With the overview shown the list is 367 less 100; without it the 233 is added as well, less 40,
// giving 560.
TEST(ThemeList, HeightsOfTheDesignLayout) {
    EXPECT_EQ(viewer::ThemeListHeight(true, 367, 233), 267);
    EXPECT_EQ(viewer::ThemeListHeight(false, 367, 233), 560);
}

// entry is the theme list text; the two flags say which kind it must read as.
struct EntryCase {
    const char* entry;
    bool tif;
    bool shapefile;
};

// Test names show the case, not its bytes.
void PrintTo(const EntryCase& c, std::ostream* os) {
    *os << c.entry;
}

class IdentifyEntryCases : public testing::TestWithParam<EntryCase> {};

TEST_P(IdentifyEntryCases, KindFromTheEntryText) {
    EXPECT_EQ(viewer::IsTifThemeEntry(GetParam().entry), GetParam().tif);
    EXPECT_EQ(viewer::IsShapefileThemeEntry(GetParam().entry), GetParam().shapefile);
}

// Lower, upper and leading-capital extensions are recognised and other mixes are not. The search
// covers the whole text, so a folder named dados.tif makes a shapefile entry read as both kinds.
INSTANTIATE_TEST_SUITE_P(
    Entries, IdentifyEntryCases,
    testing::Values(EntryCase{"nc.shp    ,C:\\amostra\\nc.shp", false, true},
                    EntryCase{"C:\\GEO\\MAPA.SHP", false, true},
                    EntryCase{"geomatrix.tif   ,C:\\amostra\\geomatrix.tif", true, false},
                    EntryCase{"C:\\a\\B.TIF", true, false}, EntryCase{"C:\\a\\b.Tif", true, false},
                    // Mixed cases other than these three are not recognised.
                    EntryCase{"C:\\a\\b.tIf", false, false},
                    EntryCase{"C:\\a\\foto.jpg", false, false},
                    // The whole text counts, folders included.
                    EntryCase{"C:\\dados.tif\\mapa.shp", true, true}));

}  // namespace
