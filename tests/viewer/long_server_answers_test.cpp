// Server answers of megabytes reach the windows the way a user meets them, through the real
// message boxes: an exception text of 4 MB to the legend button and to an identify press gives
// a box of at most 25 lines, no taller than the screen, within a second; an identify answer of
// 16 MiB of unclosed markup is judged while the window keeps handling its events.

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <iostream>
#include <memory>
#include <optional>

#include "connected_viewer_fixture.h"
#include "make_window.h"
#include "platform/dialogs.h"
#include "support/standin_server.h"
#include "support/test_data.h"
#include "viewer/radio_group.h"
#include "viewer/remote/browser_windows.h"
#include "viewer/remote/builtin_sources_window.h"
#include "viewer/remote/record_pages.h"
#include "viewer/remote/remote_identify.h"
#include "viewer/remote/source_legend_window.h"
#include "viewer/remote/wms_window.h"
#include "viewer/simplefrm/viewer_windows.h"
#include "viewer/speed_button.h"

namespace viewer_tests {
namespace {

// A WMS exception report of 4 MB in short lines, as a service in trouble may send.
QByteArray ExceptionOfShortLines() {
    QByteArray text;
    for (int i = 0; text.size() < 4 * 1024 * 1024; ++i) {
        text += "msWMSLoadGetMapParams(): linha " + QByteArray::number(i) + '\n';
    }
    return "<?xml version='1.0'?><ServiceExceptionReport version=\"1.1.1\"><ServiceException>" +
           text + "</ServiceException></ServiceExceptionReport>";
}

// The first message box a press brings up, as the user sees it, closed with Enter.
struct ShownBox {
    qint64 afterPress = -1;  // milliseconds from the press to the box on screen
    QString text;
    int lines = 0;  // as its label lays them out
    int height = 0;
    int screenHeight = 0;
};

// Puts the real message boxes in place of the test's scripted ones while it lives.
class RealMessageBoxes final {
  public:
    RealMessageBoxes() : scripted_(platform::InstallMessageService(nullptr)) {}
    ~RealMessageBoxes() { platform::InstallMessageService(scripted_); }
    RealMessageBoxes(const RealMessageBoxes&) = delete;
    RealMessageBoxes& operator=(const RealMessageBoxes&) = delete;

  private:
    platform::MessageService* scripted_;
};

// What a watch for the message box has seen. The watch looks until it is told to stop, past the
// progress window that a slow download brings up first, and closes every box it finds.
struct BoxWatch {
    QElapsedTimer clock;
    QString picture;
    std::optional<ShownBox> shown;
    bool stopped = false;
};

void LookForTheBox(const std::shared_ptr<BoxWatch>& watch) {
    QTimer::singleShot(10, [watch] {
        if (watch->stopped) {
            return;
        }
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            LookForTheBox(watch);
            return;
        }
        if (watch->shown) {  // a later box (the release of the press redraws) is only closed
            QTest::keyClick(box->windowHandle(), Qt::Key_Return);
            LookForTheBox(watch);
            return;
        }
        ShownBox seen;
        seen.afterPress = watch->clock.elapsed();
        seen.text = box->text();
        const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (label != nullptr) {
            seen.lines = label->height() / label->fontMetrics().lineSpacing();
        }
        seen.height = box->frameGeometry().height();
        seen.screenHeight = box->screen()->availableGeometry().height();
        watch->shown = seen;
        box->grab().save(support::ArtifactsFolder() + u'/' + watch->picture);
        QTest::keyClick(box->windowHandle(), Qt::Key_Return);
        LookForTheBox(watch);
    });
}

// Presses `target`'s point in its window with the left button, and records the first message box
// that comes up.
std::optional<ShownBox> PressAndWatchTheBox(QWidget& target, QPoint at, const QString& picture) {
    const RealMessageBoxes real;
    const auto watch = std::make_shared<BoxWatch>();
    watch->picture = picture;
    LookForTheBox(watch);
    QWidget* window = target.window();
    watch->clock.start();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      target.mapTo(window, at));
    watch->stopped = true;
    return watch->shown;
}

void ExpectABoxThatFits(const std::optional<ShownBox>& box) {
    ASSERT_TRUE(box.has_value()) << "no message box came up";
    std::cout << "[ measure  ] box of " << box->lines << " lines, " << box->height
              << " pixels high, " << box->afterPress << " ms after the press\n";
    EXPECT_GT(box->lines, 0);
    EXPECT_LE(box->lines, 25) << box->text.left(300).toStdString();
    EXPECT_LE(box->height, box->screenHeight);
    EXPECT_LE(box->text.size(), 2100);
    EXPECT_LT(box->afterPress, 1000);
}

// ---- Legend -----------------------------------------------------------------------------------

class LegendOfAServiceInTrouble : public ::testing::Test {
  protected:
    LegendOfAServiceInTrouble() { windows_.Form18 = &pages_; }

    support::TestHome home_;
    platform::ScopedScriptedDialogs dialogs_;
    ViewerWindows windows_;
    TForm18 pages_;
    TForm24 form_{windows_.ForWmsWindow()};
    support::StandInServer server_;
};

