// The coordinate window ("Zoom_coord") as a user drives it on the sample project: opened from
// the menu, corners typed, "REALIZA O ZOOM", the decimal mode, closed and opened again.

#include <gtest/gtest.h>

#include <QAction>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QScreen>

#include "mapcontrol/map.h"
#include "support/user_input.h"
#include "viewer/dialogs/coordinate_zoom_window.h"
#include "viewer/main_menu.h"
#include "viewer/model/degree_boxes.h"
#include "viewer/model/zoom_files.h"
#include "viewer/radio_group.h"
#include "viewer/speed_button.h"
#include "viewer_fixture.h"

namespace viewer_tests {
namespace {

class CoordinateWindowInUse : public ViewerFixture {
  protected:
    void SetUp() override {
        MakeForm();
        windows_.MakeOnFirstUse(Form());
        if (!OpenSampleProject()) {
            GTEST_SKIP() << "sample project missing";
        }
        ShowAndSettle(QSize(1024, 730));
    }
    void TearDown() override { windows_.Close(); }  // before the main window, as the program

    TForm14& W() { return *windows_.Form14; }

    void PressMenu(QAction* entry) {
        MainMenu* bar = Form().MainMenu1;
        support::Click(bar, bar->actionGeometry(entry).center());
    }

    // "Zoom_coord" on the menu bar; waits until the window is up.
    void OpenFromTheMenu() {
        PressMenu(Form().Zoomcoord1);
        ASSERT_TRUE(QTest::qWaitFor([this] { return W().isVisible(); }, 30000));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    }

    void Choose(RadioGroup* group, const QString& item) {
        for (QRadioButton* button : group->findChildren<QRadioButton*>()) {
            if (button->text() == item) {
                support::Click(button, QPoint(6, button->height() / 2));
                return;
            }
        }
        ADD_FAILURE() << "no item " << item.toStdString();
    }

    // Olinda's corners typed into the degree boxes.
    void TypeOlinda() {
        const std::pair<QLineEdit*, const char*> boxes[] = {
            {W().Edit1, "-7"}, {W().Edit2, "55"},   {W().Edit3, "0"},   {W().Edit7, "-34"},
            {W().Edit8, "55"}, {W().Edit9, "0"},    {W().Edit4, "-8"},  {W().Edit13, "3"},
            {W().Edit14, "0"}, {W().Edit10, "-34"}, {W().Edit11, "49"}, {W().Edit12, "0"}};
        for (const auto& [box, text] : boxes) {
            support::TypeText(box, text);
        }
    }

