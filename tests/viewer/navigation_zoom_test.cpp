// Zoom in, zoom out and the full extent through the main window: the extent on the map, the
// shared navigation state, the coordinate window's corner boxes and the pictures asked of the
// remote sources for the new extent.

#include <gtest/gtest.h>

#include <ostream>

#include <QApplication>
#include <QListWidget>
#include <QTest>
#include <stdexcept>

#include "navigation_fixture.h"
#include "viewer/main_menu.h"
#include "viewer/panel.h"
#include "viewer/radio_group.h"
#include "viewer/speed_button.h"
#include "viewer/tool_group.h"

namespace {

using viewer_tests::Box;
using viewer_tests::NavigationFixture;

// Map1 has the shape of the extent (250 x 200 pixels for 10 x 8 units), so the map shows exactly
// what it is given.
class ZoomTest : public NavigationFixture {
  protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        F().Map1->resize(250, 200);
        F().Map1->SetExtent(Box(-50, -40, -20, -12));
    }

    void ExpectExtent(const mapcontrol::Rectangle& r, double width, double height) {
        EXPECT_NEAR(r.Width(), width, 1e-9);
        EXPECT_NEAR(r.Height(), height, 1e-9);
        EXPECT_NEAR(r.Center().x, -45, 1e-9);
        EXPECT_NEAR(r.Center().y, -16, 1e-9);
    }
};

struct ZoomCase {
    const char* name;
    const char* button;
    Flag wms;
    double width;
    double height;
};

// Test names show the case, not its bytes.
void PrintTo(const ZoomCase& c, std::ostream* os) {
    *os << c.name;
}

class ZoomButtons : public ZoomTest, public testing::WithParamInterface<ZoomCase> {};

TEST_P(ZoomButtons, ExtentAndStateAfterTheClick) {
    const ZoomCase& c = GetParam();
    F().Navigation.MapLoaded = 1;
    F().RemoteSource.WmsMode = c.wms;
    QTest::mouseClick(F().findChild<SpeedButton*>(c.button), Qt::LeftButton);
    ExpectExtent(F().Map1->Extent(), c.width, c.height);
    ExpectExtent(F().Navigation.CurrentExtent, c.width, c.height);
    EXPECT_EQ(F().Navigation.ExtentChanged, 1);
    // The scale follows the new extent.
    EXPECT_FALSE(F().Edit4->text().isEmpty());
    // In WMS mode one picture is fetched, for the extent the map shows after the zoom.
    if (c.wms == 1) {
        ASSERT_EQ(Remote().pictureExtents.size(), 1u);
        ExpectExtent(Remote().pictureExtents.front(), c.width, c.height);
    }
    EXPECT_EQ(Remote().Count("RefreshWmsPicture"), c.wms);
}