TEST_F(LegendOfAServiceInTrouble, AnExceptionOfMegabytesGivesABoxThatFitsTheScreen) {
    server_.SetReply("/wms", ExceptionOfShortLines(), "application/vnd.ogc.se_xml");
    form_.Edit6->setText(server_.Url("/wms?"));
    form_.Edit7->setText("0*Países,paises");
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));

    const std::optional<ShownBox> box = PressAndWatchTheBox(
        *form_.SpeedButton11, form_.SpeedButton11->rect().center(), "legend_exception_box.png");
    ExpectABoxThatFits(box);
    EXPECT_TRUE(box->text.startsWith(QStringLiteral("127.0.0.1:%1: a resposta não é uma figura "
                                                    "(msWMSLoadGetMapParams(): linha 0 ")
                                         .arg(server_.Port())))
        << box->text.left(300).toStdString();
    EXPECT_FALSE(pages_.isVisible());
}

// ---- Identify on the WMS picture ---------------------------------------------------------------

class IdentifyOnAServiceInTrouble : public ConnectedViewerFixture {
  protected:
    void SetUp() override {
        MakeConnectedForm();
        form16_ = MakeWindow(windows_.Form16, F().Identify);
        form19_ = MakeWindow(windows_.Form19);
        form23_ = MakeWindow(windows_.Form23, F().RemoteContext(), F().RemoteSources(),
                             windows_.ForBuiltInSourcesWindow());
        form24_ = MakeWindow(windows_.Form24, F().RemoteContext(), F().RemoteSources(),
                             windows_.ForWmsWindow());
        form24_->RadioGroup2->SetItemIndex(0);
        form24_->Edit6->setText(server_.Url("/wms?"));
        form24_->Edit7->setText("0*Países,paises");
        ShowMainWindow();
        F().RemoteSource.WmsMode = 1;
        F().RemoteSource.LastWmsGetMap = {true, -60, -20, -40, 0, 200, 200, 100, 0};
        F().SpeedButton6->SetDown(true);
        dialogs_.messages.clear();
    }
    void TearDown() override {
        form24_.reset();
        form23_.reset();
        form19_.reset();
        form16_.reset();
    }

    // The identify press in the middle of the map, as the user makes it.
    std::optional<ShownBox> Press() {
        return PressAndWatchTheBox(*F().Map1, F().Map1->rect().center(),
                                   "identify_exception_box.png");
    }

    support::StandInServer server_;
    std::unique_ptr<TForm16> form16_;
    std::unique_ptr<TForm19> form19_;
    std::unique_ptr<TForm23> form23_;
    std::unique_ptr<TForm24> form24_;
};

TEST_F(IdentifyOnAServiceInTrouble, AnExceptionOfMegabytesGivesABoxThatFitsTheScreen) {
    server_.SetReply("/wms", ExceptionOfShortLines(), "application/vnd.ogc.se_xml");
    const std::optional<ShownBox> box = Press();
    ExpectABoxThatFits(box);
    EXPECT_TRUE(box->text.startsWith(remote::kFeatureInfoRefusedMessage +
                                     "msWMSLoadGetMapParams(): linha 0\n"))
        << box->text.left(300).toStdString();
    EXPECT_TRUE(box->text.endsWith("..."));
    EXPECT_FALSE(form16_->isVisible());
}

TEST_F(IdentifyOnAServiceInTrouble, SixteenMebibytesOfUnclosedMarkupAreJudgedWhileTheWindowRuns) {
    QByteArray answer;
    const qsizetype size = 16 * 1024 * 1024;
    answer.reserve(size);
    while (answer.size() < size) {
        answer += "<head ";
    }
    answer.truncate(size);
    server_.SetReply("/wms", answer, "text/html");
    // The web engine starts once per run, whatever the answer: started before the press, so
    // that the wait below is the answer's alone.
    ASSERT_NE(form16_->WebBrowser1->View(), nullptr);

    // The window thread's turns, through the whole press.
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    qint64 longestGap = 0;
    QTimer ticker;
    ticker.setInterval(20);
    QObject::connect(&ticker, &QTimer::timeout,
                     [&] { longestGap = std::max(longestGap, sinceTick.restart()); });
    clock.start();
    sinceTick.start();
    ticker.start();
    QTest::mouseClick(F().windowHandle(), Qt::LeftButton, Qt::NoModifier,
                      F().Map1->mapTo(&F(), F().Map1->rect().center()));
    ticker.stop();
    const qint64 elapsed = clock.elapsed();
    std::cout << "[ measure  ] press answered in " << elapsed << " ms, the window's longest wait "
              << longestGap << " ms\n";

    // Text of no markup that ever closes: shown as the service sent it. (The release of the
    // press asks for the WMS picture again, which has its own say.)
    for (const QString& message : Messages()) {
        EXPECT_FALSE(message == remote::kNothingFoundMessage ||
                     message.startsWith(remote::kFeatureInfoRefusedMessage) ||
                     message.startsWith(remote::kFeatureInfoFailedMessage))
            << message.toStdString();
    }
    EXPECT_TRUE(form16_->isVisible());
    ASSERT_EQ(server_.RequestLines().filter("GetFeatureInfo").size(), 1);
    EXPECT_LT(longestGap, 1000);
    // Download and judgement together; the judgement alone once took hours.
    EXPECT_LT(elapsed, 10000);
}

}  // namespace
}  // namespace viewer_tests
