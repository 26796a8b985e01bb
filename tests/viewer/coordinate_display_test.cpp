// The mouse over the main map on a real main window (offscreen): the pointer pixels kept for the
// map tips, the tip box, the mouse pointer of each tool and the coordinate boxes.

#include <gtest/gtest.h>

#include <QTest>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>

#include "mapcontrol/map.h"
#include "support/user_input.h"
#include "viewer/panel.h"
#include "viewer/picture_box.h"
#include "viewer/speed_button.h"
#include "viewer_fixture.h"

namespace viewer_tests {
namespace {

// 400 x 400 pixels showing -44..-42 by -21..-19: pixel (0, 0) is (-44, -19), 200 px a degree.
class CoordinateDisplay : public ViewerFixture {
  protected:
    // Map and picture box both span 0..400, so a pixel means the same point on either; MapLoaded =
    // 1 lets the coordinate toggle act.
    void SetUp() override {
        TForm1& form = MakeForm();
        form.Map1->setGeometry(0, 0, 400, 400);
        form.Image1->setGeometry(0, 0, 400, 400);
        form.Map1->SetExtent(Box(-44, -42, -21, -19));
        form.Navigation.MapLoaded = 1;
    }
};

// The pixel boxes are filled even with the coordinate display off.
TEST_F(CoordinateDisplay, PointerPixelsAreKeptForTheMapTips) {
    TForm1& form = Form();
    form.Map1MouseMove(0, 0, 123, 45);
    EXPECT_EQ(form.Edit6->text(), "123");
    EXPECT_EQ(form.Edit7->text(), "45");
}

// With the tips button down, the move starts Timer1 and puts the tip box at the pointer plus (8,
// 20): here (100, 60) gives (108, 80), mapped into Edit5's parent.
TEST_F(CoordinateDisplay, TipBoxFollowsThePointerWhileTipsAreOn) {
    TForm1& form = Form();
    form.SpeedButton19->SetDown(true);
    form.Map1MouseMove(0, 0, 100, 60);
    EXPECT_TRUE(form.Timer1->isActive());
    const QPoint expected =
        form.Edit5->parentWidget()->mapFrom(&form, form.Map1->mapTo(&form, QPoint(108, 80)));
    EXPECT_EQ(form.Edit5->pos(), expected);

    form.SpeedButton19->SetDown(false);
    form.Timer1->stop();
    form.Map1MouseMove(0, 0, 10, 10);
    EXPECT_FALSE(form.Timer1->isActive());
    // With tips off and the timer stopped, the move neither restarts the timer nor moves the box.
    EXPECT_EQ(form.Edit5->pos(), expected);
}

// A pointer-to-member naming a tool button, with the mouse pointer number the map should show
// while that button is down.
struct PointerRow {
    SpeedButton* TForm1::*tool;
    int pointer;
};

TEST_F(CoordinateDisplay, MousePointerFollowsTheActiveTool) {
    TForm1& form = Form();
    const PointerRow rows[] = {{&TForm1::SpeedButton5, 53}, {&TForm1::SpeedButton7, 50},
                               {&TForm1::SpeedButton6, 14}, {&TForm1::SpeedButton19, 1},
                               {&TForm1::SpeedButton13, 1}, {&TForm1::SpeedButton10, 1}};
    // Each button is released and Timer1 stopped before the next row, so one tool is down at a
    // time; with none down the pointer is 1.
    for (const PointerRow& row : rows) {
        SpeedButton* tool = form.*row.tool;
        tool->SetDown(true);
        form.Map1MouseMove(0, 0, 5, 5);
        EXPECT_EQ(form.Map1->MousePointer(), row.pointer) << tool->objectName().toStdString();
        tool->SetDown(false);
        form.Timer1->stop();
    }
    form.Map1MouseMove(0, 0, 5, 5);
    EXPECT_EQ(form.Map1->MousePointer(), 1);
}

TEST_F(CoordinateDisplay, CoordinatesInDegreesMinutesAndSeconds) {
    TForm1& form = Form();
    form.Modes.CoordinateDisplayOn = 1;
    // x = -44 + 100 / 200 = -43.5 and y = -19 - 300 / 200 = -20.5; half a degree shows as 30
    // minutes.
    form.Map1MouseMove(0, 0, 100, 300);  // (-43.5, -20.5)
    EXPECT_EQ(form.Edit2->text(), QStringLiteral("-43°   30´  0.0000000000´´"));
    EXPECT_EQ(form.Edit3->text(), QStringLiteral("-20°   30´  0.0000000000´´"));
    EXPECT_EQ(form.Navigation.ProjectedCoordinates, 0);
}

TEST_F(CoordinateDisplay, CoordinatesInDecimalDegreesWhenTheBoxIsUnticked) {
    TForm1& form = Form();
    form.Modes.CoordinateDisplayOn = 1;
    form.CheckBox2->setChecked(false);
    form.Map1MouseMove(0, 0, 50, 350);  // (-43.75, -20.75)
    EXPECT_EQ(form.Edit2->text(), "-43.7500000000");
    EXPECT_EQ(form.Edit3->text(), "-20.7500000000");
}

TEST_F(CoordinateDisplay, CoordinatesInMetresAsSoonAsXLeavesDegrees) {
    TForm1& form = Form();
    form.Modes.CoordinateDisplayOn = 1;
    // 4000 m over 400 px: pixel (100, 100) is 500000 + 1000 and 7004000 - 1000.
    form.Map1->SetExtent(Box(500000, 504000, 7000000, 7004000));  // 10 m a pixel
    form.Map1MouseMove(0, 0, 100, 100);
    EXPECT_EQ(form.Edit2->text(), "501000.0000000000   m");
    EXPECT_EQ(form.Edit3->text(), "7003000.0000000000   m");
    EXPECT_EQ(form.Navigation.ProjectedCoordinates, 1);

    // Only X decides: degrees of longitude with a Y beyond 180 are still degrees.
    form.CheckBox2->setChecked(false);
    // Here pixel (100, 100) has y 302 - 0.5 = 301.5 and x -43.5.
    form.Map1->SetExtent(Box(-44, -42, 300, 302));
    form.Map1MouseMove(0, 0, 100, 100);
    EXPECT_EQ(form.Navigation.ProjectedCoordinates, 0);
    EXPECT_EQ(form.Edit2->text(), "-43.5000000000");
}

TEST_F(CoordinateDisplay, NothingShownWhileTheDisplayIsOff) {
    TForm1& form = Form();
    form.Edit2->setText("x");
    // The display starts off in this fixture, so Edit2 keeps its text.
    form.Map1MouseMove(0, 0, 100, 300);
    EXPECT_EQ(form.Edit2->text(), "x");
}

TEST_F(CoordinateDisplay, PictureBoxMovesRunTheSameHandler) {
    TForm1& form = Form();
    form.Modes.CoordinateDisplayOn = 1;
    form.CheckBox2->setChecked(false);
    // 200 px from the corner is one degree: (-43, -20), and the pixel goes to Edit6 as for the
    // map.
    ASSERT_TRUE(form.Image1->OnMouseMove);
    form.Image1->OnMouseMove(0, 0, 200, 200);
    EXPECT_EQ(form.Edit2->text(), "-43.0000000000");
    EXPECT_EQ(form.Edit6->text(), "200");
}

TEST_F(CoordinateDisplay, MapMouseMoveSignalRunsTheHandler) {
    TForm1& form = Form();
    // The map's MouseMove signal reaches the handler, which fills the pixel boxes.
    emit form.Map1->MouseMove(0, 0, 17, 19);
    EXPECT_EQ(form.Edit6->text(), "17");
    EXPECT_EQ(form.Edit7->text(), "19");
}

TEST_F(CoordinateDisplay, DraggedScaleBarFollowsThePointer) {
    TForm1& form = Form();
    // While the scale bar is dragged, Panel2's top-left follows the pointer, mapped into Panel2's
    // parent.
    form.Modes.ScaleBarDragging = 1;
    form.Map1MouseMove(0, 0, 30, 40);
    EXPECT_EQ(form.Panel2->pos(),
              form.Panel2->parentWidget()->mapFrom(&form, form.Map1->mapTo(&form, QPoint(30, 40))));
}

TEST_F(CoordinateDisplay, ToggleNeedsSomethingOnTheMap) {
    TForm1& form = Form();
    // With nothing loaded, the toggle leaves the mode at 0 and the boxes hidden.
    form.Navigation.MapLoaded = 0;
    form.SpeedButton11Click();
    EXPECT_EQ(form.Modes.CoordinateDisplayOn, 0);
    EXPECT_TRUE(form.Edit2->isHidden());
}

TEST_F(CoordinateDisplay, ToggleShowsAndHidesTheBoxes) {
    TForm1& form = Form();
    // A tool's pointer is set first; switching the display on resets it to 1.
    form.Map1->SetMousePointer(53);
    form.SpeedButton11Click();
    EXPECT_EQ(form.Modes.CoordinateDisplayOn, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{form.Edit2, form.Edit3, form.CheckBox2,
                                                      form.StaticText1, form.StaticText2}) {
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    }
    EXPECT_EQ(form.Map1->MousePointer(), 1);

    form.SpeedButton11Click();
    EXPECT_EQ(form.Modes.CoordinateDisplayOn, 0);
    EXPECT_TRUE(form.Edit2->isHidden());
    EXPECT_TRUE(form.Edit3->isHidden());
    // The labels and the format box stay.
    EXPECT_FALSE(form.CheckBox2->isHidden());
    EXPECT_FALSE(form.StaticText1->isHidden());
}

TEST_F(CoordinateDisplay, FormatBoxCaption) {
    TForm1& form = Form();
    form.show();
    // Click needs an exposed window. Unticking shows DEC and ticking again shows GMS.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    // The format box shows with the pointer's coordinates.
    form.SpeedButton11Click();
    ASSERT_TRUE(form.CheckBox2->isVisible());
    support::Click(form.CheckBox2);
    EXPECT_FALSE(form.CheckBox2->isChecked());
    EXPECT_EQ(form.CheckBox2->text(), "DEC");
    support::Click(form.CheckBox2);
    EXPECT_EQ(form.CheckBox2->text(), "GMS");
}

}  // namespace
}  // namespace viewer_tests