INSTANTIATE_TEST_SUITE_P(Table, ZoomButtons,
                         testing::Values(ZoomCase{"In", "SpeedButton2", 0, 8, 6.4},
                                         ZoomCase{"InWms", "SpeedButton2", 1, 8, 6.4},
                                         ZoomCase{"Out", "SpeedButton4", 0, 12, 9.6},
                                         ZoomCase{"OutWms", "SpeedButton4", 1, 14.4, 11.52}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZoomTest, MenuEntriesRunTheButtons) {
    F().Navigation.MapLoaded = 1;
    F().Zoom1->trigger();
    ExpectExtent(F().Map1->Extent(), 8, 6.4);
    F().Zoom2->trigger();
    ExpectExtent(F().Map1->Extent(), 9.6, 7.68);
}

TEST_F(ZoomTest, CornerBoxesInDegreesMinutesAndSeconds) {
    F().Navigation.MapLoaded = 1;
    F().Map1->SetExtent(Box(-54.5, 5.5, -37.95, 10.05));  // 60 x 48 about (-24.5, -13.95)
    F().SpeedButton2Click();
    const mapcontrol::Rectangle r = F().Map1->Extent();
    EXPECT_NEAR(r.left, -48.5, 1e-9);
    EXPECT_NEAR(r.right, -0.5, 1e-9);
    EXPECT_NEAR(r.top, 5.25, 1e-9);
    EXPECT_NEAR(r.bottom, -33.15, 1e-9);
    EXPECT_EQ(CornerBoxes(), (QStringList{"   5", "  15", "0.0000",     // top
                                          " -48", "  30", "0.0000",     // left
                                          "  -0", "  30", "0.0000",     // right
                                          " -33", "   9", "0.0000"}));  // bottom
}

TEST_F(ZoomTest, CoordinateWindowShownOnlyWhenAskedFor) {
    F().Navigation.MapLoaded = 1;
    F().SpeedButton2Click();
    EXPECT_FALSE(form14_->isVisible());
    EXPECT_FALSE(CornerBoxes().first().isEmpty());
    form14_->RadioGroup1->SetItemIndex(0);
    F().SpeedButton2Click();
    EXPECT_TRUE(form14_->isVisible());
    form14_->hide();
}

TEST_F(ZoomTest, NothingOnTheMapKeepsTheExtent) {
    F().Modes.MoveThemeMode = 0;
    F().SpeedButton2Click();
    F().SpeedButton4Click();
    ExpectExtent(F().Map1->Extent(), 10, 8);
    EXPECT_EQ(F().Navigation.ExtentChanged, 0);
    EXPECT_TRUE(CornerBoxes().first().isEmpty());
}

struct SourceCase {
    const char* name;
    int source;
    bool zoomIn;
    Flag mapLoadedAfter;
    bool pictureFetched;
};

// Test names show the case, not its bytes.
void PrintTo(const SourceCase& c, std::ostream* os) {
    *os << c.name;
}

class ZoomSources : public ZoomTest, public testing::WithParamInterface<SourceCase> {};

// With nothing loaded, a chosen built-in source decides whether the zoom happens and which
// picture is fetched afterwards.
TEST_P(ZoomSources, NothingLoadedWithASourceChosen) {
    const SourceCase& c = GetParam();
    Remote().sourceChoice = c.source;
    c.zoomIn ? F().SpeedButton2Click() : F().SpeedButton4Click();
    EXPECT_EQ(F().Navigation.MapLoaded, c.mapLoadedAfter);
    const double width = c.mapLoadedAfter == 1 ? 8 : 10;
    EXPECT_NEAR(F().Map1->Extent().Width(), width, 1e-9);
    // The chosen source's picture is fetched once, for what the map shows now, and told the
    // extent from before the zoom (the imagery goes back to it when its download fails).
    EXPECT_EQ(Remote().Count("RefreshSourcePicture"), c.pictureFetched ? 1 : 0);
    EXPECT_EQ(Remote().Count("RefreshWmsPicture"), 0);
    if (c.pictureFetched) {
        EXPECT_EQ(Remote().lastSource, c.source);
        EXPECT_NEAR(Remote().lastExtentBefore.Width(), 10, 1e-9);
        ASSERT_EQ(Remote().pictureExtents.size(), 1u);
        EXPECT_NEAR(Remote().pictureExtents.front().Width(), width, 1e-9);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ZoomSources,
                         testing::Values(SourceCase{"MapGroupsIn", 0, true, 1, true},
                                         SourceCase{"ImageryIn", 1, true, 1, true},
                                         SourceCase{"ReliefIn", 4, true, 1, true},
                                         SourceCase{"MineralInterestInDoesNotLoad", 5, true, 0,
                                                    false},
                                         // Zoom out never counts a source as loaded, but the map
                                         // groups' picture is fetched for the unchanged extent.
                                         SourceCase{"MapGroupsOut", 0, false, 0, true},
                                         SourceCase{"ImageryOut", 1, false, 0, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ZoomTest, TimerPausedAndResearchPointsAfter) {
    F().Navigation.MapLoaded = 1;
    F().RemoteSource.CollectorTimerOn = 1;
    F().RemoteSource.ResearchPointsMode = 1;
    F().RemoteSource.WmsMode = 1;
    Remote().sourceChoice = 3;
    QStringList pausedAt;
    Remote().onCall = [&](const QString& call) {
        if (Remote().collectorTimerPaused) {
            pausedAt << call;
        }
    };
    F().SpeedButton2Click();
    // Both pictures are fetched while the tracking timer rests; it runs again afterwards and
    // the research points are drawn over the new extent.
    EXPECT_TRUE(pausedAt.contains("RefreshWmsPicture"));
    EXPECT_TRUE(pausedAt.contains("RefreshSourcePicture"));
    EXPECT_FALSE(pausedAt.contains("RefreshResearchPoints"));
    EXPECT_FALSE(Remote().collectorTimerPaused);
    EXPECT_EQ(Remote().Count("RefreshResearchPoints"), 1);
    ExpectExtent(F().Map1->Extent(), 8, 6.4);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A remote step that fails ends the zoom with its error, but the busy cursor and the tracking
// timer come back; the research points are not redrawn.
TEST_F(ZoomTest, FailedRemoteStepRestoresCursorAndTimer) {
    F().Navigation.MapLoaded = 1;
    F().RemoteSource.CollectorTimerOn = 1;
    F().RemoteSource.ResearchPointsMode = 1;
    F().RemoteSource.WmsMode = 1;
    Remote().onCall = [](const QString& call) {
        if (call == "RefreshWmsPicture") {
            EXPECT_NE(QApplication::overrideCursor(), nullptr);
            throw std::runtime_error("no connection");
        }
    };
    EXPECT_THROW(F().SpeedButton4Click(), std::runtime_error);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(Remote().collectorTimerPaused);
    EXPECT_EQ(Remote().Count("RefreshResearchPoints"), 0);
}

TEST_F(ZoomTest, ZoomOutLeavesTheZoomPointer) {
    F().Navigation.MapLoaded = 1;
    F().SpeedButton2Click();
    F().SpeedButton4Click();
    EXPECT_EQ(F().Map1->MousePointer(), 50);
}

// ---- Full extent -------------------------------------------------------------------------------

TEST_F(ZoomTest, FullExtentGivesTheToolsBackAndClearsTheModes) {
    F().Navigation.MapLoaded = 1;
    F().Map1->SetFullExtent(Box(-60, -30, -30, -6));  // 30 x 24, the map's shape
    F().RemoteSource.PictureMode = 1;
    F().RemoteSource.MemoryBlendMode = 1;
    F().Navigation.ExtentChanged = 1;
    F().Modes.FeatureTipArmed = 1;
    F().Panel3->show();
    F().SpeedButton6->SetDown(true);
    for (int position : {1, 3, 4, 5, 6, 7, 9, 10, 11}) {
        F().MainMenu1->Items(position)->setEnabled(false);
    }
    F().SpeedButton5->setEnabled(false);
    F().CheckListBox1->setEnabled(false);

    QTest::mouseClick(F().SpeedButton1, Qt::LeftButton);

    EXPECT_EQ(F().RemoteSource.PictureMode, 0);
    EXPECT_EQ(F().RemoteSource.MemoryBlendMode, 0);
    EXPECT_EQ(F().Navigation.ExtentChanged, 0);
    EXPECT_EQ(F().Modes.FeatureTipArmed, 0);
    EXPECT_EQ(F().MapTools->DownButton(), nullptr);
    EXPECT_FALSE(F().Panel3->isVisibleTo(&F()));
    for (int position : {1, 3, 4, 5, 6, 7, 9, 10, 11}) {
        EXPECT_TRUE(F().MainMenu1->Items(position)->isEnabled()) << position;
    }
    EXPECT_TRUE(F().SpeedButton5->isEnabled());
    EXPECT_TRUE(F().CheckListBox1->isEnabled());
    const mapcontrol::Rectangle r = F().Map1->Extent();
    EXPECT_NEAR(r.left, -60, 1e-9);
    EXPECT_NEAR(r.top, -6, 1e-9);
    EXPECT_EQ(CornerBoxes(), (QStringList{"  -6", "   0", "0.0000", " -60", "   0", "0.0000",
                                          " -30", "   0", "0.0000", " -30", "   0", "0.0000"}));
    // The built-in sources' window gets its connect button back and loses its opacity control;
    // with no source chosen nothing is fetched.
    EXPECT_EQ(Remote().Count("EnableBuiltInSourceConnect"), 1);
    EXPECT_EQ(Remote().Count("DisableOpacityControl"), 1);
    EXPECT_EQ(Remote().Count("StopConnectionAnimation"), 1);
    EXPECT_EQ(Remote().Count("FetchBuiltInSourcePicture"), 0);
    EXPECT_TRUE(Remote().pictureExtents.empty());
}

TEST_F(ZoomTest, FullExtentAlsoPutsTheOverviewThere) {
    F().Map2->resize(250, 200);
    F().Map1->SetFullExtent(Box(-60, -30, -30, -6));
    F().Mapainteiromantendocores1->trigger();
    EXPECT_NEAR(F().Map2->Extent().left, -60, 1e-9);
    EXPECT_NEAR(F().Map2->Extent().bottom, -30, 1e-9);
}

TEST_F(ZoomTest, FullExtentRefetchesTheChosenSource) {
    Remote().sourceChoice = 2;
    F().RemoteSource.ResearchPointsMode = 1;
    F().Map1->SetFullExtent(Box(-60, -30, -30, -6));
    mapcontrol::Rectangle extentAtConnect;
    Remote().onCall = [&](const QString& call) {
        if (call == "FetchBuiltInSourcePicture") {
            extentAtConnect = F().Map1->Extent();
        }
    };
    F().SpeedButton1Click();
    // The chosen source is fetched anew for the full extent, then the research points drawn.
    EXPECT_EQ(Remote().Count("FetchBuiltInSourcePicture"), 1);
    EXPECT_NEAR(extentAtConnect.left, -60, 1e-9);
    EXPECT_NEAR(extentAtConnect.top, -6, 1e-9);
    EXPECT_EQ(Remote().Count("RefreshResearchPoints"), 1);
}

// The WMS window's box (top 5, bottom -33, right -34, left -74: 40 x 38 about (-54, -14)) goes on
// the map and the zoom out that follows enlarges it by 1.44 and fetches its picture.
TEST_F(ZoomTest, FullExtentInWmsModeZoomsOutFromTheWmsBox) {
    F().Navigation.MapLoaded = 1;
    F().RemoteSource.WmsMode = 1;
    F().Map1->resize(576, 547);  // 57.6 x 54.72 at 10 pixels a unit, to the pixel
    Remote().wmsBox = remote::WmsBoxTexts{"-74", "-34", "5", "-33"};
    F().SpeedButton1Click();
    const mapcontrol::Rectangle r = F().Map1->Extent();
    EXPECT_NEAR(r.Center().x, -54, 1e-9);
    EXPECT_NEAR(r.Center().y, -14, 1e-9);
    EXPECT_NEAR(r.Width(), 57.6, 0.1);
    EXPECT_NEAR(r.Height(), 54.72, 0.1);
    // The picture is fetched for the enlarged box.
    ASSERT_EQ(Remote().Count("RefreshWmsPicture"), 1);
    EXPECT_NEAR(Remote().pictureExtents.back().Width(), r.Width(), 1e-9);
    EXPECT_NEAR(Remote().pictureExtents.back().Center().x, -54, 1e-9);
}

}  // namespace
