// The coordinate window's own commands: the zoom to typed corners, the decimal mode, the
// zoom-rectangle file and clearing the boxes.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "coordinate_window_host.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "support/test_home.h"
#include "viewer/radio_group.h"
#include "viewer/speed_button.h"

namespace viewer_tests {
namespace {

// Members are built in declaration order and destroyed in reverse, so the test home and the
// scripted dialogs exist before the coordinate window is built and outlive it.
class CoordinateCommands : public testing::Test {
  protected:
    // Sizes the host's map to 400 x 300 pixels before each test; the zoom tests read extents back
    // from this map.
    void SetUp() override { h_.host.map.resize(400, 300); }

    TForm14& W() { return h_.window; }

    // Needs at least twelve strings, in this order: upper-left latitude degrees, minutes and
    // seconds (Edit1 to Edit3), upper-left longitude (Edit7 to Edit9), lower-right latitude
    // (Edit4, Edit13, Edit14), then lower-right longitude (Edit10 to Edit12). The kCorners values
    // line up with its own comment in that order.
    void TypeCorners(const QStringList& twelve) {
        QLineEdit* boxes[] = {W().Edit1,  W().Edit2,  W().Edit3,  W().Edit7,
                              W().Edit8,  W().Edit9,  W().Edit4,  W().Edit13,
                              W().Edit14, W().Edit10, W().Edit11, W().Edit12};
        for (int i = 0; i < 12; ++i) {
            boxes[i]->setText(twelve.at(i));
        }
    }

    support::TestHome home_;
    platform::ScopedScriptedDialogs dialogs_;
    CoordinateWindowHost h_;
};

// Upper-left -12 15' / -43 30', lower-right -13 15' / -42 30'.
const QStringList kCorners = {" -12", "  15", "0.0000", " -43", "  30", "0.0000",
                              " -13", "  15", "0.0000", " -42", "  30", "0.0000"};

// A negative degree pulls its minutes with it. -12 with 15' gives -(12 + 15/60) = -12.25, and -43
// with 30' gives -43.5. The results are shown with eight decimals in Edit15 to Edit18, which hold
// top, left, bottom and right. Decimal mode disables the zoom button and the context group,
// enables save and open, and swaps the degree boxes for the decimal ones. Going back to index 0
// reverses each of these.
TEST_F(CoordinateCommands, DecimalModeShowsTheCornersInDecimalDegrees) {
    TypeCorners(kCorners);
    W().RadioGroup3->SetItemIndex(1);
    W().RadioGroup3Click();
    EXPECT_EQ(W().Edit15->text(), "-12.25000000");
    EXPECT_EQ(W().Edit16->text(), "-43.50000000");
    EXPECT_EQ(W().Edit17->text(), "-13.25000000");
    EXPECT_EQ(W().Edit18->text(), "-42.50000000");
    EXPECT_FALSE(W().SpeedButton1->isEnabled());
    EXPECT_FALSE(W().RadioGroup2->isEnabled());
    EXPECT_TRUE(W().SpeedButton3->isEnabled());
    EXPECT_TRUE(W().SpeedButton5->isEnabled());
    EXPECT_FALSE(W().Edit1->isVisibleTo(&W()));
    EXPECT_TRUE(W().Edit15->isVisibleTo(&W()));

    W().RadioGroup3->SetItemIndex(0);
    W().RadioGroup3Click();
    EXPECT_TRUE(W().SpeedButton1->isEnabled());
    EXPECT_FALSE(W().SpeedButton3->isEnabled());
    EXPECT_TRUE(W().Edit1->isVisibleTo(&W()));
    EXPECT_FALSE(W().Edit15->isVisibleTo(&W()));
}

// With a positive degree the minutes add: 10 with 30' gives 10 + 0.5 = 10.5.
TEST_F(CoordinateCommands, NorthernCornerInDecimalMode) {
    TypeCorners({"  10", "  30", "0.0000", " -43", "  30", "0.0000", "   9", "   0", "0.0000",
                 " -42", "   0", "0.0000"});
    W().RadioGroup3->SetItemIndex(1);
    W().RadioGroup3Click();
    EXPECT_EQ(W().Edit15->text(), "10.50000000");
}

// The file lists the four corners in the order left-top, right-top, right-bottom, left-bottom.
// Each line holds longitude then latitude, separated by six spaces, written with a decimal comma
// and ended by CRLF. Reading it back fills Edit16 with the comma text as written. The degree boxes
// are filled again, with the seconds at eight decimals. The second open has no file name queued,
// so it acts as a cancel and proposes the file opened last.
TEST_F(CoordinateCommands, ZoomFileWrittenAndReadBack) {
    QDir().mkpath(home_.DriveC() + "/zoom");
    W().Edit16->setText("-43.50000000");
    W().Edit15->setText("-12.25000000");
    W().Edit18->setText("-42.50000000");
    W().Edit17->setText("-13.25000000");
    dialogs_.saveFileNames = {"C:\\zoom\\area.txt"};
    W().SpeedButton3Click();
    QFile file(home_.DriveC() + "/zoom/area.txt");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(),
              "-43,50000000      -12,25000000\r\n-42,50000000      -12,25000000\r\n"
              "-42,50000000      -13,25000000\r\n-43,50000000      -13,25000000\r\n");

