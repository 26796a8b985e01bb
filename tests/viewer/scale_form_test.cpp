// The scale box, the scale bar and "Atualiza escala" on a real main window (offscreen).

#include <gtest/gtest.h>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>
#include <QCoreApplication>
#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTimer>

#include "mapcontrol/factories.h"
#include "mapcontrol/map.h"
#include "support/shapefile_writer.h"
#include "viewer/model/map_scale.h"
#include "viewer/panel.h"
#include "viewer/picture_box.h"
#include "viewer/speed_button.h"
#include "viewer_fixture.h"

namespace viewer_tests {
namespace {

// One point in a shapefile of its own, so that every render of the map reports a layer.
QString WritePointShapefile(const QString& folder) {
    const QString path = folder + "/ponto.shp";
    EXPECT_TRUE(support::WriteShapefile(path, wkbPoint, {{"NOME"}},
                                        {{support::PointWkt(-42.5, -20.5), {"centro"}}}));
    return path;
}

class ScaleForm : public ViewerFixture {
  protected:
    void SetUp() override {
        TForm1& form = MakeForm();
        // The map is 605 px wide, so one degree across gives the reference denominator
        // 566161.2069.
        form.Map1->setGeometry(0, 0, 605, 400);
        // A flat extent: the map keeps its width of one degree and grows its height.
        form.Map1->SetExtent(Box(-43, -42, -20.05, -20));
    }
};

TEST_F(ScaleForm, OneDegreeOn605PixelsShowsScaleBoxAndBar) {
    TForm1& form = Form();
    // Arms the map tip so that the test can check that SpeedButton12Click ends it.
    form.Modes.FeatureTipArmed = 1;
    form.SpeedButton19->SetDown(true);
    form.Timer1->start();

    form.SpeedButton12Click();

    EXPECT_NEAR(form.Navigation.MapScale, 566161.2069, 5e-5);
    EXPECT_EQ(form.Edit4->text(), "566161.2069");
    EXPECT_DOUBLE_EQ(form.Navigation.CurrentExtent.left, form.Map1->Extent().left);
    EXPECT_DOUBLE_EQ(form.Navigation.CurrentExtent.top, form.Map1->Extent().top);
    for (QWidget* shown : std::initializer_list<QWidget*>{form.Edit4, form.Label3,
                                                          form.SpeedButton26, form.Panel2}) {
        EXPECT_FALSE(shown->isHidden()) << shown->objectName().toStdString();
    }
    // With 0.196625 m over 605 px, 97 px are 0.031525 m of screen. Times 566161.2069 that is
    // 17848.2 m, shown as 17.8482 Km.
    EXPECT_EQ(form.Panel2->width(), 97);
    EXPECT_EQ(form.Panel2->Caption(), "   17.8482 Km");
    EXPECT_EQ(form.Panel2->font().pointSize(), 6);
    // The bar's picture covers the panel, so it shows the ruler and the caption itself.
    const QImage& picture = form.Image2->Picture();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), form.Image2->size());
    // The ruler's pixel three rows above the picture's lower edge, near its left end, must be
    // black.
    EXPECT_EQ(picture.pixelColor(1, picture.height() - 3), QColor(Qt::black));
    // Counts dark pixels outside the bottom five rows, so that the ruler checked above does not
    // count as caption.
    int dark = 0;
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height() - 5; ++y) {
            dark += picture.pixelColor(x, y).lightness() < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(dark, 10) << "no caption drawn";
    // The toggle ran twice: the bar is shown and its flag is down again.
    EXPECT_EQ(form.Modes.ScaleBarVisible, 0);
    // The tip armed at the start is off again: its button is up, its timer stopped and its flag
    // cleared.
    EXPECT_FALSE(form.SpeedButton19->Down());
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_EQ(form.Modes.FeatureTipArmed, 0);
}

TEST_F(ScaleForm, ToggleAloneShowsTheBarAndAgainHidesIt) {
    TForm1& form = Form();
    // With the flag at 0, the toggle shows the bar and leaves the flag at 0 again.
    form.SpeedButton24Click();
    EXPECT_FALSE(form.Panel2->isHidden());
    EXPECT_EQ(form.Modes.ScaleBarVisible, 0);
    EXPECT_EQ(form.Panel2->Caption(), "   17.8482 Km");

    form.Modes.ScaleBarVisible = 1;  // as while the toggle itself runs
    form.SpeedButton24Click();
    EXPECT_TRUE(form.Panel2->isHidden());
    EXPECT_EQ(form.Modes.ScaleBarVisible, 0);
}

