// The distance tool on a real main window (offscreen): the still picture, the vertices clicked
// on it, the running and final lengths, and the end that every other tool runs first.

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QTimer>

#include "mapcontrol/map.h"
#include "support/user_input.h"
#include "viewer/picture_box.h"
#include "viewer/speed_button.h"
#include "viewer/tool_group.h"
#include "viewer_fixture.h"

namespace viewer_tests {
namespace {

// A 600 x 600 map at 300 pixels per degree: pixel (150, 150) is (-43, -20), pixel (450, 150)
// is (-42, -20). The full extent is centred on -42.5.
class DistanceForm : public ViewerFixture {
  protected:
    // Map1 and Image1 share the same 600 x 600 rectangle at the origin, so a pixel clicked on the
    // picture is the same pixel on the map. The extent is 2 degrees across 600 pixels, giving 300
    // pixels per degree. Box takes left, right, bottom, top.
    void SetUp() override {
        TForm1& form = MakeForm();
        for (QWidget* w : std::initializer_list<QWidget*>{form.Map1, form.Image1}) {
            w->setGeometry(0, 0, 600, 600);
        }
        form.Map1->SetFullExtent(Box(-45, -40, -25, -15));
        form.Map1->SetExtent(Box(-43.5, -41.5, -21.5, -19.5));
        form.Map1->Refresh();
    }

