// "Exibe lista de layers do serviço " pressed as a user presses it: a layer whose name holds XML
// entities is listed and fetched by its real name from MapServer, and a service of 100,000 layers
// is listed without holding the window thread.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <iostream>

#include "connected_viewer_fixture.h"
#include "list_check_box.h"
#include "make_window.h"
#include "platform/download.h"
#include "support/mapserver_wms.h"
#include "support/standin_server.h"
#include "support/test_home.h"
#include "user_input.h"
#include "viewer/picture_box.h"
#include "viewer/remote/builtin_sources_window.h"
#include "viewer/remote/overlay_mode_window.h"
#include "viewer/remote/wms_capabilities.h"
#include "viewer/remote/wms_window.h"
#include "viewer/simplefrm/viewer_windows.h"
#include "viewer/speed_button.h"

namespace viewer_tests {
namespace {

// The longest time between two ticks of a 10 ms timer on the window thread since it started.
class Heartbeat {
  public:
    // Starts the clock before the 10 ms timer, so the first gap is measured from construction.
    // Ticks run only when the window thread's event loop handles timer events, so any stretch of
    // work that keeps the loop from running shows up as one long gap.
    Heartbeat() {
        clock_.start();
        QObject::connect(&timer_, &QTimer::timeout, [this] { Tick(); });
        timer_.start(10);
    }
    // Calls Tick once more so that a hold still running at this call is counted as well. For
    // example, a last tick at 30 ms and a call at 250 ms gives 220 ms.
    qint64 Longest() {
        Tick();  // the time since the last tick counts too
        return longest_;
    }

  private:
    // Keeps the largest gap between two consecutive ticks. last_ then moves on, so each gap is
    // measured from the tick before it.
    void Tick() {
        const qint64 now = clock_.elapsed();
        longest_ = std::max(longest_, now - last_);
        last_ = now;
    }

    QElapsedTimer clock_;
    QTimer timer_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

// Copies the text of every row in list order, for contains checks and for readable failure
// messages.
QStringList ListTexts(const QListWidget& list) {
    QStringList texts;
    for (int i = 0; i < list.count(); ++i) {
        texts << list.item(i)->text();
    }
    return texts;
}

// ---- MapServer: a layer named "paises & mares" ----------------------------------------------

class WmsLayerNamesOnMapServer : public ConnectedViewerFixture {
  protected:
    // Skips before anything is built when MapServer is absent. The extra layer's name holds "&",
    // which a capabilities document must write as an entity. The three windows are made after
    // MakeConnectedForm and before the main window is shown.
    void SetUp() override {
        if (!support::MapServerWms::Available()) {
            GTEST_SKIP() << "MapServer or the sample data is not installed";
        }
        wms_ = std::make_unique<support::MapServerWms>(
            std::vector<support::MapServerWms::ExtraLayer>{{"paises & mares", "Países & mares"}});
        MakeConnectedForm();
        form23_ = MakeWindow(windows_.Form23, F().RemoteContext(), F().RemoteSources(),
                             windows_.ForBuiltInSourcesWindow());
        form24_ = MakeWindow(windows_.Form24, F().RemoteContext(), F().RemoteSources(),
                             windows_.ForWmsWindow());
        form25_ = MakeWindow(windows_.Form25);
        ShowMainWindow();
    }
    // Releases the windows in the reverse order of their creation, before the fixture's own
    // members go.
    void TearDown() override {
        form25_.reset();
        form24_.reset();
        form23_.reset();
    }

    TForm24& W() { return *form24_; }

