// A press on the main map or its picture: the steps of every press, the zoom window and the pan
// dragged with real mouse events, the overview that follows, and the identify branches.

#include <gtest/gtest.h>

#include <ostream>

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <stdexcept>

#include "navigation_fixture.h"
#include "support/test_data.h"
#include "viewer/model/degree_boxes.h"
#include "viewer/picture_box.h"
#include "viewer/radio_group.h"
#include "viewer/speed_button.h"
#include "viewer/tool_group.h"
#include "support/user_input.h"

namespace {

using viewer_tests::Box;
using viewer_tests::NavigationFixture;

bool IsExtentBoxYellow(QRgb c) {
    return qRed(c) > 200 && qGreen(c) > 200 && qBlue(c) < 80;
}

// Pixels of the overview's picture in the extent box's colour, inside and outside a rectangle.
std::pair<int, int> YellowPixels(const QImage& image, const QRect& inside) {
    int in = 0;
    int out = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (IsExtentBoxYellow(image.pixel(x, y))) {
                (inside.contains(x, y) ? in : out) += 1;
            }
        }
    }
    return {in, out};
}

// The pixel rectangle of a map rectangle on a map.
QRect PixelsOf(const mapcontrol::Map& map, const mapcontrol::Rectangle& r) {
    const mapcontrol::Rectangle view = map.Extent();
    const double sx = map.width() / view.Width();
    const double sy = map.height() / view.Height();
    return QRect(QPoint(int((r.left - view.left) * sx), int((view.top - r.top) * sy)),
                 QPoint(int((r.right - view.left) * sx), int((view.top - r.bottom) * sy)));
}

// The pixel of a map point.
QPoint PixelOf(const mapcontrol::Map& map, double x, double y) {
    const mapcontrol::Rectangle view = map.Extent();
    return QPoint(int((x - view.left) / view.Width() * map.width()),
                  int((view.top - y) / view.Height() * map.height()));
}

// Drags with the left button from `from` to `to` on a widget whose press starts a modal tool:
// the moves and the release are queued before the press, which returns only when the tool ends.
void Drag(QWidget* widget, QPoint from, QPoint to) {
    QTimer::singleShot(0, widget, [widget, from, to] {
        const QPoint half = (from + to) / 2;
        QTest::mouseMove(widget, half);
        QTest::mouseMove(widget, to);
        QTest::mouseRelease(widget, Qt::LeftButton, Qt::NoModifier, to);
    });
    QTest::mousePress(widget, Qt::LeftButton, Qt::NoModifier, from);
}

class MapPressTest : public NavigationFixture {
  protected:
    void Press(int button) { F().map1MouseDown(button, 0, 10, 10); }
};

TEST_F(MapPressTest, EveryPressReleasesQueryAndReclassifyAndKeepsTheClickPoint) {
    F().Map1->resize(200, 100);
    F().Map1->SetExtent(Box(0, 200, 0, 100));
    F().SpeedButton10->SetDown(true);
    F().Identify.AreaAvailable = 1;
    F().Modes.FeatureTipArmed = 1;
    F().map1MouseDown(2, 0, 30, 40);
    EXPECT_FALSE(F().SpeedButton10->Down());
    EXPECT_DOUBLE_EQ(F().Navigation.ClickMapX, 30);
    EXPECT_DOUBLE_EQ(F().Navigation.ClickMapY, 60);
    EXPECT_EQ(F().Identify.AreaAvailable, 0);
    EXPECT_EQ(F().Modes.FeatureTipArmed, 0);
    F().SpeedButton9->SetDown(true);
    Press(1);
    EXPECT_FALSE(F().SpeedButton9->Down());
}

TEST_F(MapPressTest, HoverTipToolDownKeepsTheTipArmed) {
    F().SpeedButton19->SetDown(true);
    F().Modes.FeatureTipArmed = 1;
    Press(1);
    EXPECT_EQ(F().Modes.FeatureTipArmed, 1);
    EXPECT_TRUE(F().SpeedButton19->Down());
}

