#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTimer>

#include "make_window.h"
#include "mapcontrol/map.h"
#include "platform/settings.h"
#include "support/standin_server.h"
#include "support/test_data.h"
#include "viewer/picture_box.h"
#include "viewer/radio_group.h"
#include "viewer/remote/connected_sources.h"
#include "viewer/remote/tracking_window.h"
#include "viewer/speed_button.h"
#include "viewer_fixture.h"

namespace viewer_tests {
namespace {

// The main window at 400 x 400 pixels over the box -70..-60 x -10..0, and the tracking window,
// with the map server's position service stood in for.
class TrackingWindow : public ViewerFixture {
  protected:
    void SetUp() override {
        TForm1& form = MakeForm();
        form.resize(1000, 800);
        // The fixed 400 x 400 picture box and the 10 x 10 degree extent give 40 pixels per degree,
        // which P relies on: P(-2, -68) = ((-68 + 70) * 40, 2 * 40) = (80, 80).
        form.Image1->setFixedSize(400, 400);
        form.Map1->setGeometry(0, 0, 400, 400);
        form.Map1->SetExtent(Box(-70, -60, -10, 0));
        platform::SetSetting("Hosts/MapServerHost", server_.BaseUrl());
        window_ = MakeWindow(windows_.Form21, form.RemoteSource, form, *form.Map1, *form.Image1);
    }
    void TearDown() override { window_.reset(); }

    // The reply for one team prefix, as lines of "prefix,latitude,longitude" ended by CRLF.
    void Positions(const QString& prefix, const QByteArray& lines) {
        server_.SetReply("/cgi-bin/localiza.exe/mandalista?lista=" + prefix, lines);
    }
    // Reads the picture box afresh on each call, so it sees what the last cycle drew.
    QColor At(int x, int y) { return QColor(Form().Image1->Picture().pixel(x, y)); }
    // Pixel of a latitude and longitude on the 400 x 400 picture.
    static QPoint P(double lat, double lon) { return {qRound((lon + 70) * 40), qRound(-lat * 40)}; }