    // Puts the button down before running its handler, the state a user's press leaves it in.
    void Start() {
        Form().SpeedButton13->SetDown(true);
        Form().SpeedButton13Click();
    }
    // Calls the picture's mouse-down handler directly with the button number. The ASSERT leaves
    // only this helper, so the calling test carries on after a missing handler.
    void Click(int x, int y, int button = 1) {
        ASSERT_TRUE(Form().Image1->OnMouseDown);
        Form().Image1->OnMouseDown(button, 0, x, y);
    }
};

// Starting resets the length, the vertex count and the shown text. It disarms the feature tip,
// raises SpeedButton19 and stops Timer1. The map is then hidden behind a picture identical to its
// own 600 x 600 render, and that picture is what gets clicked.
TEST_F(DistanceForm, StartFreezesTheMapIntoThePicture) {
    TForm1& form = Form();
    form.Edit10->setText("old");
    form.Modes.FeatureTipArmed = 1;
    form.SpeedButton19->SetDown(true);
    form.Timer1->start();
    form.Distance.DistanceTotal = 12;

    Start();

    EXPECT_TRUE(form.Map1->isHidden());
    EXPECT_FALSE(form.Image1->isHidden());
    EXPECT_EQ(form.Modes.DistanceMeasuring, 1);
    EXPECT_EQ(form.Distance.DistancePointCount, 0);
    EXPECT_EQ(form.Distance.DistanceTotal, 0);
    EXPECT_EQ(form.Edit10->text(), "");
    EXPECT_EQ(form.Modes.FeatureTipArmed, 0);
    EXPECT_FALSE(form.SpeedButton19->Down());
    EXPECT_FALSE(form.Timer1->isActive());
    EXPECT_EQ(form.Image1->cursor().shape(), Qt::CrossCursor);
    EXPECT_EQ(form.Image1->Picture().size(), QSize(600, 600));
    EXPECT_EQ(form.Image1->Picture(), form.Map1->RenderToImage(QSize(600, 600)));
}

// Starting the measure also turns off the theme-moving mode.
TEST_F(DistanceForm, StartEndsMoveThemeMode) {
    Form().Modes.MoveThemeMode = 1;
    Start();
    EXPECT_EQ(Form().Modes.MoveThemeMode, 0);
}

// Pass 0 sets the picture mode and pass 1 the memory blend mode, each over a green picture with
// the map hidden. Starting keeps the green picture rather than rendering the map, and finishing
// leaves the map hidden. Both passes use the same form.
TEST_F(DistanceForm, RemoteOrBlendedPictureIsMeasuredAsShown) {
    for (int mode = 0; mode < 2; ++mode) {
        TForm1& form = Form();
        QImage remote(600, 600, QImage::Format_RGB32);
        remote.fill(Qt::green);
        form.Image1->SetPicture(remote);
        form.RemoteSource.PictureMode = mode == 0 ? 1 : 0;
        form.RemoteSource.MemoryBlendMode = mode == 1 ? 1 : 0;
        form.Map1->hide();

        Start();
        EXPECT_EQ(form.Image1->Picture().pixelColor(300, 300), QColor(Qt::green)) << mode;

        form.FinishDistanceMeasure();
        // The remote or blended picture stays on show.
        EXPECT_TRUE(form.Map1->isHidden()) << mode;
        EXPECT_EQ(form.Modes.DistanceMeasuring, 0) << mode;
        EXPECT_FALSE(form.SpeedButton13->Down()) << mode;
    }
}

// Pixel (150, 150) becomes (-43, -20) and (450, 150) becomes (-42, -20). These are stored from
// index 1, and the first click alone shows no length. The 104.648943 km is the figure the
// polyconic test gets for this segment with central meridian -42.5. It is shown right-aligned in
// twelve characters with two decimals, then " Km".
TEST_F(DistanceForm, TwoVerticesOneDegreeApartSouthOfTheEquator) {
    TForm1& form = Form();
    Start();
    Click(150, 150);
    EXPECT_EQ(form.Distance.DistancePointCount, 1);
    EXPECT_EQ(form.Edit10->text(), "");
    Click(450, 150);

    EXPECT_EQ(form.Distance.DistancePointCount, 2);
    EXPECT_NEAR(form.Distance.DistanceX[1], -43, 1e-9);
    EXPECT_NEAR(form.Distance.DistanceY[1], -20, 1e-9);
    EXPECT_NEAR(form.Distance.DistanceX[2], -42, 1e-9);
    EXPECT_NEAR(form.Distance.DistanceY[2], -20, 1e-9);
    EXPECT_EQ(form.Edit10->text(), "      104.65 Km");

    form.FinishDistanceMeasure();
    EXPECT_EQ(form.Edit10->text(), "      104.65 Km");
    EXPECT_NEAR(static_cast<double>(form.Distance.DistanceTotal), 104.648943, 5e-7);
    EXPECT_EQ(form.Modes.DistanceMeasuring, 0);
    EXPECT_EQ(form.Distance.DistancePointCount, 0);
    EXPECT_FALSE(form.SpeedButton13->Down());
    EXPECT_FALSE(form.Map1->isHidden());
}

// (300, 150) is the middle of the first segment and (450, 300) lies on the second, from (450, 150)
// to (450, 400). (300, 300) is on neither segment.
TEST_F(DistanceForm, BlackLineOnThePictureBetweenTheClicks) {
    TForm1& form = Form();
    Start();
    Click(150, 150);
    EXPECT_NE(form.Image1->Picture().pixelColor(300, 150), QColor(Qt::black));
    Click(450, 150);
    Click(450, 400);
    const QImage& picture = form.Image1->Picture();
    EXPECT_EQ(picture.pixelColor(300, 150), QColor(Qt::black));
    EXPECT_EQ(picture.pixelColor(450, 300), QColor(Qt::black));
    EXPECT_NE(picture.pixelColor(300, 300), QColor(Qt::black));
    // The polyline stays on the picture under the map after the end.
    form.FinishDistanceMeasure();
    EXPECT_EQ(form.Image1->Picture().pixelColor(300, 150), QColor(Qt::black));
}

// Going there and back adds the same segment twice: 2 x 104.648943 = 209.297886, shown as 209.30.
TEST_F(DistanceForm, RunningTotalAddsSegments) {
    TForm1& form = Form();
    Start();
    Click(150, 150);
    Click(450, 150);
    Click(150, 150);  // and back
    EXPECT_EQ(form.Edit10->text(), "      209.30 Km");
    form.FinishDistanceMeasure();
    EXPECT_EQ(form.Edit10->text(), "      209.30 Km");
}

// The same form is restarted on each pass. Finishing with no vertex, or with only one, shows zero.
TEST_F(DistanceForm, EndingWithNoOrOneVertexShowsZero) {
    for (int vertices = 0; vertices < 2; ++vertices) {
        TForm1& form = Form();
        Start();
        for (int i = 0; i < vertices; ++i) {
            Click(150, 150);
        }
        form.FinishDistanceMeasure();
        EXPECT_EQ(form.Edit10->text(), "        0.00 Km") << vertices;
    }
}

// With the measure never started, finishing must leave the shown text, the button state and the
// map's visibility as they were.
TEST_F(DistanceForm, FinishWhenNotMeasuringChangesNothing) {
    TForm1& form = Form();
    form.Edit10->setText("      104.65 Km");
    form.SpeedButton13->SetDown(true);
    form.Map1->hide();
    form.FinishDistanceMeasure();
    EXPECT_EQ(form.Edit10->text(), "      104.65 Km");
    EXPECT_TRUE(form.SpeedButton13->Down());
    EXPECT_TRUE(form.Map1->isHidden());
}

// Once the button is raised, clicks neither store vertices nor draw on the picture.
TEST_F(DistanceForm, ClickWithTheButtonUpAddsNothing) {
    TForm1& form = Form();
    Start();
    form.SpeedButton13->SetDown(false);
    const QImage before = form.Image1->Picture();
    Click(150, 150);
    Click(450, 150);
    EXPECT_EQ(form.Distance.DistancePointCount, 0);
    EXPECT_EQ(form.Image1->Picture(), before);
    EXPECT_EQ(form.Edit10->text(), "");
}

// The handler run with the button up still leaves measuring on, but with no vertices. Later clicks
// then add nothing, as in the previous test.
TEST_F(DistanceForm, PressingTheButtonAgainStartsAfreshWithNothingToAdd) {
    TForm1& form = Form();
    Start();
    Click(150, 150);
    form.SpeedButton13->SetDown(false);  // the second press raises it
    form.SpeedButton13Click();
    EXPECT_EQ(form.Modes.DistanceMeasuring, 1);
    EXPECT_EQ(form.Distance.DistancePointCount, 0);
    Click(450, 150);
    EXPECT_EQ(form.Distance.DistancePointCount, 0);
}

// Buttons 2 and 4 add vertices just as button 1 does.
TEST_F(DistanceForm, AnyMouseButtonAddsAVertex) {
    TForm1& form = Form();
    Start();
    Click(150, 150, 2);
    Click(450, 150, 4);
    EXPECT_EQ(form.Distance.DistancePointCount, 2);
}

// Vertices sit at indexes 1 to kMaxDistanceVertices, so the arrays have room for
// kMaxDistanceVertices + 1 entries. The last slot copies vertex 1 so the filled state stays
// consistent before the extra click.
TEST_F(DistanceForm, ClicksBeyondTheLastVertexAreIgnored) {
    TForm1& form = Form();
    Start();
    Click(150, 150);
    form.Distance.DistancePointCount = DistanceState::kMaxDistanceVertices;
    form.Distance.DistanceX[DistanceState::kMaxDistanceVertices] = form.Distance.DistanceX[1];
    form.Distance.DistanceY[DistanceState::kMaxDistanceVertices] = form.Distance.DistanceY[1];
    const QString shown = form.Edit10->text();
    Click(450, 150);
    EXPECT_EQ(form.Distance.DistancePointCount, DistanceState::kMaxDistanceVertices);
    EXPECT_EQ(form.Edit10->text(), shown);
}

// The extent is 6000 m across 600 px, which is 10 m per pixel. Pixel (100, 100) gives (501000,
// 7005000) and pixel (400, 500) gives (504000, 7001000). That is a 3000 by 4000 step, so the
// hypotenuse is 5000 m, or 5 km.
TEST_F(DistanceForm, ProjectedMapIsMeasuredInItsOwnMetres) {
    TForm1& form = Form();
    // 10 metres per pixel; the coordinate display last saw degrees, which must not matter.
    form.Map1->SetFullExtent(Box(500000, 506000, 7000000, 7006000));
    form.Map1->SetExtent(Box(500000, 506000, 7000000, 7006000));
    form.Navigation.ProjectedCoordinates = 0;
    Start();
    Click(100, 100);
    Click(400, 500);  // 3000 m east, 4000 m south
    EXPECT_NEAR(form.Distance.DistanceX[1], 501000.0, 1e-6);
    EXPECT_NEAR(form.Distance.DistanceY[1], 7005000.0, 1e-6);
    EXPECT_EQ(form.Edit10->text(), "        5.00 Km");
    form.FinishDistanceMeasure();
    EXPECT_EQ(form.Edit10->text(), "        5.00 Km");
}

// Triggering the menu action must leave the button down and the measure running, ready for clicks.
TEST_F(DistanceForm, MenuEntryPressesTheButtonAndStarts) {
    TForm1& form = Form();
    form.Clculodedistancias1->trigger();
    EXPECT_TRUE(form.SpeedButton13->Down());
    EXPECT_EQ(form.Modes.DistanceMeasuring, 1);
    Click(150, 150);
    EXPECT_EQ(form.Distance.DistancePointCount, 1);
}

// This one uses a real mouse click on the shown form instead of calling the handler.
TEST_F(DistanceForm, ToolButtonClickStartsMeasuring) {
    TForm1& form = Form();
    form.show();
    support::Click(form.SpeedButton13);
    EXPECT_TRUE(form.SpeedButton13->Down());
    EXPECT_EQ(form.Modes.DistanceMeasuring, 1);
    EXPECT_TRUE(form.Map1->isHidden());
}

}  // namespace
}  // namespace viewer_tests