struct BranchCase {
    const char* name;
    const char* tool;  // down during the press; empty for none
    int button;
    Flag wms;
    int source;
    int wmsIdentify;
    Flag indexLookup;
    QStringList asked;  // what the press asks of the remote sources, in any order
};

// Test names show the case, not its bytes.
void PrintTo(const BranchCase& c, std::ostream* os) {
    *os << c.name;
}

class PressBranches : public MapPressTest, public testing::WithParamInterface<BranchCase> {};

TEST_P(PressBranches, WhatThePressAsksOfTheRemoteSources) {
    const BranchCase& c = GetParam();
    if (*c.tool) {
        F().findChild<SpeedButton*>(c.tool)->SetDown(true);
    }
    F().RemoteSource.WmsMode = c.wms;
    F().RemoteSource.IndexLookupMode = c.indexLookup;
    Remote().sourceChoice = c.source;
    Remote().wmsIdentifyChoice = c.wmsIdentify;
    Press(c.button);
    QStringList asked = Remote().calls;
    QStringList expected = c.asked;
    asked.sort();
    expected.sort();
    EXPECT_EQ(asked, expected);
}

INSTANTIATE_TEST_SUITE_P(
    Table, PressBranches,
    testing::Values(
        BranchCase{"LocalMapIdentify", "SpeedButton6", 1, 0, -1, 1, 0, {}},
        BranchCase{"WmsAnswersAndLocalShapeToo",
                   "SpeedButton6",
                   1,
                   1,
                   -1,
                   1,
                   0,
                   {"RequestWmsFeatureInfo"}},
        BranchCase{
            "WmsLayerAnswersAlone", "SpeedButton6", 1, 1, -1, 0, 0, {"RequestWmsFeatureInfo"}},
        BranchCase{"BedrockGeology", "SpeedButton6", 1, 0, 2, 1, 0, {"RequestBedrockFeatureInfo"}},
        BranchCase{"MapGenerator", "SpeedButton6", 1, 0, 0, 1, 0, {"RequestMapGeneratorIdentify"}},
        BranchCase{"RightButtonIdentifiesNothing", "SpeedButton6", 2, 1, 0, 1, 0, {}},
        BranchCase{"IndexLookupAnswersAnyButton", "", 2, 0, -1, 1, 1, {"LookUpIndexSheet"}},
        BranchCase{"IndexLookupBesideIdentify",
                   "SpeedButton6",
                   1,
                   0,
                   0,
                   1,
                   1,
                   {"LookUpIndexSheet", "RequestMapGeneratorIdentify"}},
        // Over a built-in source's or a WMS picture the zoom window first swaps picture and map.
        BranchCase{
            "ZoomWindowOverASourcePicture", "SpeedButton7", 1, 0, 1, 1, 0, {"SwitchPictureAndMap"}},
        BranchCase{"ZoomWindowOverSourceAndWms",
                   "SpeedButton7",
                   1,
                   1,
                   1,
                   1,
                   0,
                   {"SwitchPictureAndMap", "SwitchPictureAndMap"}},
        BranchCase{"ZoomWindowOnTheLiveMap", "SpeedButton7", 1, 0, -1, 1, 0, {}},
        BranchCase{"PanNeverFetchesABuiltInSource", "SpeedButton5", 1, 0, 3, 1, 0, {}},
        // In WMS mode the pan fetches the picture of the new view.
        BranchCase{"PanInWmsMode", "SpeedButton5", 1, 1, -1, 1, 0, {"RefreshWmsPicture"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapPressTest, TrackingReleasesZoomWindowAndIdentifyAfterEachPress) {
    F().RemoteSource.CollectorTimerOn = 1;
    F().RemoteSource.ResearchPointsMode = 1;
    F().SpeedButton7->SetDown(true);
    Press(2);
    EXPECT_FALSE(F().SpeedButton7->Down());
    // The timer that the tool paused runs again, and the research points are drawn anew.
    EXPECT_EQ(Remote().Count("ResumeCollectorTimer"), 1);
    EXPECT_FALSE(Remote().collectorTimerPaused);
    EXPECT_EQ(Remote().Count("RefreshResearchPoints"), 1);
    F().SpeedButton6->SetDown(true);
    Press(1);
    EXPECT_FALSE(F().SpeedButton6->Down());
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// A failing branch ends the press with its error; the busy cursor and the tracking timer still
// come back and the tools are released, the research points are not redrawn.
TEST_F(MapPressTest, FailingBranchStillRestoresCursorAndTimer) {
    F().RemoteSource.CollectorTimerOn = 1;
    F().RemoteSource.ResearchPointsMode = 1;
    F().RemoteSource.WmsMode = 1;
    F().SpeedButton7->SetDown(true);
    Remote().onCall = [](const QString& call) {
        if (call == "LookUpIndexSheet") {
            throw std::runtime_error("no connection");
        }
    };
    // The zoom window needs a visible map; here the index lookup fails instead.
    F().RemoteSource.IndexLookupMode = 1;
    EXPECT_THROW(Press(1), std::runtime_error);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_FALSE(F().SpeedButton7->Down());
    EXPECT_EQ(Remote().Count("ResumeCollectorTimer"), 1);
    EXPECT_EQ(Remote().Count("RefreshResearchPoints"), 0);
}

TEST_F(MapPressTest, PressOnThePictureBoxComesHere) {
    F().Map1->resize(200, 100);
    F().Map1->SetExtent(Box(0, 200, 0, 100));
    F().Image1->resize(200, 100);
    F().SpeedButton10->SetDown(true);
    QTest::mouseClick(F().Image1, Qt::LeftButton, Qt::NoModifier, QPoint(50, 25));
    EXPECT_FALSE(F().SpeedButton10->Down());
    EXPECT_DOUBLE_EQ(F().Navigation.ClickMapX, 50);
    EXPECT_DOUBLE_EQ(F().Navigation.ClickMapY, 75);
}

TEST_F(MapPressTest, PictureBoxPressesComeBackAfterTheDistanceTool) {
    F().Image1->resize(200, 100);
    F().SpeedButton13Click();
    F().FinishDistanceMeasure();
    F().SpeedButton10->SetDown(true);
    QTest::mouseClick(F().Image1, Qt::LeftButton, Qt::NoModifier, QPoint(50, 25));
    EXPECT_TRUE(F().SpeedButton10->Down());  // the distance tool's handler took the press
    F().RouteImage1ToMapMouseDown();
    QTest::mouseClick(F().Image1, Qt::LeftButton, Qt::NoModifier, QPoint(50, 25));
    EXPECT_FALSE(F().SpeedButton10->Down());
}

// The rubber band of a hidden map has no area: the zoom window leaves everything as it was.
TEST_F(MapPressTest, ZoomWindowOnAHiddenMapChangesNothing) {
    F().SpeedButton7->SetDown(true);
    F().Navigation.ExtentChanged = 0;
    const mapcontrol::Rectangle before = F().Map1->Extent();
    Press(1);
    EXPECT_EQ(F().Navigation.ExtentChanged, 0);
    EXPECT_DOUBLE_EQ(F().Map1->Extent().left, before.left);
    EXPECT_TRUE(CornerBoxes().first().isEmpty());
}

// ---- Identify tool button ----------------------------------------------------------------------

class IdentifyButtonTest : public NavigationFixture {
  protected:
    // Themes without layers: the list shows them, the tool looks only at their paths.
    void AddEntries(const QStringList& paths) {
        for (const QString& path : paths) {
            Theme theme;
            theme.path = path;
            F().Themes().Insert(F().Themes().Count(), std::move(theme));
        }
    }
};

TEST_F(IdentifyButtonTest, OtherSourcesNeverSpeak) {
    for (int source : {-1, 0, 2, 5}) {
        Remote().sourceChoice = source;
        F().SpeedButton6->SetDown(true);
        F().SpeedButton6Click();
        EXPECT_TRUE(F().SpeedButton6->Down());
    }
    EXPECT_TRUE(dialogs_.messages.empty());
}

struct IdentifyCase {
    const char* name;
    QStringList entries;
    int selected;
    const char16_t* message;  // empty when the tool stays down
};

// Test names show the case, not its bytes.
void PrintTo(const IdentifyCase& c, std::ostream* os) {
    *os << c.name;
}

class IdentifyOverImagery : public IdentifyButtonTest,
                            public testing::WithParamInterface<IdentifyCase> {};

TEST_P(IdentifyOverImagery, OnlyASelectedShapefileMayAnswer) {
    const IdentifyCase& c = GetParam();
    Remote().sourceChoice = 1;
    AddEntries(c.entries);
    if (c.selected >= 0) {
        F().CheckListBox1->item(c.selected)->setSelected(true);
    }
    F().SpeedButton6->SetDown(true);
    F().SpeedButton6Click();
    const QString message = QString::fromUtf16(c.message);
    EXPECT_EQ(F().SpeedButton6->Down(), message.isEmpty());
    EXPECT_EQ(dialogs_.messages,
              message.isEmpty() ? std::vector<QString>{} : std::vector<QString>{message});
    if (message.isEmpty()) {
        EXPECT_EQ(F().Map1->MousePointer(), 14);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, IdentifyOverImagery,
    testing::Values(
        IdentifyCase{"EmptyList", {}, -1, u"Não existe mapa geológico exibido, apenas imagem"},
        IdentifyCase{"NothingSelected", {"C:\\a\\nc.shp"}, -1, u"Selecione um tema"},
        IdentifyCase{"ImageSelected",
                     {"C:\\a\\nc.shp", "C:\\a\\geomatrix.tif"},
                     1,
                     u"O tema selecionado não é arquivo shape"},
        IdentifyCase{"ShapefileSelected", {"C:\\a\\geomatrix.tif", "C:\\a\\nc.shp"}, 1, u""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(IdentifyButtonTest, IndexLookupWaitsForThePress) {
    F().RemoteSource.IndexLookupMode = 1;
    F().RemoteSource.WmsMode = 1;
    F().RemoteSource.WmsRefreshPending = 1;
    F().RemoteSource.CollectorTimerOn = 1;
    F().SpeedButton6Click();
    EXPECT_EQ(F().RemoteSource.WmsRefreshPending, 1);
    EXPECT_TRUE(Remote().calls.isEmpty());
}

TEST_F(IdentifyButtonTest, PendingWmsRefreshZoomsOutOnce) {
    F().Navigation.MapLoaded = 1;
    F().RemoteSource.WmsMode = 1;
    F().RemoteSource.WmsRefreshPending = 1;
    F().RemoteSource.CollectorTimerOn = 1;
    F().SpeedButton6Click();
    EXPECT_EQ(F().RemoteSource.WmsRefreshPending, 0);
    // One WMS picture for the zoomed-out extent; the tracking timer then rests until the
    // identify press.
    EXPECT_EQ(Remote().Count("RefreshWmsPicture"), 1);
    ASSERT_EQ(Remote().pictureExtents.size(), 1u);
    EXPECT_NEAR(Remote().pictureExtents.front().Width(), F().Map1->Extent().Width(), 1e-9);
    EXPECT_TRUE(Remote().collectorTimerPaused);
}

// ---- Real mouse on the sample project ----------------------------------------------------------

class SampleMouseTest : public NavigationFixture {
  protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        if (!OpenSampleProject()) {
            GTEST_SKIP() << "sample data missing";
        }
        ShowAndSettle(QSize(1100, 760));
        F().RadioGroup1->SetItemIndex(0);
        F().RadioGroup1Click();
        WaitForMapsDrawn();
    }

    void SaveScreenshot(const QString& name) {
        F().grab().save(support::ArtifactsFolder() + "/" + name);
    }
};

TEST_F(SampleMouseTest, ZoomWindowDraggedOnTheMapAndTheOverviewFollows) {
    mapcontrol::Map& map = *F().Map1;
    ASSERT_TRUE(map.isVisible());
    ASSERT_TRUE(F().Map2->isVisible());
    QTest::mouseClick(F().SpeedButton7, Qt::LeftButton);
    // South America, from its north-west corner to its south-east one.
    const QPoint from = PixelOf(map, -85, 15);
    const QPoint to = PixelOf(map, -30, -57);
    const mapcontrol::Point a = map.ToMapPoint(from.x(), from.y());
    const mapcontrol::Point b = map.ToMapPoint(to.x(), to.y());

    Drag(&map, from, to);

    // The dragged box, fitted to the map's shape about its centre.
    const mapcontrol::Rectangle r = map.Extent();
    const double cx = (a.x + b.x) / 2;
    const double cy = (a.y + b.y) / 2;
    EXPECT_NEAR(r.Center().x, cx, 1e-6 * std::abs(b.x - a.x) + 1e-9);
    EXPECT_NEAR(r.Center().y, cy, 1e-6 * std::abs(a.y - b.y) + 1e-9);
    const bool widthFits = std::abs(r.Width() - (b.x - a.x)) < 1e-6 * r.Width();
    const bool heightFits = std::abs(r.Height() - (a.y - b.y)) < 1e-6 * r.Height();
    EXPECT_TRUE(widthFits || heightFits);
    EXPECT_GE(r.Width(), (b.x - a.x) * (1 - 1e-9));
    EXPECT_GE(r.Height(), (a.y - b.y) * (1 - 1e-9));
    EXPECT_DOUBLE_EQ(F().Navigation.CurrentExtent.left, r.left);
    EXPECT_TRUE(F().SpeedButton7->Down());
    EXPECT_EQ(map.MousePointer(), 50);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    const viewer::DegreeBoxes top = viewer::DegreeBoxesOf(r.top);
    EXPECT_EQ(form14_->Edit1->text(), top.degrees);

    // The overview redrew with the box of the new extent, and only there.
    EXPECT_EQ(F().Navigation.ExtentChanged, 0);
    const QRect box = PixelsOf(*F().Map2, r).adjusted(-2, -2, 2, 2);
    const auto [inside, outside] = YellowPixels(F().Map2->LastImage(), box);
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
    QApplication::processEvents();
    SaveScreenshot("navigation_zoom_window.png");
}

TEST_F(SampleMouseTest, ClickWithoutDragKeepsTheExtent) {
    mapcontrol::Map& map = *F().Map1;
    QTest::mouseClick(F().SpeedButton7, Qt::LeftButton);
    const mapcontrol::Rectangle before = map.Extent();
    const int changedBefore = F().Navigation.ExtentChanged;
    const QPoint at(map.width() / 3, map.height() / 3);
    Drag(&map, at, at);
    EXPECT_DOUBLE_EQ(map.Extent().left, before.left);
    EXPECT_DOUBLE_EQ(map.Extent().top, before.top);
    EXPECT_EQ(F().Navigation.ExtentChanged, changedBefore);
}

TEST_F(SampleMouseTest, PanDragMovesTheViewByTheDrag) {
    mapcontrol::Map& map = *F().Map1;
    QTest::mouseClick(F().SpeedButton5, Qt::LeftButton);
    const mapcontrol::Rectangle before = map.Extent();
    const QPoint from(map.width() / 2, map.height() / 2);
    Drag(&map, from, from + QPoint(100, 50));
    const mapcontrol::Rectangle after = map.Extent();
    const double perPixel = before.Width() / map.width();
    EXPECT_NEAR(after.left, before.left - 100 * perPixel, perPixel);
    EXPECT_NEAR(after.top, before.top + 50 * perPixel, perPixel);
    EXPECT_DOUBLE_EQ(F().Navigation.CurrentExtent.left, after.left);
    EXPECT_EQ(F().Navigation.ExtentChanged, 0);  // the overview has drawn its box
    EXPECT_EQ(map.MousePointer(), 53);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// In WMS mode a pan dragged by the user fetches the picture of the new view, as zoom in and out
// do.
TEST_F(SampleMouseTest, PanInWmsModeFetchesThePictureOfTheNewView) {
    mapcontrol::Map& map = *F().Map1;
    F().RemoteSource.WmsMode = 1;
    support::Click(F().SpeedButton5);
    ASSERT_TRUE(F().SpeedButton5->Down());
    Remote().calls.clear();
    const mapcontrol::Rectangle before = map.Extent();
    QWindow* window = F().windowHandle();
    const QPoint from = map.mapTo(&F(), QPoint(map.width() / 2, map.height() / 2));
    const QPoint to = from + QPoint(100, 50);
    QTimer::singleShot(0, &F(), [window, from, to] {
        QTest::mouseMove(window, (from + to) / 2);
        QTest::mouseMove(window, to);
        QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
    });
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, from);
    const double perPixel = before.Width() / map.width();
    EXPECT_NEAR(map.Extent().left, before.left - 100 * perPixel, perPixel);
    EXPECT_EQ(Remote().Count("RefreshWmsPicture"), 1);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(SampleMouseTest, RectangleOnTheOverviewBecomesTheMainExtent) {
    mapcontrol::Map& overview = *F().Map2;
    const QPoint from(overview.width() / 4, overview.height() / 4);
    const QPoint to(overview.width() / 2, overview.height() / 2);
    const mapcontrol::Point a = overview.ToMapPoint(from.x(), from.y());
    const mapcontrol::Point b = overview.ToMapPoint(to.x(), to.y());
    F().Modes.FeatureTipArmed = 1;
    Drag(&overview, from, to);
    const mapcontrol::Rectangle r = F().Map1->Extent();
    EXPECT_NEAR(r.Center().x, (a.x + b.x) / 2, 1e-6);
    EXPECT_NEAR(r.Center().y, (a.y + b.y) / 2, 1e-6);
    EXPECT_EQ(F().Modes.FeatureTipArmed, 0);
    EXPECT_EQ(F().Navigation.ExtentChanged, 0);
    const auto [inside, outside] =
        YellowPixels(overview.LastImage(), PixelsOf(overview, r).adjusted(-2, -2, 2, 2));
    EXPECT_GT(inside, 0);
    EXPECT_EQ(outside, 0);
}

// With the overview shown the theme tabs end 100 pixels above it; hidden, they reach down over
// its place. The navigation box, and the overview placed from it, stay where they are.
TEST_F(SampleMouseTest, ThemeListMakesRoomForTheOverview) {
    QApplication::processEvents();
    const int boxTop = F().RadioGroup1->y();
    const int overviewTop = F().Map2->y();
    EXPECT_EQ(F().PageControl1->height(), overviewTop - 100);
    const auto tabsBottom = [this] {
        return F().PageControl1->mapTo(F().ClientArea, QPoint(0, F().PageControl1->height())).y();
    };
    EXPECT_LT(tabsBottom(), overviewTop);

    F().RadioGroup1->SetItemIndex(1);
    F().RadioGroup1Click();
    QApplication::processEvents();
    EXPECT_FALSE(F().Map2->isVisible());
    EXPECT_GT(tabsBottom(), overviewTop);
    EXPECT_EQ(F().RadioGroup1->y(), boxTop);
    EXPECT_EQ(F().Map2->y(), overviewTop);
}

// ---- Overview without themes -------------------------------------------------------------------

TEST_F(MapPressTest, OverviewWithoutLayersClearsTheFlag) {
    F().Navigation.ExtentChanged = 1;
    F().RefreshOverview();
    EXPECT_EQ(F().Navigation.ExtentChanged, 0);
    F().Navigation.MapLoaded = 1;
    F().Zoomjanela1Click();  // arms the box, the empty overview clears it, the tool flips it
    EXPECT_EQ(F().Navigation.ExtentChanged, 1);
    EXPECT_TRUE(F().SpeedButton7->Down());
}

}  // namespace