    W().SpeedButton4Click();
    EXPECT_TRUE(W().Edit16->text().isEmpty());
    dialogs_.openFileNames = {"C:\\zoom\\area.txt"};
    W().SpeedButton5Click();
    W().SpeedButton5Click();  // cancelled
    // The save dialog proposes no name; the open dialog "*.txt", then the file opened last.
    const std::vector<QString> proposed = {"", "*.txt", "C:\\zoom\\area.txt"};
    EXPECT_EQ(dialogs_.initialPaths, proposed);
    EXPECT_EQ(W().Edit16->text(), "-43,50000000");
    EXPECT_EQ(W().Edit7->text(), "-43");
    EXPECT_EQ(W().Edit8->text(), "30");
    EXPECT_EQ(W().Edit9->text(), "0.00000000");
    EXPECT_EQ(W().Edit1->text(), "-12");
    EXPECT_EQ(W().Edit2->text(), "15");
    EXPECT_EQ(W().Edit10->text(), "-42");
    EXPECT_EQ(W().Edit4->text(), "-13");
    EXPECT_TRUE(dialogs_.messages.empty());
}

// Three refusals are checked in turn. With builtInSource at 0 the connection message appears and
// no dialog is asked for. A queued name that does not exist gives the missing-file message. A
// cancel gives no message at all. Edit7 still holds " -43" with its typed leading space, which
// shows the boxes were not rewritten.
TEST_F(CoordinateCommands, OpeningRefusedWhileConnectedMissingOrCancelled) {
    TypeCorners(kCorners);
    h_.host.builtInSource = 0;
    W().SpeedButton5Click();
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{"Existe conexão, faça a desconexão remota"});
    EXPECT_TRUE(dialogs_.requests.empty());

    h_.host.builtInSource = -1;
    dialogs_.messages.clear();
    dialogs_.openFileNames = {"C:\\zoom\\nada.txt"};
    W().SpeedButton5Click();
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{"Arquivo não existe"});

    dialogs_.messages.clear();
    W().SpeedButton5Click();  // cancelled
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_EQ(W().Edit7->text(), " -43");
}

// Every QLineEdit child must end up empty, the decimal boxes included, not only the twelve degree
// boxes.
TEST_F(CoordinateCommands, ClearEmptiesEveryBox) {
    TypeCorners(kCorners);
    W().Edit15->setText("1");
    W().SpeedButton4Click();
    for (QLineEdit* box : W().findChildren<QLineEdit*>()) {
        EXPECT_TRUE(box->text().isEmpty()) << box->objectName().toStdString();
    }
}