TEST_F(ScaleForm, UpdateScaleBarFollowsTheCurrentScale) {
    TForm1& form = Form();
    form.Navigation.MapScale = 1000000;
    form.UpdateScaleBar();
    EXPECT_FALSE(form.Panel2->isHidden());
    // 1000000 × 0.031525 m gives 31525 m, so the caption follows MapScale and not the map's
    // extent.
    EXPECT_EQ(form.Panel2->Caption(), "   31.5250 Km");
}

TEST_F(ScaleForm, WidthButtonsStepThreePixelsAndRecomputeTheScale) {
    TForm1& form = Form();
    form.SpeedButton12Click();
    // One step widens the bar from 97 to 100 px, and the caption follows the new width at the
    // unchanged scale.
    form.SpeedButton22Click();
    EXPECT_EQ(form.Panel2->width(), 100);
    EXPECT_EQ(form.Panel2->Caption(), viewer::ScaleBarCaption(100, form.Navigation.MapScale));

    form.Map1->SetExtent(Box(-44, -42, -20.05, -20));  // twice the ground on the same map
    // Narrowing recomputes the denominator from the map's current extent, now two degrees on 605
    // px. So 1132322.4138 × 0.031525 m gives 35.6965 Km at 97 px.
    form.SpeedButton23Click();
    EXPECT_EQ(form.Panel2->width(), 97);
    EXPECT_NEAR(form.Navigation.MapScale, 2 * 566161.2069, 1e-3);
    EXPECT_EQ(form.Panel2->Caption(), "   35.6965 Km");
}

TEST_F(ScaleForm, SmallFontAtSeventyPixelsAndBelow) {
    TForm1& form = Form();
    form.SpeedButton12Click();
    // Eight steps of 3 px take the bar from 97 to 73, still above 70, so the font stays at 6. The
    // ninth step reaches 70 and the font drops to 4.
    for (int i = 0; i < 8; ++i) {
        form.SpeedButton23Click();
    }
    EXPECT_EQ(form.Panel2->width(), 73);
    EXPECT_EQ(form.Panel2->font().pointSize(), 6);
    form.SpeedButton23Click();
    EXPECT_EQ(form.Panel2->width(), 70);
    EXPECT_EQ(form.Panel2->font().pointSize(), 4);
    EXPECT_EQ(form.Panel2->Caption(), viewer::ScaleBarCaption(70, form.Navigation.MapScale));
}

// A narrow bar still shows the caption's leading digits: the font shrinks to fit it.
TEST(ScaleBar, CaptionFontShrinksUntilTheCaptionFits) {
    // Starting from 4 points, the long caption must fit in 70, 50 and 40 px without the fitted
    // size going under 3 points. A short caption in 97 px keeps its 4 points.
    QFont font("DejaVu Sans");
    font.setPointSize(4);
    for (int pixels : {70, 50, 40}) {
        const QString caption = "14513.6081 Km";
        const QFont fitted = viewer::ScaleBarCaptionFont(font, caption, pixels);
        EXPECT_LE(QFontMetricsF(fitted).horizontalAdvance(caption), pixels) << pixels;
        EXPECT_GE(fitted.pointSizeF(), 3.0);
    }
    const QFont roomy = viewer::ScaleBarCaptionFont(font, "1.0 Km", 97);
    EXPECT_EQ(roomy.pointSizeF(), 4.0);
}

TEST_F(ScaleForm, BarNeverNarrowerThanTenPixels) {
    TForm1& form = Form();
    // Forty 3 px steps from 97 would go far below zero. The width stops at 10 and the bar stays
    // shown, and one widening step from there gives 13.
    for (int i = 0; i < 40; ++i) {
        form.SpeedButton23Click();
    }
    EXPECT_EQ(form.Panel2->width(), 10);
    EXPECT_FALSE(form.Panel2->isHidden());
    form.SpeedButton22Click();
    EXPECT_EQ(form.Panel2->width(), 13);
}

TEST_F(ScaleForm, WidthButtonEndsMoveThemeModeFirst) {
    TForm1& form = Form();
    // A width button also clears MoveThemeMode.
    form.Modes.MoveThemeMode = 1;
    form.SpeedButton22Click();
    EXPECT_EQ(form.Modes.MoveThemeMode, 0);
}