    support::StandInServer server_;
    std::unique_ptr<TForm21> window_;
};

// B has no colour and is drawn in A's blue, C's three components are read as RGB, and each of the
// three teams costs one request. The cycle also ticks CheckBox1, hides Map1 so the picture box
// shows, and sets distance measuring on.
TEST_F(TrackingWindow, ColoursCarryToTeamsWithoutOneAndComponentsAreRead) {
    window_->Memo1->setPlainText("A,azul\nB\nC,RGB,10,20,30");
    Positions("A", "A,-2,-68\r\n");
    Positions("B", "B,-5,-65\r\n");
    Positions("C", "C,-8,-62\r\n");

    window_->SpeedButton1Click();

    EXPECT_EQ(At(P(-2, -68).x(), P(-2, -68).y()), QColor(0, 0, 255));
    EXPECT_EQ(At(P(-5, -65).x(), P(-5, -65).y()), QColor(0, 0, 255));
    EXPECT_EQ(At(P(-8, -62).x(), P(-8, -62).y()), QColor(10, 20, 30));
    EXPECT_EQ(server_.RequestLines().size(), 3);
    EXPECT_TRUE(window_->CheckBox1->isChecked());
    EXPECT_FALSE(Form().Map1->isVisible());
    EXPECT_EQ(Form().Modes.DistanceMeasuring, 1);
}

// Pixels along the segment between the middle points, away from both circles.
int LinePixels(const QImage& picture, QPoint from, QPoint to, const QColor& colour) {
    // Samples five points from 30% to 70% of the way, away from the circles at both ends. From
    // (80, 80) to (320, 80), i = 3 gives (80, 80) + (720, 0) / 10 = (152, 80), so a drawn line
    // scores 5.
    int n = 0;
    for (int i = 3; i <= 7; ++i) {
        const QPoint p = from + (to - from) * i / 10;
        n += QColor(picture.pixel(p)) == colour;
    }
    return n;
}

// In the join mode both points of A are joined in green, so every sample lies on the line.
TEST_F(TrackingWindow, LinesJoinEveryPointButNeverWithTheLastPointOnly) {
    window_->Memo1->setPlainText("A,verde");
    Positions("A", "A,-2,-68\r\nA,-2,-62\r\n");
    window_->RadioGroup1->SetItemIndex(0);  // "Liga os pontos"

    window_->SpeedButton1Click();
    const QImage joined = Form().Image1->Picture();
    EXPECT_EQ(LinePixels(joined, P(-2, -68), P(-2, -62), QColor(0, 128, 0)), 5);

    window_->RadioGroup2->SetItemIndex(1);  // "Ultimo ponto"
    // Clears the picture so the second cycle starts empty instead of drawing over the first
    // cycle's line.
    Form().Image1->SetPicture(QImage());
    window_->SpeedButton1Click();
    const QImage last = Form().Image1->Picture();
    EXPECT_EQ(LinePixels(last, P(-2, -68), P(-2, -62), QColor(0, 128, 0)), 0);
    EXPECT_NE(QColor(last.pixel(P(-2, -68))), QColor(0, 128, 0));  // only the last point
    EXPECT_EQ(QColor(last.pixel(P(-2, -62))), QColor(0, 128, 0));
}

// GONE gets no reply from the server, and its stale GONE.pos under Quintara must not be drawn in
// yellow. The other teams are drawn and no message comes up.
TEST_F(TrackingWindow, AFailingTeamIsSkippedAndItsOldFileNotDrawn) {
    window_->Memo1->setPlainText("A,azul\nGONE,amarelo\nC,preto");
    Positions("A", "A,-2,-68\r\n");
    Positions("C", "C,-8,-62\r\n");
    home_.CreateFile("Quintara/GONE.pos", "G,-5,-65\r\n");

    window_->SpeedButton1Click();

    EXPECT_EQ(At(P(-2, -68).x(), P(-2, -68).y()), QColor(0, 0, 255));
    EXPECT_EQ(At(P(-8, -62).x(), P(-8, -62).y()), QColor(0, 0, 0));
    EXPECT_NE(At(P(-5, -65).x(), P(-5, -65).y()), QColor(255, 255, 0));
    EXPECT_TRUE(dialogs_.messages.empty());
}

// "../A" is never requested and is reported once over two presses, while B after it is still
// drawn.
TEST_F(TrackingWindow, PrefixesThatWouldChangeAPathAreSkippedWithOneMessage) {
    window_->Memo1->setPlainText("../A,azul\nB");
    Positions("B", "B,-5,-65\r\n");
    window_->SpeedButton1Click();
    window_->SpeedButton1Click();
    EXPECT_EQ(dialogs_.messages.size(), 1u);
    for (const QString& line : server_.RequestLines())
        EXPECT_FALSE(line.contains("..")) << line.toStdString();
    EXPECT_EQ(At(P(-5, -65).x(), P(-5, -65).y()), QColor(0, 0, 255));
}

// Connect starts Timer1 at 1500 ms and sets both collector flags on the remote source.
TEST_F(TrackingWindow, ConnectTicksAndDisconnectStops) {
    window_->SpeedButton2Click();
    EXPECT_TRUE(window_->Timer1->isActive());
    EXPECT_EQ(window_->Timer1->interval(), 1500);
    EXPECT_EQ(Form().RemoteSource.CollectorTimerOn, 1);
    EXPECT_EQ(Form().RemoteSource.CollectorTrackingOn, 1);

    // Every cycle takes the interval typed; text that is not a positive number keeps it.
    for (const auto& [typed, interval] :
         std::vector<std::pair<QString, int>>{{"700", 700}, {"0", 700}, {"", 700}, {"x", 700}}) {
        // "700" is taken, while "0", empty text and "x" each leave the interval at 700.
        window_->Edit2->setText(typed);
        window_->SpeedButton1Click();
        EXPECT_EQ(window_->Timer1->interval(), interval) << typed.toStdString();
    }

    // Disconnect stops the timer, unticks CheckBox1 and clears both flags.
    window_->SpeedButton3Click();
    EXPECT_FALSE(window_->Timer1->isActive());
    EXPECT_FALSE(window_->CheckBox1->isChecked());
    EXPECT_EQ(Form().RemoteSource.CollectorTimerOn, 0);
    EXPECT_EQ(Form().RemoteSource.CollectorTrackingOn, 0);
}

TEST_F(TrackingWindow, ATickRunsACycle) {
    window_->Memo1->setPlainText("A,azul");
    Positions("A", "A,-2,-68\r\n");
    window_->Edit2->setText("20");
    window_->SpeedButton2Click();
    // Forces a 20 ms interval so the 2000 ms wait surely sees a tick.
    window_->Timer1->setInterval(20);
    QSignalSpy ticks(window_->Timer1, &QTimer::timeout);
    ASSERT_TRUE(ticks.wait(2000));
    // Handles the events pending after the timeout before the requests are counted.
    QCoreApplication::processEvents();
    EXPECT_GE(server_.RequestLines().size(), 1);
    window_->SpeedButton3Click();
}

TEST_F(TrackingWindow, ColourPickRegistersPureRedAsTwoTwo) {
    dialogs_.colors.push_back(QColor(255, 0, 0));
    window_->SpeedButton5Click();
    window_->Edit1->setText("KV");
    window_->SpeedButton6Click();
    // Adding KV registers the picked colour as "RGB,255,2,2" and empties Edit1.
    EXPECT_EQ(window_->ListLines(), QStringList({"KV,RGB,255,2,2"}));
    EXPECT_TRUE(window_->Edit1->text().isEmpty());
}

TEST_F(TrackingWindow, ListSavedWithCrLfAndReadBack) {
    window_->Memo1->setPlainText("KV,azul\nRW");
    dialogs_.saveFileNames.push_back("C:\\equipes.rel");
    window_->SpeedButton8Click();
    // Each line, the last included, ends with CRLF in the saved file.
    EXPECT_EQ(home_.ReadFile(home_.DriveC() + "/equipes.rel"), "KV,azul\r\nRW\r\n");

    // Clears the list, so the read-back below is shown to come from the file.
    window_->SpeedButton7Click();
    EXPECT_TRUE(window_->ListLines().isEmpty());
    dialogs_.openFileNames.push_back("C:\\equipes.rel");
    window_->SpeedButton9Click();
    EXPECT_EQ(window_->ListLines(), QStringList({"KV,azul", "RW"}));
}

TEST_F(TrackingWindow, TestFilesAreDrawnAfterADownloadOfTheSameTeams) {
    // Writes the test position files under Quintara on drive C, and they are then served as the
    // replies, so the cycle draws the test points.
    window_->SpeedButton4Click();
    EXPECT_EQ(home_.ReadFile(home_.DriveC() + "/Quintara/KV.POS"),
              "KV,-4.5,-65.5\r\nkv,-4.2,-65\r\nkv,-4.1,-64\r\nkv,-4.4,-63\r\n");
    window_->Memo1->setPlainText("KV,azul\nRW,vermelho");
    Positions("KV", home_.ReadFile(home_.DriveC() + "/Quintara/KV.POS"));
    Positions("RW", home_.ReadFile(home_.DriveC() + "/Quintara/RW.POS"));
    window_->RadioGroup1->SetItemIndex(0);
    window_->SpeedButton1Click();
    EXPECT_EQ(At(P(-4.5, -65.5).x(), P(-4.5, -65.5).y()), QColor(0, 0, 255));
    // RW's test file holds a point at -6, -60.3, drawn here in red.
    EXPECT_EQ(At(P(-6.0, -60.3).x(), P(-6.0, -60.3).y()), QColor(255, 0, 0));
    Form().Image1->Picture().save(support::ArtifactsFolder() + "/tracking_cycle.png");
}

// A ConnectedSources over the same form pauses and resumes the collector timer. Resuming after a
// disconnect must not restart it.
TEST_F(TrackingWindow, OtherCommandsPauseAndResumeTheTicksThroughTheRemoteSources) {
    remote::ConnectedSources sources(
        {Form().Navigation, Form().RemoteSource, Form().Identify, *Form().Map1, *Form().Map2,
         *Form().Image1, Form(), Form(), Form(), Form(), Form(), Form()},
        windows_.ForRemoteSources());
    window_->SpeedButton2Click();
    sources.PauseCollectorTimer();
    EXPECT_FALSE(window_->Timer1->isActive());
    sources.ResumeCollectorTimer();
    EXPECT_TRUE(window_->Timer1->isActive());
    window_->SpeedButton3Click();
    sources.ResumeCollectorTimer();
    EXPECT_FALSE(window_->Timer1->isActive());
}

TEST_F(TrackingWindow, TheOpenerShowsTheWindow) {
    // Enabling the tracking button makes SpeedButton42 usable, and pressing it shows the window
    // and enables SpeedButton2 again.
    Form().ShowTrackingButton(true);
    EXPECT_TRUE(Form().SpeedButton42->isEnabled());
    window_->Memo1->setPlainText("KV\nRW");
    Form().SpeedButton2->setEnabled(false);
    Form().SpeedButton42Click();
    EXPECT_TRUE(window_->isVisible());
    EXPECT_TRUE(Form().SpeedButton2->isEnabled());
    window_->hide();
}

}  // namespace
}  // namespace viewer_tests
