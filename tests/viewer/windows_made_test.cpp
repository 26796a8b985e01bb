// A session of plain navigation on the sample project, pressed as a user presses: the zoom and
// pan tools, full extent and the identify tool. No other window exists afterwards: asking about
// a window, or filling one nobody looks at, makes none.

#include <gtest/gtest.h>

#include <QStringList>
#include <QTest>
#include <QTimer>

#include "mapcontrol/map.h"
#include "viewer/attribfrm/identify_window.h"
#include "viewer/remote/connected_sources.h"
#include "viewer/speed_button.h"
#include "viewer_fixture.h"
#include "support/user_input.h"

namespace viewer_tests {
namespace {

class WindowsMadeOnNavigation : public ViewerFixture {
  protected:
    void SetUp() override {
        // The program's own remote sources, which reach the connection and WMS windows.
        form_ = std::make_unique<TForm1>(
            windows_.ForMainWindow(), remote::ConnectedSourcesFactory(windows_.ForRemoteSources()));
        windows_.MakeOnFirstUse(Form());
        if (!OpenSampleProject()) {
            GTEST_SKIP() << "sample project missing";
        }
        ShowAndSettle(QSize(1024, 730));
    }
    void TearDown() override { windows_.Close(); }  // before the main window, as the program

    QStringList MadeWindows() {
        QStringList made;
        const auto note = [&made](const char* name, bool isMade) {
            if (isMade) {
                made << name;
            }
        };
        note("Form2", windows_.Form2.Made());
        note("Form4", windows_.Form4.Made());
        note("Form5", windows_.Form5.Made());
        note("Form6", windows_.Form6.Made());
        note("Form7", windows_.Form7.Made());
        note("Form8", windows_.Form8.Made());
        note("Form9", windows_.Form9.Made());
        note("Form10", windows_.Form10.Made());
        note("Form11", windows_.Form11.Made());
        note("Form12", windows_.Form12.Made());
        note("Form13", windows_.Form13.Made());
        note("Form14", windows_.Form14.Made());
        note("Form15", windows_.Form15.Made());
        note("Form16", windows_.Form16.Made());
        note("Form17", windows_.Form17.Made());
        note("Form18", windows_.Form18.Made());
        note("Form19", windows_.Form19.Made());
        note("Form20", windows_.Form20.Made());
        note("Form21", windows_.Form21.Made());
        note("Form22", windows_.Form22.Made());
        note("Form23", windows_.Form23.Made());
        note("Form24", windows_.Form24.Made());
        note("Form25", windows_.Form25.Made());
        return made;
    }

    void PressTool(SpeedButton* button) {
        support::Click(button);
        WaitForMapsDrawn();
    }

    // A drag on the main map from `from` to `to` (its own pixels), through the main window: the
    // tools that track the mouse return only on the release, so the moves and the release are
    // queued before the press.
    void DragOnMap(QPoint from, QPoint to) {
        QWidget* map = Form().Map1;
        QWindow* window = Form().windowHandle();
        const QPoint start = map->mapTo(&Form(), from);
        const QPoint end = map->mapTo(&Form(), to);
        QTimer::singleShot(0, map, [window, start, end] {
            QTest::mouseMove(window, (start + end) / 2);
            QTest::mouseMove(window, end);
            QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, end);
        });
        QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, start);
        WaitForMapsDrawn();
    }

    QPoint MapCentre() const { return form_->Map1->rect().center(); }

    // A click of the main map at a point given in its map units, through the main window.
    void ClickOnMapAt(double x, double y) {
        const mapcontrol::Map& map = *form_->Map1;
        const mapcontrol::Rectangle e = map.Extent();
        const QPoint pixel(static_cast<int>((x - e.left) / e.Width() * map.width()),
                           static_cast<int>((e.top - y) / e.Height() * map.height()));
        support::Click(form_->Map1, pixel);
        WaitForMapsDrawn();
    }
};

TEST_F(WindowsMadeOnNavigation, NavigationToolsAndFullExtentMakeNoWindow) {
    ASSERT_EQ(MadeWindows(), QStringList());

    PressTool(Form().SpeedButton2);  // "Zoom dentro"
    PressTool(Form().SpeedButton4);  // "Zoom fora"
    PressTool(Form().SpeedButton7);  // "Zoom tool"
    DragOnMap(MapCentre() - QPoint(60, 40), MapCentre() + QPoint(60, 40));
    PressTool(Form().SpeedButton5);  // "Zoom Pan"
    DragOnMap(MapCentre(), MapCentre() + QPoint(30, 20));
    PressTool(Form().SpeedButton1);  // "Toda area"
    EXPECT_EQ(MadeWindows(), QStringList());

    PressTool(Form().SpeedButton6);  // the identify tool
    EXPECT_EQ(MadeWindows(), QStringList());
}

// The identify tool on the world's countries: a press on the open sea finds nothing and makes no
// window; a press on Brazil opens the identify window, the only one made, also once closed.
TEST_F(WindowsMadeOnNavigation, IdentifyMakesOnlyTheWindowItShows) {
    int world = -1;
    for (int row = 0; row < Form().Themes().Count(); ++row) {
        if (Form().Themes().At(row).path.contains(QStringLiteral("naturalearth_lowres.shp"))) {
            world = row;
        }
    }
    ASSERT_GE(world, 0);
    Form().SelectTheme(world);
    PressTool(Form().SpeedButton6);
    ClickOnMapAt(-25, -30);  // the South Atlantic
    EXPECT_EQ(MadeWindows(), QStringList()) << Messages().join("|").toStdString();

    ClickOnMapAt(-50, -10);  // Brazil
    ASSERT_EQ(MadeWindows(), QStringList({"Form2"})) << Messages().join("|").toStdString();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(windows_.Form2.operator->()));
    QTest::keyClick(windows_.Form2->windowHandle(), Qt::Key_Escape);
    windows_.Form2->close();
    EXPECT_EQ(MadeWindows(), QStringList({"Form2"}));
}

}  // namespace
}  // namespace viewer_tests