TEST_F(ScaleForm, TypedScaleSetsTheExtentInFourPassesAndDrawsOnce) {
    TForm1& form = Form();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The layer makes each render raise AfterLayerDraw, so the counter below sees each draw of the
    // map.
    auto layer = mapcontrol::CreateMapLayer();
    layer->SetFile(WritePointShapefile(folder.path()));
    ASSERT_TRUE(form.Map1->Layers().Add(layer));
    form.Map1->SetExtent(Box(-43, -42, -20.05, -20));
    form.SpeedButton12Click();

    // The counter is connected only after SpeedButton12Click, so it holds just the draws caused by
    // the typed scale. The typed text's leading spaces are accepted.
    int renders = 0;
    QObject::connect(form.Map1, &mapcontrol::Map::AfterLayerDraw, [&renders] { ++renders; });
    form.Edit4->setText("  250000");
    form.SpeedButton26Click();

    // Each pass fits the extent anew; the map is drawn once, for the extent of the last.
    EXPECT_EQ(renders, 1);
    EXPECT_NEAR(form.Navigation.MapScale, 250000, 1e-3);
    EXPECT_EQ(form.Edit4->text(), viewer::ScaleDenominatorText(form.Navigation.MapScale));
    EXPECT_DOUBLE_EQ(form.Navigation.CurrentExtent.right, form.Map1->Extent().right);
}

TEST_F(ScaleForm, TypedScaleThatIsNoPositiveNumberLeavesTheExtent) {
    TForm1& form = Form();
    form.SpeedButton12Click();
    const mapcontrol::Rectangle before = form.Map1->Extent();
    for (const char* text : {"0", "-250000", "abc", "2.000.000", ""}) {
        form.Edit4->setText(text);
        // Cleared before each click, so that any extent change made by that click would show.
        form.Navigation.ExtentChanged = 0;
        form.SpeedButton26Click();
        const mapcontrol::Rectangle after = form.Map1->Extent();
        EXPECT_DOUBLE_EQ(after.left, before.left) << text;
        EXPECT_DOUBLE_EQ(after.right, before.right) << text;
        EXPECT_DOUBLE_EQ(after.bottom, before.bottom) << text;
        EXPECT_DOUBLE_EQ(after.top, before.top) << text;
        EXPECT_EQ(form.Navigation.ExtentChanged, 0) << text;
        // The box shows the map's scale again instead of what was typed.
        EXPECT_EQ(form.Edit4->text(), viewer::ScaleDenominatorText(form.Navigation.MapScale));
    }
}

TEST_F(ScaleForm, TypedScaleOnAProjectedMap) {
    TForm1& form = Form();
    // A 20000 m wide extent with coordinates far beyond 180 is read as metres, giving 20000 /
    // 0.196625, about 101716.
    form.Map1->SetExtent(Box(500000, 520000, 7000000, 7000100));
    form.SpeedButton12Click();
    EXPECT_NEAR(form.Navigation.MapScale, 20000 / 0.196625, 1e-6);

    form.Edit4->setText("50000");
    form.SpeedButton26Click();
    EXPECT_NEAR(form.Navigation.MapScale, 50000, 1e-3);
    EXPECT_NEAR(form.Map1->Extent().right - form.Map1->Extent().left, 50000 * 0.196625, 1e-3);
}