    std::unique_ptr<support::MapServerWms> wms_;
    std::unique_ptr<TForm23> form23_;
    std::unique_ptr<TForm24> form24_;
    std::unique_ptr<TForm25> form25_;
};

// Entries read "service*title,name". Putting the service address in ListBox1 and clicking
// SpeedButton2 lists its layers. Clicking SpeedButton1 then fetches the checked ones.
TEST_F(WmsLayerNamesOnMapServer, ALayerNamedWithAnAmpersandIsFetchedByItsRealName) {
    if (!OpenSampleProject()) {
        GTEST_SKIP() << "sample project missing";
    }
    W().ListBox1->addItem(wms_->WmsUrl());
    W().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&W()));
    support::Click(W().SpeedButton2);

    // The list is read right after the click, so the listing is complete by the time Click
    // returns.
    const QStringList entries = ListTexts(*W().CheckListBox1);
    // Service 0, then the title and the name, both with the entity turned back into a plain "&".
    ASSERT_TRUE(entries.contains("0*Países & mares,paises & mares"))
        << entries.join(" | ").toStdString();
    // No entry may keep the escaped form of the ampersand.
    EXPECT_TRUE(entries.filter("&amp;").isEmpty()) << entries.join(" | ").toStdString();
    EXPECT_TRUE(entries.contains("0*Países,paises"));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();

    // Checked with a click on its box, then shown.
    QListWidget& list = *W().CheckListBox1;
    // Taking [0] is sound because the assertion above proved the entry is present.
    QListWidgetItem* item = list.findItems("0*Países & mares,paises & mares", Qt::MatchExactly)[0];
    QCoreApplication::processEvents();
    ClickListCheckBox(&list, list.row(item));
    ASSERT_EQ(item->checkState(), Qt::Checked);
    // Cleared so that only messages raised by showing the layer are checked below.
    dialogs_.messages.clear();
    support::Click(W().SpeedButton1);

    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    const QStringList getMaps = wms_->Server().RequestLines().filter("request=GetMap");
    ASSERT_EQ(getMaps.size(), 1);
    // The name is sent percent-encoded ("%20" for the space, "%26" for the ampersand), between the
    // "&&" separators the viewer writes. A raw "&" would cut the layers parameter short.
    EXPECT_TRUE(getMaps[0].contains("&&layers=paises%20%26%20mares&&")) << getMaps[0].toStdString();
    // The picture reply is saved as temp.jpg in the program folder; its first two bytes are
    // compared with the expected pair.
    QFile reply(ProgramFolderFile("temp.jpg"));
    ASSERT_TRUE(reply.open(QIODevice::ReadOnly));
    EXPECT_TRUE(reply.read(2) == QByteArray("\xFF\xD8", 2)) << "MapServer drew the layer";
    // Showing a layer leaves the remote source's WmsMode at 1.
    EXPECT_EQ(F().RemoteSource.WmsMode, 1);
}

// MapServer's own capabilities, well-formed and one element per line: read as XML they list
// what the line scan lists, box included.
TEST(WmsCapabilitiesOfMapServer, ReadAsXmlTheyListWhatTheLineScanLists) {
    if (!support::MapServerWms::Available()) {
        GTEST_SKIP() << "MapServer or the sample data is not installed";
    }
    support::TestHome home;
    support::MapServerWms wms;
    // DownloadAll returns the replies in the order of its requests; front() is the single
    // capabilities reply.
    const platform::DownloadReply reply =
        platform::DownloadAll({remote::CapabilitiesRequest(wms.WmsUrl())},
                              platform::ReplyKind::Text)
            .front();
    ASSERT_TRUE(reply.Ok()) << reply.reason.toStdString();
    remote::WmsBox scanned;
    remote::WmsBox read;
    // The same body is read both ways with service number 1. Each reader fills its own box, so
    // comparing the sides checks each reader on its own.
    const remote::CapabilitiesScan byLines =
        remote::ScanCapabilities(remote::CapabilitiesLines(reply.body), 1, scanned);
    const remote::CapabilitiesScan byXml = remote::ReadCapabilities(reply.body, 1, read);
    // MapServer's sample data yields at least 16 entries, one of them with a comma in its title.
    EXPECT_GE(byLines.entries.size(), 16);
    EXPECT_TRUE(byLines.entries.contains("1*Cidades, capitais,cidades"));
    EXPECT_EQ(byXml.entries, byLines.entries);
    EXPECT_TRUE(read.widened);
    EXPECT_EQ(read.top, scanned.top);
    EXPECT_EQ(read.bottom, scanned.bottom);
    EXPECT_EQ(read.right, scanned.right);
    EXPECT_EQ(read.left, scanned.left);
}

// ---- A service of 100,000 layers ------------------------------------------------------------

class WmsLayerListOfAHugeService : public ViewerFixture {
  protected:
    static constexpr int kLayers = 100000;

