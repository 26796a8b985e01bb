// The map tools of group 1, pressed with real clicks and from the menu: at most one is down and
// all may be up, a menu entry only presses, and the main map's pointer follows the tool.

#include <gtest/gtest.h>

#include <ostream>

#include <QAction>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include "navigation_fixture.h"
#include "viewer/picture_box.h"
#include "viewer/radio_group.h"
#include "viewer/speed_button.h"
#include "viewer/tool_group.h"

namespace {

using viewer_tests::NavigationFixture;

// Finds buttons and menu entries by object name anywhere under the main window, reporting the name
// when one is missing.
class ToolGroupTest : public NavigationFixture {
  protected:
    SpeedButton* Button(const char* name) {
        auto* button = F().findChild<SpeedButton*>(QString::fromLatin1(name));
        EXPECT_NE(button, nullptr) << name;
        return button;
    }
    QAction* Entry(const char* name) {
        auto* entry = F().findChild<QAction*>(QString::fromLatin1(name));
        EXPECT_NE(entry, nullptr) << name;
        return entry;
    }
    // Returns an empty string when no tool is down, which matches the empty `down` of the table
    // cases.
    QString DownTool() const {
        SpeedButton* down = form_->MapTools->DownButton();
        return down ? down->objectName() : QString();
    }
};

// The tool that a down button stands for.
MapToolId ToolOfButton(const QString& name) {
    // Any name not in this table, including the empty name for no button down, maps to
    // MapToolId::None.
    const std::pair<const char*, MapToolId> tools[] = {
        {"SpeedButton5", MapToolId::Pan},       {"SpeedButton7", MapToolId::ZoomWindow},
        {"SpeedButton6", MapToolId::Identify},  {"SpeedButton10", MapToolId::Query},
        {"SpeedButton13", MapToolId::Distance}, {"SpeedButton9", MapToolId::Reclassify},
        {"SpeedButton19", MapToolId::MapTips},
    };
    for (const auto& [button, tool] : tools) {
        if (name == QLatin1String(button)) {
            return tool;
        }
    }
    return MapToolId::None;
}

enum class Act { Click, Menu };
struct Move {
    Act act;
    const char* name;  // a button, or a menu entry
};
struct ToolCase {
    const char* name;
    std::vector<Move> moves;
    const char* down;  // empty: no tool down
};

// Test names show the case, not its bytes.
void PrintTo(const ToolCase& c, std::ostream* os) {
    *os << c.name;
}

// Each case applies its moves in order, then checks which tool button ends up down.
class ToolGroupMoves : public ToolGroupTest, public testing::WithParamInterface<ToolCase> {};

TEST_P(ToolGroupMoves, DownToolAfterTheMoves) {
    for (const Move& move : GetParam().moves) {
        if (move.act == Act::Click) {
            QTest::mouseClick(Button(move.name), Qt::LeftButton);
        } else {
            Entry(move.name)->trigger();
        }
    }
    EXPECT_EQ(DownTool(), QString::fromLatin1(GetParam().down));
    // The tool in use is the one whose button is down, however the buttons moved.
    EXPECT_EQ(F().Navigation.CurrentTool, ToolOfButton(DownTool()));
    // Counts down buttons across the whole MapTools group, whatever the case's expected button.
    int down = 0;
    for (const auto& button : F().MapTools->Buttons()) {
        down += button->Down() ? 1 : 0;
    }
    EXPECT_LE(down, 1);
}

// The generator names each test after its case, so case names must stay unique and valid as
// identifiers. A menu entry only presses: two triggers of Mapainteiro1 leave SpeedButton5 down,
// whereas two clicks on SpeedButton7 leave none.
INSTANTIATE_TEST_SUITE_P(
    Table, ToolGroupMoves,
    testing::Values(
        ToolCase{"PressThenPressAgainLeavesNone",
                 {{Act::Click, "SpeedButton7"}, {Act::Click, "SpeedButton7"}},
                 ""},
        ToolCase{"PressingAnotherReleasesTheFirst",
                 {{Act::Click, "SpeedButton5"}, {Act::Click, "SpeedButton7"}},
                 "SpeedButton7"},
        ToolCase{"MenuWhileDownStaysDown",
                 {{Act::Menu, "Mapainteiro1"}, {Act::Menu, "Mapainteiro1"}},
                 "SpeedButton5"},
        ToolCase{"MenuAfterClickStaysDown",
                 {{Act::Click, "SpeedButton7"}, {Act::Menu, "Zoomjanela1"}},
                 "SpeedButton7"},
        ToolCase{"MenuReleasesAnotherTool",
                 {{Act::Click, "SpeedButton6"}, {Act::Menu, "Zoomjanela1"}},
                 "SpeedButton7"},
        ToolCase{"ClickReleasesWhatTheMenuPressed",
                 {{Act::Menu, "Query1"}, {Act::Click, "SpeedButton6"}},
                 ""},
        ToolCase{"EveryToolInTurnLeavesTheLast",
                 {{Act::Click, "SpeedButton19"},
                  {Act::Click, "SpeedButton5"},
                  {Act::Click, "SpeedButton7"},
                  {Act::Click, "SpeedButton6"},
                  {Act::Click, "SpeedButton10"},
                  {Act::Click, "SpeedButton9"}},
                 "SpeedButton9"},
        ToolCase{"ZoomButtonsAreNotTools",
                 {{Act::Click, "SpeedButton5"},
                  {Act::Click, "SpeedButton2"},
                  {Act::Click, "SpeedButton4"}},
                 "SpeedButton5"},
        // Without a selected theme the query tool refuses and comes up again.
        ToolCase{"QueryMenuWithoutAThemeLeavesEveryToolUp",
                 {{Act::Click, "SpeedButton5"}, {Act::Menu, "Desativaseleo1"}},
                 ""},
        ToolCase{"ReclassifyMenuTwiceStaysDown",
                 {{Act::Click, "SpeedButton5"}, {Act::Menu, "Cor1"}, {Act::Menu, "Cor1"}},
                 "SpeedButton9"},
        // Without a theme the tip refuses ("Selecione um tema") and its button comes up.
        ToolCase{"TipsMenuWithoutThemeLeavesEveryToolUp", {{Act::Menu, "Mensagens1"}}, ""},
        ToolCase{"DistanceMenuPressesTheDistanceTool",
                 {{Act::Click, "SpeedButton7"}, {Act::Menu, "Clculodedistancias1"}},
                 "SpeedButton13"},
        ToolCase{"FullExtentReleasesEveryTool",
                 {{Act::Click, "SpeedButton6"}, {Act::Click, "SpeedButton1"}},
                 ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Each trigger emits the button's clicked signal, so two triggers count 2 and the button stays
// down rather than toggling back up.
TEST_F(ToolGroupTest, MenuEntryRunsTheToolsClickEveryTime) {
    int clicks = 0;
    QObject::connect(Button("SpeedButton9"), &QAbstractButton::clicked, [&clicks] { ++clicks; });
    Entry("Cor1")->trigger();
    Entry("Cor1")->trigger();
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(Button("SpeedButton9")->Down());
}

struct PointerCase {
    const char* tool;
    int pointer;
};

// Test names show the case, not its bytes.
void PrintTo(const PointerCase& c, std::ostream* os) {
    *os << c.tool;
}

class ToolPointers : public ToolGroupTest, public testing::WithParamInterface<PointerCase> {};

// Clicks the tool, hovers the map at (5, 5), then compares the pointer the map reports with the
// case's expected number.
TEST_P(ToolPointers, PointerOverTheMapWhileTheToolIsDown) {
    QTest::mouseClick(Button(GetParam().tool), Qt::LeftButton);
    Hover(F().Map1, QPoint(5, 5));
    EXPECT_EQ(F().Map1->MousePointer(), GetParam().pointer);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ToolPointers,
    testing::Values(PointerCase{"SpeedButton5", 53}, PointerCase{"SpeedButton7", 50},
                    PointerCase{"SpeedButton6", 14}, PointerCase{"SpeedButton10", 1},
                    PointerCase{"SpeedButton13", 1}, PointerCase{"SpeedButton9", 1},
                    PointerCase{"SpeedButton19", 1}),
    [](const auto& info) { return std::string(info.param.tool); });

// The pointer is checked right after the click, with no hover over the map.
TEST_F(ToolGroupTest, PanShowsItsPointerAtOnce) {
    QTest::mouseClick(Button("SpeedButton5"), Qt::LeftButton);
    EXPECT_EQ(F().Map1->MousePointer(), 53);
}

// With the collector timer on, each of the two pan clicks is refused with the same message and the
// button stays up, so exactly two messages are queued and the pointer stays at 1.
TEST_F(ToolGroupTest, PanRefusedWhileTrackingRunsAndStaysRefused) {
    F().RemoteSource.CollectorTimerOn = 1;
    for (int press = 0; press < 2; ++press) {
        QTest::mouseClick(Button("SpeedButton5"), Qt::LeftButton);
        EXPECT_FALSE(Button("SpeedButton5")->Down()) << press;
    }
    EXPECT_EQ(dialogs_.messages,
              (std::vector<QString>(
                  2, "Esta função não é válida quando a conexão timer coletores esta ativa")));
    EXPECT_EQ(F().Map1->MousePointer(), 1);
}

// Outside WMS mode, pan swaps the picture back to the live map. PictureMode is left at 1, and the
// remote side sees only the one animation call.
TEST_F(ToolGroupTest, PanOverABuiltInSourcePictureBringsTheLiveMapBack) {
    F().RemoteSource.PictureMode = 1;
    F().Image1->show();
    F().Map1->hide();
    QTest::mouseClick(Button("SpeedButton5"), Qt::LeftButton);
    EXPECT_FALSE(F().Image1->isVisibleTo(&F()));
    EXPECT_TRUE(F().Map1->isVisibleTo(&F()));
    EXPECT_EQ(F().RemoteSource.PictureMode, 1);
    EXPECT_EQ(Remote().calls, QStringList{"StopAndHideConnectionAnimation"});
}

// Differs from the previous test only in WmsMode, which keeps the picture shown and the map
// hidden.
TEST_F(ToolGroupTest, PanKeepsAWmsPicture) {
    F().RemoteSource.PictureMode = 1;
    F().RemoteSource.WmsMode = 1;
    F().Image1->show();
    F().Map1->hide();
    QTest::mouseClick(Button("SpeedButton5"), Qt::LeftButton);
    EXPECT_TRUE(F().Image1->isVisibleTo(&F()));
    EXPECT_FALSE(F().Map1->isVisibleTo(&F()));
}

// Tried from both starting values: the first click flips ExtentChanged and the second flips it
// back, for example 0 to 1 to 0.
TEST_F(ToolGroupTest, ZoomWindowClickedTwiceLeavesTheFlagAsItWas) {
    F().Navigation.MapLoaded = 1;
    for (Flag start : {Flag(0), Flag(1)}) {
        F().Navigation.ExtentChanged = start;
        QTest::mouseClick(Button("SpeedButton7"), Qt::LeftButton);
        EXPECT_EQ(F().Navigation.ExtentChanged, start == 0 ? 1 : 0);
        QTest::mouseClick(Button("SpeedButton7"), Qt::LeftButton);
        EXPECT_EQ(F().Navigation.ExtentChanged, start);
    }
}

// MapLoaded is left unset, so neither flag moves.
TEST_F(ToolGroupTest, ZoomWindowWithNothingOnTheMapChangesNoFlag) {
    F().Navigation.ExtentChanged = 1;
    F().Modes.FeatureTipArmed = 1;
    QTest::mouseClick(Button("SpeedButton7"), Qt::LeftButton);
    EXPECT_EQ(F().Navigation.ExtentChanged, 1);
    EXPECT_EQ(F().Modes.FeatureTipArmed, 1);
}

// With a map loaded, the zoom window tool sets ExtentChanged, clears FeatureTipArmed and stops
// Timer1, which was started just before.
TEST_F(ToolGroupTest, ZoomWindowArmsTheOverviewBoxAndDisarmsTheTip) {
    F().Navigation.MapLoaded = 1;
    F().Modes.FeatureTipArmed = 1;
    F().Timer1->start();
    QTest::mouseClick(Button("SpeedButton7"), Qt::LeftButton);
    EXPECT_EQ(F().Navigation.ExtentChanged, 1);
    EXPECT_EQ(F().Modes.FeatureTipArmed, 0);
    EXPECT_FALSE(F().Timer1->isActive());
}

TEST_F(ToolGroupTest, ZoomWindowPausesTheTrackingTimer) {
    F().RemoteSource.CollectorTimerOn = 1;
    QTest::mouseClick(Button("SpeedButton7"), Qt::LeftButton);
    EXPECT_EQ(Remote().calls, QStringList{"PauseCollectorTimer"});
}

// The distance tool both starts measuring and pauses the collector timer, as the zoom window tool
// does.
TEST_F(ToolGroupTest, DistanceToolPausesTheTrackingTimer) {
    F().RemoteSource.CollectorTimerOn = 1;
    QTest::mouseClick(Button("SpeedButton13"), Qt::LeftButton);
    EXPECT_EQ(F().Modes.DistanceMeasuring, 1);
    EXPECT_EQ(Remote().calls, QStringList{"PauseCollectorTimer"});
}

// Another tool's button ends the tip with the tip tool: its timer stops and the tip is disarmed,
// even when the new tool's own click does not speak of tips.
TEST_F(ToolGroupTest, LeavingTheTipToolForAnotherEndsTheTip) {
    // Arming the tip selects the tip tool and starts Timer1; the asserts check both before another
    // tool is chosen.
    F().ArmMapTip();
    ASSERT_EQ(F().Navigation.CurrentTool, MapToolId::MapTips);
    ASSERT_TRUE(F().Timer1->isActive());
    QTest::mouseClick(Button("SpeedButton9"), Qt::LeftButton);
    EXPECT_EQ(F().Navigation.CurrentTool, MapToolId::Reclassify);
    EXPECT_FALSE(F().SpeedButton19->Down());
    EXPECT_EQ(F().Modes.FeatureTipArmed, 0);
    EXPECT_FALSE(F().Timer1->isActive());
}

// Buttons raised by handlers, not by clicks, leave no tool in use behind them: the press that
// releases the query tool, and the end of a press while tracking runs.
TEST_F(ToolGroupTest, ToolsReleasedByAPressAreNoLongerInUse) {
    QTest::mouseClick(Button("SpeedButton10"), Qt::LeftButton);
    F().SpeedButton10->SetDown(true);  // the click refuses without a theme; press it anyway
    ASSERT_EQ(F().Navigation.CurrentTool, MapToolId::Query);
    // The map's press handler is what raises the query button here; the tool in use must follow it
    // to None.
    F().map1MouseDown(2, 0, 5, 5);
    EXPECT_EQ(F().Navigation.CurrentTool, MapToolId::None);

    // The second half repeats this with identify while the collector timer runs, and also checks
    // the pointer over the map after the release.
    F().RemoteSource.CollectorTimerOn = 1;
    QTest::mouseClick(Button("SpeedButton6"), Qt::LeftButton);
    ASSERT_EQ(F().Navigation.CurrentTool, MapToolId::Identify);
    F().map1MouseDown(2, 0, 5, 5);
    EXPECT_EQ(F().Navigation.CurrentTool, MapToolId::None);
    Hover(F().Map1, QPoint(5, 5));
    EXPECT_EQ(F().Map1->MousePointer(), 1);
}

TEST_F(ToolGroupTest, NavigationBoxShowsAndHidesTheOverview) {
    QRadioButton* visible = nullptr;
    QRadioButton* hidden = nullptr;
    // Tells the two choices apart by their captions, since the group's button order is not relied
    // on.
    for (auto* button : F().RadioGroup1->findChildren<QRadioButton*>()) {
        (button->text() == QStringLiteral("Visível") ? visible : hidden) = button;
    }
    ASSERT_TRUE(visible && hidden);
    // The overview starts hidden, with item 1 chosen. Each user click then changes both ItemIndex
    // and Map2's visibility.
    EXPECT_EQ(F().RadioGroup1->ItemIndex(), 1);
    EXPECT_FALSE(F().Map2->isVisibleTo(&F()));
    QTest::mouseClick(visible, Qt::LeftButton);
    EXPECT_EQ(F().RadioGroup1->ItemIndex(), 0);
    EXPECT_TRUE(F().Map2->isVisibleTo(&F()));
    QTest::mouseClick(hidden, Qt::LeftButton);
    EXPECT_FALSE(F().Map2->isVisibleTo(&F()));
}

}  // namespace