// Sends a mouse event at a point given in global coordinates.
void SendMouse(QWidget* target, QEvent::Type type, const QPoint& global,
               Qt::MouseButton button = Qt::LeftButton) {
    // A release carries no held buttons. A move carries no changed button but keeps the pressed
    // one as held, so a drag can follow it.
    const Qt::MouseButtons buttons = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent event(type, QPointF(target->mapFromGlobal(global)), QPointF(global),
                      type == QEvent::MouseMove ? Qt::NoButton : button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

class ScaleBarDrag : public ViewerFixture {
  protected:
    // The window is shown and events are processed first, so that mapToGlobal and mapTo give real
    // positions before SpeedButton12Click shows the bar.
    void SetUp() override {
        TForm1& form = MakeForm();
        form.show();
        QCoreApplication::processEvents();
        form.SpeedButton12Click();
        ASSERT_TRUE(form.Panel2->isVisible());
    }
};

TEST_F(ScaleBarDrag, PictureDragOverTheMapPutsTheBarBelowLeftOfThePointer) {
    TForm1& form = Form();
    const QPoint grip = form.Image2->mapToGlobal(QPoint(5, 5));
    SendMouse(form.Image2, QEvent::MouseButtonPress, grip);
    EXPECT_EQ(form.Modes.ScaleBarDragging, 0);  // a press on the picture leaves the flag alone

    // Over the map, the bar's corner goes 20 px left of and 20 px below the pointer: pointer (100,
    // 50) puts it at (80, 70) in map coordinates.
    SendMouse(form.Image2, QEvent::MouseMove, form.Map1->mapToGlobal(QPoint(100, 50)));
    EXPECT_EQ(form.Panel2->pos(), form.Map1->mapTo(form.ClientArea, QPoint(80, 70)));

    SendMouse(form.Image2, QEvent::MouseButtonRelease, form.Map1->mapToGlobal(QPoint(100, 50)));
    EXPECT_FALSE(form.ScaleBarDragActive);
    // Moves after the drop no longer carry the bar.
    SendMouse(form.Image2, QEvent::MouseMove, form.Map1->mapToGlobal(QPoint(200, 150)));
    EXPECT_EQ(form.Panel2->pos(), form.Map1->mapTo(form.ClientArea, QPoint(80, 70)));
}

TEST_F(ScaleBarDrag, PanelPressSetsTheDragFlagUntilTheDrop) {
    TForm1& form = Form();
    const QPoint edge = form.Panel2->mapToGlobal(QPoint(0, 0));
    SendMouse(form.Panel2, QEvent::MouseButtonPress, edge);
    EXPECT_EQ(form.Modes.ScaleBarDragging, 1);

    SendMouse(form.Panel2, QEvent::MouseMove, form.Map1->mapToGlobal(QPoint(300, 200)));
    // The panel drag keeps the same offset: (300, 200) gives (280, 220).
    EXPECT_EQ(form.Panel2->pos(), form.Map1->mapTo(form.ClientArea, QPoint(280, 220)));

    // Outside the map the window takes the drag and puts the corner at the pointer.
    const QPoint overList = form.CheckListBox1->mapTo(form.ClientArea, QPoint(10, 10));
    SendMouse(form.Panel2, QEvent::MouseMove, form.ClientArea->mapToGlobal(overList));
    EXPECT_EQ(form.Panel2->pos(), overList);

    SendMouse(form.Panel2, QEvent::MouseButtonRelease, form.ClientArea->mapToGlobal(overList));
    EXPECT_EQ(form.Modes.ScaleBarDragging, 0);
    EXPECT_FALSE(form.ScaleBarDragActive);
}

TEST_F(ScaleBarDrag, RightButtonStartsNoDrag) {
    TForm1& form = Form();
    const QPoint before = form.Panel2->pos();
    SendMouse(form.Panel2, QEvent::MouseButtonPress, form.Panel2->mapToGlobal(QPoint(0, 0)),
              Qt::RightButton);
    SendMouse(form.Panel2, QEvent::MouseMove, form.Map1->mapToGlobal(QPoint(300, 200)),
              Qt::RightButton);
    EXPECT_EQ(form.Modes.ScaleBarDragging, 0);
    EXPECT_EQ(form.Panel2->pos(), before);
}

TEST_F(ScaleBarDrag, MovingOverTheScaleControlsEndsTheMapTip) {
    TForm1& form = Form();
    for (QWidget* control :
         std::initializer_list<QWidget*>{form.Panel2, form.Edit4, form.SpeedButton26}) {
        // The tip is armed anew for each control, since the previous move ended it.
        form.SpeedButton19->SetDown(true);
        form.Timer1->start();
        form.Modes.FeatureTipArmed = 1;
        form.Map1ShowHint = true;
        SendMouse(control, QEvent::MouseMove, control->mapToGlobal(QPoint(1, 1)));
        EXPECT_FALSE(form.SpeedButton19->Down()) << control->objectName().toStdString();
        EXPECT_FALSE(form.Timer1->isActive()) << control->objectName().toStdString();
        EXPECT_EQ(form.Modes.FeatureTipArmed, 0) << control->objectName().toStdString();
        EXPECT_FALSE(form.Map1ShowHint) << control->objectName().toStdString();
    }
}

TEST_F(ScaleBarDrag, MovingOverTheOverviewMapEndsTheMapTip) {
    TForm1& form = Form();
    form.SpeedButton19->SetDown(true);
    form.Modes.FeatureTipArmed = 1;
    form.Timer1->start();
    // Map2's MouseMove signal is emitted directly instead of sending a mouse event.
    emit form.Map2->MouseMove(0, 0, 5, 5);
    EXPECT_FALSE(form.SpeedButton19->Down());
    EXPECT_EQ(form.Modes.FeatureTipArmed, 0);
    EXPECT_FALSE(form.Timer1->isActive());
}

}  // namespace
}  // namespace viewer_tests