    void PressZoom() {
        support::Click(W().SpeedButton1);  // "REALIZA O ZOOM"
        WaitForMapsDrawn();
    }
};

TEST_F(CoordinateWindowInUse, LeavesTheScreenAfterItsZoomWhenAskedTo) {
    OpenFromTheMenu();
    ASSERT_EQ(W().RadioGroup1->ItemIndex(), 1);  // "Sai da tela apos zoom", the start
    TypeOlinda();
    PressZoom();
    const mapcontrol::Point centre = Form().Map1->Extent().Center();
    EXPECT_NEAR(centre.x, -34.866667, 1e-6);
    EXPECT_NEAR(centre.y, -7.983333, 1e-6);
    EXPECT_TRUE(QTest::qWaitFor([this] { return W().isHidden(); }, 30000));

    OpenFromTheMenu();
    Choose(W().RadioGroup1, "Sempre na tela");
    ASSERT_EQ(W().RadioGroup1->ItemIndex(), 0);
    TypeOlinda();
    PressZoom();
    EXPECT_TRUE(W().isVisible());
}

TEST_F(CoordinateWindowInUse, MenusStayAvailableAfterItsZoom) {
    OpenFromTheMenu();
    TypeOlinda();
    PressZoom();
    EXPECT_TRUE(Form().Zoomcoord1->isEnabled());
    EXPECT_TRUE(Form().PesqMenu->menuAction()->isEnabled());
    // The window comes up again from the menu, with the corners of what the map now shows.
    OpenFromTheMenu();
    const mapcontrol::Rectangle shown = Form().Map1->Extent();
    EXPECT_EQ(W().Edit1->text(), viewer::DegreeBoxesOf(shown.top).degrees);
    EXPECT_EQ(W().Edit12->text(), viewer::DegreeBoxesOf(shown.right).seconds);
}

TEST_F(CoordinateWindowInUse, DecimalModeShowsOnlyTheFourDecimalBoxes) {
    OpenFromTheMenu();
    Choose(W().RadioGroup3, QString::fromUtf8("décimos de graus"));
    ASSERT_EQ(W().RadioGroup3->ItemIndex(), 1);
    QStringList shown;
    for (QLineEdit* box : W().findChildren<QLineEdit*>()) {
        if (box->isVisible()) {
            shown << box->objectName();
        }
    }
    shown.sort();
    EXPECT_EQ(shown, (QStringList{"Edit15", "Edit16", "Edit17", "Edit18"}));

    Choose(W().RadioGroup3, "Graus,minutos e segundos");
    for (QLineEdit* box : {W().Edit1, W().Edit2, W().Edit3, W().Edit7, W().Edit8, W().Edit9,
                           W().Edit4, W().Edit13, W().Edit14, W().Edit10, W().Edit11, W().Edit12}) {
        EXPECT_TRUE(box->isVisible()) << box->objectName().toStdString();
    }
    for (QLineEdit* box : {W().Edit15, W().Edit16, W().Edit17, W().Edit18}) {
        EXPECT_FALSE(box->isVisible()) << box->objectName().toStdString();
    }
}

TEST_F(CoordinateWindowInUse, ReopenedShowsTheCornersOfTheMapNow) {
    OpenFromTheMenu();
    Choose(W().RadioGroup3, QString::fromUtf8("décimos de graus"));
    const QString worldTop = W().Edit15->text();
    support::PressKey(&W(), Qt::Key_Escape);  // closes it
    ASSERT_TRUE(QTest::qWaitFor([this] { return W().isHidden(); }, 30000));

    support::Click(Form().SpeedButton2);  // zoom in
    WaitForMapsDrawn();
    OpenFromTheMenu();
    const mapcontrol::Rectangle shown = Form().Map1->Extent();
    // As the decimal mode reads them from the degree boxes.
    const auto decimal = [](double side) {
        const viewer::DegreeBoxes boxes = viewer::DegreeBoxesOf(side);
        return viewer::DecimalBoxText(
            viewer::ValueOfDegreeBoxes(boxes.degrees, boxes.minutes, boxes.seconds));
    };
    EXPECT_NE(W().Edit15->text(), worldTop);
    EXPECT_EQ(W().Edit15->text(), decimal(shown.top));
    EXPECT_EQ(W().Edit16->text(), decimal(shown.left));
    EXPECT_EQ(W().Edit17->text(), decimal(shown.bottom));
    EXPECT_EQ(W().Edit18->text(), decimal(shown.right));
}

// On a real X display (coordinate_window_xvfb.sh runs this test there): the window in decimal
// mode over the maximised main window, as the screen shows it, saved among the artefacts.
TEST_F(CoordinateWindowInUse, DecimalModeOnTheScreen) {
    if (QGuiApplication::platformName() != QLatin1String("xcb")) {
        GTEST_SKIP() << "needs an X display";
    }
    Form().setWindowState(Qt::WindowMaximized);
    WaitForMapsDrawn();
    OpenFromTheMenu();
    Choose(W().RadioGroup3, QString::fromUtf8("décimos de graus"));
    ASSERT_EQ(W().RadioGroup3->ItemIndex(), 1);

    // The screen shows the window as it paints itself once the X server has its picture.
    QScreen* screen = W().screen();
    ASSERT_EQ(screen->geometry().size(), QSize(1024, 768));
    const auto windowOnScreen = [this, screen] {
        const QImage own = W().grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QRect area = W().geometry();  // the client area, without the frame
        const QImage shown = screen->grabWindow(0, area.x(), area.y(), area.width(), area.height())
                                 .toImage()
                                 .convertToFormat(QImage::Format_RGB32);
        return own == shown;
    };
    EXPECT_TRUE(QTest::qWaitFor(windowOnScreen, 60000));
    EXPECT_TRUE(screen->grabWindow(0).save(support::ArtifactsFolder() +
                                           "/coordinate_window_decimal_1024x768.png"));
}

}  // namespace
}  // namespace viewer_tests