    // Builds a well-formed 1.1.1 document with one outer group that has a title and a box but no
    // Name, so it gives no entry. Under it sit kLayers children named c0 to c99999, each title
    // holding "&amp;", so every one must be decoded.
    static QByteArray HugeCapabilities() {
        QByteArray reply =
            "<?xml version='1.0' encoding=\"UTF-8\" standalone=\"no\" ?>\n"
            "<WMT_MS_Capabilities version=\"1.1.1\">\n<Service>\n<Name>OGC:WMS</Name>\n"
            "<Title>Muitas camadas</Title>\n</Service>\n<Capability>\n<Layer>\n"
            "<Title>Todas</Title>\n"
            "<LatLonBoundingBox minx=\"-74\" miny=\"-34\" maxx=\"-34\" maxy=\"6\" />\n";
        for (int i = 0; i < kLayers; ++i) {
            reply += QStringLiteral(
                         "<Layer queryable=\"1\">\n<Name>c%1</Name>\n"
                         "<Title>Camada &amp; %1</Title>\n</Layer>\n")
                         .arg(i)
                         .toUtf8();
        }
        reply += "</Layer>\n</Capability>\n</WMT_MS_Capabilities>\n";
        return reply;
    }

    // window_ is built from the base fixture's windows_, which is constructed before these
    // members.
    support::StandInServer server_;
    TForm24 window_{windows_.ForWmsWindow()};
};

TEST_F(WmsLayerListOfAHugeService, IsListedWithoutHoldingTheWindowThread) {
    // The address listed ends in "?", so the capabilities parameters are appended straight after
    // it.
    server_.SetReply("/wms", HugeCapabilities(), "application/vnd.ogc.wms_xml");
    window_.ListBox1->addItem(server_.Url("/wms?"));
    window_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window_));

    // Made after the window is exposed, so waiting for exposure does not count. Because the list
    // is full right after Click returns, the whole listing happens inside the click; the heartbeat
    // passes only if the window thread keeps running its timer during that work.
    Heartbeat heartbeat;
    support::Click(window_.SpeedButton2);
    const qint64 longest = heartbeat.Longest();

    EXPECT_TRUE(dialogs_.messages.empty()) << dialogs_.messages.front().toStdString();
    ASSERT_EQ(window_.CheckListBox1->count(), kLayers);
    // The first title comes out with its entity decoded.
    EXPECT_EQ(window_.CheckListBox1->item(0)->text(), "0*Camada & 0,c0");
    EXPECT_EQ(window_.CheckListBox1->item(kLayers - 1)->text(),
              QStringLiteral("0*Camada & %1,c%1").arg(kLayers - 1));
    // Newly listed rows start unchecked.
    EXPECT_EQ(window_.CheckListBox1->item(kLayers - 1)->checkState(), Qt::Unchecked);
    // Edit2 shows maxy 6 of the group's box, written with eight decimals.
    EXPECT_EQ(window_.Edit2->text(), "6.00000000");
    std::cout << "[ measure  ] longest hold of the window thread " << longest << " ms\n";
    // A hold of 200 ms or more on the window thread fails the test.
    EXPECT_LT(longest, 200);
}

}  // namespace
}  // namespace viewer_tests