// The typed box spans -43.5 to -42.5 and -12.25 to -13.25, so its centre is (-43, -12.75). The
// extent only has to contain the box, checked with <= and >= rather than equality, because the 400
// x 300 map need not keep its 1 x 1 degree shape. The recorded calls must match in number and
// order.
TEST_F(CoordinateCommands, ZoomToTheTypedCornersBackOnTheLocalMap) {
    TypeCorners(kCorners);
    h_.navigation.MapLoaded = 1;
    W().SpeedButton1Click();
    const mapcontrol::Rectangle e = h_.host.map.Extent();
    EXPECT_NEAR((e.left + e.right) / 2, -43, 1e-9);
    EXPECT_NEAR((e.top + e.bottom) / 2, -12.75, 1e-9);
    EXPECT_LE(e.left, -43.5 + 1e-9);
    EXPECT_GE(e.top, -12.25 - 1e-9);
    EXPECT_EQ(h_.navigation.ExtentChanged, 1);
    EXPECT_EQ(h_.host.calls,
              (QStringList{"ShowCoordinateBoxes", "FinishDistanceMeasure", "PressZoomWindowTool",
                           "EndMapTip", "ReturnToLocalMap", "UpdateScale"}));
}

// With context index 1 the typed corners become the full extent exactly. The scale bar is visible
// here, so UpdateScaleBar must be called. The return to the local map must not appear.
TEST_F(CoordinateCommands, ChangingTheContextMakesTheCornersTheFullExtent) {
    TypeCorners(kCorners);
    h_.modes.ScaleBarVisible = 1;
    W().RadioGroup2->SetItemIndex(1);
    W().SpeedButton1Click();
    const mapcontrol::Rectangle full = h_.host.map.FullExtent();
    EXPECT_DOUBLE_EQ(full.left, -43.5);
    EXPECT_DOUBLE_EQ(full.top, -12.25);
    EXPECT_DOUBLE_EQ(full.bottom, -13.25);
    EXPECT_DOUBLE_EQ(full.right, -42.5);
    EXPECT_EQ(h_.modes.CoordinateDisplayOn, 1);
    EXPECT_TRUE(h_.host.calls.contains("UpdateScaleBar"));
    EXPECT_FALSE(h_.host.calls.contains("ReturnToLocalMap"));
}

// Here the lower corner's latitude (-12) lies north of the upper one's (-13). Only
// ShowCoordinateBoxes is recorded, the extent and the change counter stay as they were, and no
// message is shown.
TEST_F(CoordinateCommands, LowerCornerAboveTheUpperDoesNothing) {
    TypeCorners({" -13", "   0", "0.0000", " -43", "   0", "0.0000", " -12", "   0", "0.0000",
                 " -42", "   0", "0.0000"});
    const mapcontrol::Rectangle before = h_.host.map.Extent();
    W().SpeedButton1Click();
    EXPECT_EQ(h_.host.calls, QStringList{"ShowCoordinateBoxes"});
    EXPECT_EQ(h_.host.map.Extent().left, before.left);
    EXPECT_EQ(h_.navigation.ExtentChanged, 0);
    EXPECT_TRUE(dialogs_.messages.empty());
}

// Showing the window writes the map's top and bottom into the degree boxes, padded, hence the
// trimmed compare. When nothing is on the map, showing it again empties them.
TEST_F(CoordinateCommands, ShowingFillsTheCornersFromTheMap) {
    mapcontrol::Rectangle r;
    r.left = -44;
    r.right = -43;
    r.top = -12;
    r.bottom = -13;
    h_.host.map.SetFullExtent(r);
    h_.host.map.SetExtent(r);
    h_.host.builtInSource = 0;  // a source chosen: the boxes stay filled
    W().FormShow();
    EXPECT_EQ(W().Edit1->text().trimmed(), "-12");
    EXPECT_EQ(W().Edit4->text().trimmed(), "-13");
    h_.host.builtInSource = -1;  // nothing on the map at all: the boxes are emptied
    W().FormShow();
    EXPECT_TRUE(W().Edit1->text().isEmpty());
}

}  // namespace
}  // namespace viewer_tests
