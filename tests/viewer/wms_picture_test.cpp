// The WMS picture on the real main window against MapServer on loopback: the scan, the checked
// layers shown and blended into the picture box, the services that fail named in one message,
// the overlay modes of two stacked services, the opacity control, "Desconecta" and the openers.

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <functional>
#include <stdexcept>

#include "connected_viewer_fixture.h"
#include "make_window.h"
#include "mapcontrol/map.h"
#include "platform/download.h"
#include "platform/numbers.h"
#include "platform/settings.h"
#include "platform/text_file.h"
#include "remote_pictures.h"
#include "support/mapserver_wms.h"
#include "support/progress_window.h"
#include "support/standin_server.h"
#include "support/test_data.h"
#include "support/user_input.h"
#include "viewer/main_menu.h"
#include "viewer/panel.h"
#include "viewer/picture_box.h"
#include "viewer/radio_group.h"
#include "viewer/remote/alpha_blend.h"
#include "viewer/remote/builtin_sources_window.h"
#include "viewer/remote/connected_sources.h"
#include "viewer/remote/overlay_mode_window.h"
#include "viewer/remote/search_window.h"
#include "viewer/remote/wms_box.h"
#include "viewer/remote/wms_picture.h"
#include "viewer/remote/wms_refresh.h"
#include "viewer/remote/wms_window.h"
#include "viewer/simplefrm/viewer_windows.h"
#include "viewer/speed_button.h"
#include "viewer/up_down.h"

namespace viewer_tests {
namespace {

// This is the message expected when no picture request goes out at all, for example when no layer
// is checked or the download raises.
const QString kNoConnection = "Não foi realizada conexão, verifique a Internet";

// A loopback port whose connections the kernel accepts and nobody ever answers.
class SilentListener final {
  public:
    // Binding to port 0 on loopback lets the kernel pick a free port, and getsockname reads back
    // which one it chose. listen() with a backlog of 8 lets clients finish connecting with nothing
    // ever read. If any step fails, port_ stays 0 and Listening() reports false.
    SilentListener() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&address), length) == 0 &&
            ::listen(fd_, 8) == 0 &&
            ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
            port_ = ntohs(address.sin_port);
        }
    }
    // The descriptor is closed only if socket() succeeded. Closing it drops the pending
    // connections, which ends any test client still waiting on them.
    ~SilentListener() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    // Copying is removed so that exactly one object owns and closes the descriptor.
    SilentListener(const SilentListener&) = delete;
    SilentListener& operator=(const SilentListener&) = delete;

    QString Url(const QString& target) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(target);
    }
    bool Listening() const { return port_ != 0; }

  private:
    int fd_ = -1;
    quint16 port_ = 0;
};

// Fixture that runs the main window against a loopback MapServer, together with the built-in
// sources window (Form23), the WMS window (Form24) and the overlay-mode window (Form25).
class WmsPictureOnMapServer : public ConnectedViewerFixture {
  protected:
    // GTEST_SKIP inside SetUp ends SetUp early and skips the test body, so no window is built when
    // MapServer is absent.
    void SetUp() override {
        if (!support::MapServerWms::Available()) {
            GTEST_SKIP() << "MapServer or the sample data is not installed";
        }
        wms_ = std::make_unique<support::MapServerWms>();
        MakeConnectedForm();
        form23_ = MakeWindow(windows_.Form23, F().RemoteContext(), F().RemoteSources(),
                             windows_.ForBuiltInSourcesWindow());
        form24_ = MakeWindow(windows_.Form24, F().RemoteContext(), F().RemoteSources(),
                             windows_.ForWmsWindow());
        form25_ = MakeWindow(windows_.Form25);
        ShowMainWindow();
        // Messages raised while the windows were being built are dropped, so each test sees only
        // what its own steps raise.
        dialogs_.messages.clear();
    }
    // The three windows are destroyed in the reverse of the order they were made in.
    void TearDown() override {
        form25_.reset();
        form24_.reset();
        form23_.reset();
    }

    TForm24& W() { return *form24_; }

    // The WMS box as typed: Top, Bottom, Right, Left.
    void TypeBox(const char* top, const char* bottom, const char* right, const char* left) {
        W().Edit2->setText(top);
        W().Edit3->setText(bottom);
        W().Edit4->setText(right);
        W().Edit5->setText(left);
    }
    QStringList GetMapLines() const {
        return wms_->Server().RequestLines().filter("request=GetMap");
    }
    // Copies the box the main form recorded for its last GetMap into a Rectangle, so tests can
    // compare widths and centres.
    mapcontrol::Rectangle LastGetMapBox() const {
        const WmsGetMapRecord& r = form_->RemoteSource.LastWmsGetMap;
        mapcontrol::Rectangle box;
        box.left = r.Left;
        box.right = r.Right;
        box.top = r.Top;
        box.bottom = r.Bottom;
        return box;
    }
    // All three must hold at once: picture mode 1, the picture box visible and the live map
    // hidden.
    bool PictureShown() {
        return F().RemoteSource.PictureMode == 1 && !F().Image1->isHidden() && F().Map1->isHidden();
    }

    std::unique_ptr<support::MapServerWms> wms_;
    std::unique_ptr<TForm23> form23_;
    std::unique_ptr<TForm24> form24_;
    std::unique_ptr<TForm25> form25_;
};

TEST_F(WmsPictureOnMapServer, ScannedLayerCheckedAndShownIsBlendedWithTheMap) {
    if (!OpenSampleProject()) {
        GTEST_SKIP() << "sample project missing";
    }
    W().ListBox1->addItem(wms_->WmsUrl());
    // The scan fills CheckListBox1 so that the countries layer can be found by its exact entry
    // text.
    W().SpeedButton2Click();
    int countries = -1;
    for (int i = 0; i < W().CheckListBox1->count(); ++i) {
        if (W().CheckListBox1->item(i)->text() == "0*Países,paises") {
            countries = i;
        }
    }
    ASSERT_GE(countries, 0);
    // A title holding a "," is listed as it stands.
    EXPECT_FALSE(
        W().CheckListBox1->findItems("0*Cidades, capitais,cidades", Qt::MatchExactly).isEmpty());
    W().CheckListBox1->item(countries)->setCheckState(Qt::Checked);
    dialogs_.messages.clear();

    // SpeedButton1 sends the GetMap requests for the checked layers and shows the blended picture.
    W().SpeedButton1Click();

    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    EXPECT_EQ(F().RemoteSource.WmsMode, 1);
    EXPECT_TRUE(PictureShown());
    // The services' box widened to hold the map, written back with 6 decimals in 12 characters.
    for (const QLineEdit* edit : {W().Edit2, W().Edit3, W().Edit4, W().Edit5}) {
        // Twelve characters with the point at index 5 leave six decimals after it. "  -10.000000"
        // is an example.
        EXPECT_EQ(edit->text().size(), 12) << edit->text().toStdString();
        EXPECT_EQ(edit->text().indexOf('.'), 12 - 7) << edit->text().toStdString();
    }
    EXPECT_FALSE(F().SpeedButton5->isEnabled()) << "pan is off over a WMS picture";
    EXPECT_TRUE(W().up1->isEnabled());

    // One GetMap, exactly as built for the box and the size it remembers.
    const WmsGetMapRecord& sent = F().RemoteSource.LastWmsGetMap;
    ASSERT_TRUE(sent.Sent);
    const QSize box = F().Image1->size();
    // The expected width, height and origin come from the same sizing function the program uses,
    // applied to the recorded box and the picture box's size.
    const remote::WmsRequestSize size = remote::RequestSizeFor(LastGetMapBox(), box);
    EXPECT_EQ(QSize(sent.Width, sent.Height), QSize(size.width, size.height));
    EXPECT_EQ(QPoint(sent.OriginX, sent.OriginY), size.Origin());
    ASSERT_EQ(GetMapLines().size(), 1);
    // The whole request line must match, path and query included, as GetMapRequest builds it for
    // the "paises" layer.
    EXPECT_EQ(
        GetMapLines().first().toStdString(),
        ("GET " +
         wms_->Target(remote::GetMapRequest(wms_->WmsUrl(), "paises", LastGetMapBox(), size)) +
         " HTTP/1.1")
            .toStdString());

    // The reply kept as "temp.jpg"; the remote half over the map half at 0.5 (themes loaded).
    QFile reply(ProgramFolderPath("temp.jpg"));
    ASSERT_TRUE(reply.open(QIODevice::ReadOnly));
    EXPECT_TRUE(reply.read(2) == QByteArray("\xFF\xD8", 2)) << "a JPEG picture";
    // temp.bmp holds the remote half and temp1.bmp holds the map half. The shown picture must be
    // their blend at factor 0.5 at each sampled point.
    const QImage remotePicture = ReadPicture("temp.bmp");
    const QImage mapPicture = ReadPicture("temp1.bmp");
    ASSERT_EQ(remotePicture.size(), box);
    const QPoint points[] = {QPoint(box.width() / 2, box.height() / 2), QPoint(5, 5),
                             QPoint(box.width() / 3, box.height() * 2 / 3)};
    for (QPoint p : points) {
        EXPECT_EQ(Colour(F().Image1->Picture(), p.x(), p.y()),
                  BlendedPixel(Colour(remotePicture, p.x(), p.y()),
                               Colour(mapPicture, p.x(), p.y()), remote::BlendFactor(0.5L)));
    }
    int coloured = 0;
    // Every seventh pixel of the middle row is sampled, and a sand-coloured pixel counts as one
    // hit.
    for (int x = 0; x < box.width(); x += 7) {
        const QRgb c = Colour(remotePicture, x, box.height() / 2);
        coloured += qRed(c) > 200 && qBlue(c) < 190 ? 1 : 0;  // the countries' sand colour
    }
    EXPECT_GT(coloured, 5) << "the countries are in the remote picture";

    // These grabs are saved only for inspection and nothing is asserted on them.
    W().show();
    QCoreApplication::processEvents();
    F().grab().save(support::ArtifactsFolder() + "/wms_picture_main.png");
    W().grab().save(support::ArtifactsFolder() + "/wms_window.png");
    remotePicture.save(support::ArtifactsFolder() + "/wms_picture_remote_half.png");
    mapPicture.save(support::ArtifactsFolder() + "/wms_picture_map_half.png");

    // The opacity control re-blends the same halves at the position it leaves: the map is the
    // foreground.
    const QPoint p = points[2];
    // After two clicks on the up control, the point is expected to be re-blended with the map
    // picture as the foreground.
    ExpectReblendedOnTwoClicksUp(*W().up1, *F().Image1, mapPicture, remotePicture, p);
}

// "Atual": the view as it is, widened by the zoom out; the box edits stay as typed. Zoom in then
// fetches again for the smaller view.
TEST_F(WmsPictureOnMapServer, AtualFetchesTheViewAndZoomInFetchesAgain) {
    if (!OpenSampleProject()) {
        GTEST_SKIP() << "sample project missing";
    }
    W().ListBox1->addItem(wms_->WmsUrl());
    W().AddLayerEntry("0*Países,paises", true);
    TypeBox("1", "0", "1", "0");
    // Index 1 selects "Atual", so the GetMap box comes from the map view and not from the typed
    // "1,0,1,0".
    W().RadioGroup1->SetItemIndex(1);
    const mapcontrol::Rectangle view = F().Map1->Extent();

    W().SpeedButton1Click();

    ASSERT_TRUE(PictureShown()) << Messages().join("|").toStdString();
    EXPECT_EQ(W().Edit2->text(), QString("1"));
    EXPECT_EQ(W().Edit5->text(), QString("0"));
    const mapcontrol::Rectangle first = LastGetMapBox();
    // A width more than 1.3 times the view's shows the zoom out. The centre must stay within 1 %
    // of the view's centre.
    EXPECT_GT(first.Width(), view.Width() * 1.3) << "widened by the zoom out";
    EXPECT_NEAR(first.Center().x, view.Center().x, view.Width() / 100);
    EXPECT_NEAR(first.Center().y, view.Center().y, view.Height() / 100);

    F().SpeedButton2Click();  // zoom in

    ASSERT_EQ(GetMapLines().size(), 2);
    // Each zoom in asks for 0.8 of the previous width, within 1 %.
    EXPECT_NEAR(LastGetMapBox().Width(), first.Width() * 0.8, first.Width() / 100);
    EXPECT_TRUE(PictureShown());
    EXPECT_TRUE(form23_->a1->isHidden()) << "the busy animation stopped and hidden";
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
}

// With the overview shown ("Visível"), the WMS box becomes the main map's whole area, while
// each zoom goes on from the picture on screen.
TEST_F(WmsPictureOnMapServer, OverviewShownMakesTheWmsBoxTheWholeAreaAndZoomsGoOn) {
    // No sample project is opened here, so the map's full area can only come from the typed WMS
    // box.
    W().ListBox1->addItem(wms_->WmsUrl());
    W().AddLayerEntry("0*Países,paises", true);
    TypeBox("10", "-60", "-30", "-80");
    // Index 0 of the main form's RadioGroup1 is "Visível", the overview shown.
    F().RadioGroup1->SetItemIndex(0);
    W().SpeedButton1Click();
    ASSERT_TRUE(PictureShown()) << Messages().join("|").toStdString();
    // The main map's full extent takes the typed box exactly: 10, -80, -60 and -30.
    EXPECT_EQ(F().Map1->FullExtent().top, 10);
    EXPECT_EQ(F().Map1->FullExtent().left, -80);
    EXPECT_EQ(F().Map1->FullExtent().bottom, -60);
    EXPECT_EQ(F().Map1->FullExtent().right, -30);
    EXPECT_TRUE(F().SpeedButton13->isEnabled()) << "distances on the picture";

    const mapcontrol::Rectangle first = LastGetMapBox();
    F().SpeedButton2Click();  // zoom in
    const mapcontrol::Rectangle second = LastGetMapBox();
    F().SpeedButton2Click();  // and again: it goes deeper, not back to the box
    const mapcontrol::Rectangle third = LastGetMapBox();
    EXPECT_NEAR(second.Width(), first.Width() * 0.8, first.Width() / 100);
    EXPECT_NEAR(third.Width(), second.Width() * 0.8, second.Width() / 100);
    // The last zoom's box also becomes the map's extent, within 1 %.
    EXPECT_NEAR(F().Map1->Extent().Width(), third.Width(), third.Width() / 100)
        << "the map keeps the extent of the picture shown";
}

// Both services sit on the same MapServer under different paths. The first is asked for a layer it
// lacks, and the second for its countries.
TEST_F(WmsPictureOnMapServer, BadLayerIsNamedWithTheServersTextAndTheOtherServiceStillShows) {
    const QString second = wms_->Server().Url("/segundo?");
    W().ListBox1->addItems({wms_->WmsUrl(), second});
    W().AddLayerEntry("0*Nada,nada", true);
    W().AddLayerEntry("1*Países,paises", true);
    TypeBox("10", "-60", "-30", "-80");

    W().SpeedButton1Click();

    // Only the first service fails. Its line in the single message carries MapServer's own error
    // text, which mentions LAYERS.
    ASSERT_EQ(Messages().size(), 1) << Messages().join("|").toStdString();
    const QString message = Messages().first();
    EXPECT_TRUE(message.contains(wms_->WmsUrl())) << message.toStdString();
    EXPECT_FALSE(message.contains(second)) << message.toStdString();
    EXPECT_TRUE(message.contains("LAYERS")) << "MapServer's own text: " << message.toStdString();
    EXPECT_TRUE(PictureShown());
    // Both services were asked for a picture, and the second one's countries fill the middle of
    // the remote picture.
    EXPECT_EQ(GetMapLines().size(), 2);
    const QImage remotePicture = ReadPicture("temp.bmp");
    const QPoint middle(remotePicture.width() / 2, remotePicture.height() / 2);
    EXPECT_NE(Colour(remotePicture, middle.x(), middle.y()), qRgb(255, 255, 255))
        << "South America from the second service";
}

// The only entry is unchecked, so no GetMap goes out and the live map returns with the built-in
// source choice reset to -1.
TEST_F(WmsPictureOnMapServer, WithoutCheckedLayersNothingIsSentAndTheLocalMapComesBack) {
    W().ListBox1->addItem(wms_->WmsUrl());
    W().AddLayerEntry("0*Países,paises", false);
    TypeBox("10", "-60", "-30", "-80");

    W().SpeedButton1Click();

    EXPECT_EQ(Messages(), QStringList{kNoConnection});
    EXPECT_TRUE(GetMapLines().isEmpty());
    EXPECT_FALSE(F().Map1->isHidden());
    EXPECT_TRUE(F().Image1->isHidden());
    EXPECT_FALSE(F().M2->isEnabled());
    EXPECT_EQ(F().RemoteSources().BuiltInSourceChoice(), -1);
}

// The WMS picture leaves the map-group panel's list of maps where it is, whether the picture
// came or not: nothing else would bring it back, and without it no map can be chosen.
TEST_F(WmsPictureOnMapServer, MapListOfTheMapGroupsStaysAfterAWmsPicture) {
    // Each round clears both lists, so only its own single entry, checked or not, is present.
    // SpeedButton4 ("Desconecta") must leave ComboBox3 visible too.
    for (bool checked : {true, false}) {
        SCOPED_TRACE(checked ? "a picture shown" : "no layer checked");
        W().ListBox1->clear();
        W().CheckListBox1->clear();
        W().ListBox1->addItem(wms_->WmsUrl());
        W().AddLayerEntry("0*Países,paises", checked);
        TypeBox("10", "-60", "-30", "-80");
        F().Panel3->show();
        ASSERT_FALSE(F().ComboBox3->isHidden());

        W().SpeedButton1Click();
        EXPECT_EQ(PictureShown(), checked);
        EXPECT_FALSE(F().ComboBox3->isHidden());
        W().SpeedButton4Click();
        EXPECT_FALSE(F().ComboBox3->isHidden());
    }
}

// A title with a "," ("Setores, Olinda") inside a group: the scan lists the group and the layer,
// and the checked layer is asked for by its own name and drawn.
TEST_F(WmsPictureOnMapServer, LayerWhoseTitleHoldsACommaIsAskedForByItsName) {
    W().ListBox1->addItem(wms_->WmsUrl());
    // The group and the layer inside it are each listed as an entry of their own.
    W().SpeedButton2Click();
    ASSERT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    const QList<QListWidgetItem*> sectors =
        W().CheckListBox1->findItems("0*Setores, Olinda,setores", Qt::MatchExactly);
    ASSERT_EQ(sectors.size(), 1) << "the layer inside the group";
    EXPECT_EQ(W().CheckListBox1->findItems("0*Região de Recife,recife", Qt::MatchExactly).size(), 1)
        << "the group itself";
    sectors.first()->setCheckState(Qt::Checked);
    TypeBox("-7.95", "-8.05", "-34.82", "-34.92");

    W().SpeedButton1Click();

    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    ASSERT_EQ(GetMapLines().size(), 1);
    // The request names the layer by its name "setores" and not by its title, which holds a comma.
    // The parameters are joined with "&&" as built.
    EXPECT_TRUE(GetMapLines().first().contains("&&layers=setores&&format="))
        << GetMapLines().first().toStdString();
    ASSERT_TRUE(PictureShown());
    const QImage remotePicture = ReadPicture("temp.bmp");
    int red = 0;
    // Every fifth pixel of the middle row is sampled, and a strongly red pixel counts as a
    // census-sector hit.
    for (int x = 0; x < remotePicture.width(); x += 5) {
        const QRgb c = Colour(remotePicture, x, remotePicture.height() / 2);
        red += qRed(c) > 150 && qGreen(c) < 110 && qBlue(c) < 110 ? 1 : 0;
    }
    EXPECT_GT(red, 5) << "the census sectors are in the picture";
}

// "Default" pressed twice over the sample themes asks for the same box both times, its latitudes
// on the earth, and the edits keep the box of the first press.
TEST_F(WmsPictureOnMapServer, DefaultPressedTwiceAsksForTheSameBoxInsideTheLatitudes) {
    if (!OpenSampleProject()) {
        GTEST_SKIP() << "sample project missing";
    }
    W().ListBox1->addItem(wms_->WmsUrl());
    W().AddLayerEntry("0*Países,paises", true);
    // The whole-earth box is typed so that the program must bring the latitudes inside ±90 itself.
    TypeBox("90", "-90", "180", "-180");

    W().SpeedButton1Click();
    const QStringList edits{W().Edit2->text(), W().Edit3->text(), W().Edit4->text(),
                            W().Edit5->text()};
    const mapcontrol::Rectangle first = LastGetMapBox();
    W().SpeedButton1Click();
    const mapcontrol::Rectangle second = LastGetMapBox();

    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    ASSERT_EQ(GetMapLines().size(), 2);
    // Takes the bbox part of a request line, from "&&bbox=" up to "&&width=".
    const auto bbox = [](const QString& line) {
        const qsizetype at = line.indexOf("&&bbox=");
        return line.mid(at, line.indexOf("&&width=") - at);
    };
    EXPECT_EQ(bbox(GetMapLines()[0]), bbox(GetMapLines()[1]));
    EXPECT_EQ(
        QStringList({W().Edit2->text(), W().Edit3->text(), W().Edit4->text(), W().Edit5->text()}),
        edits);
    // Both recorded boxes, and the edits written after the first press, keep their latitudes
    // within -90 to 90.
    for (const mapcontrol::Rectangle& box : {first, second}) {
        EXPECT_LE(box.top, 90.0);
        EXPECT_GE(box.bottom, -90.0);
    }
    EXPECT_LE(platform::ParseNumber(W().Edit2->text()), 90.0);
    EXPECT_GE(platform::ParseNumber(W().Edit3->text()), -90.0);
    EXPECT_TRUE(PictureShown());
}

// Four services: one good, one answering garbage, one refusing connections and one silent. The
// good one's layers are listed and its picture shown; one message names the other three, each
// with its reason, at the scan and again at the picture.
TEST_F(WmsPictureOnMapServer, OneMessageNamesEveryFailedServiceAndTheGoodOneStillShows) {
    // The listener is declared first so that it outlives the clicks that connect to it.
    SilentListener silent;
    ASSERT_TRUE(silent.Listening());
    support::StandInServer garbage;
    garbage.SetHandler([](const QByteArray&) {
        support::StandInServer::Reply reply;
        reply.body = "<html><body>\x01\x02 lixo sem sentido</body></html>";
        reply.contentType = "text/html";
        return reply;
    });
    // Only the silent service waits for these; every other one answers or refuses at once.
    platform::SetSetting("Download/StallTimeoutSeconds", 5);
    platform::SetSetting("Download/TotalTimeoutSeconds", 10);
    const QString good = wms_->WmsUrl();
    const QString bad = garbage.Url("/wms?");
    // ClosedPort gives a port that nobody listens on, so the connection is refused at once.
    const QString refused =
        QStringLiteral("http://127.0.0.1:%1/wms?").arg(support::StandInServer::ClosedPort());
    const QString quiet = silent.Url("/wms?");
    W().ListBox1->addItems({good, bad, refused, quiet});
    TypeBox("10", "-60", "-30", "-80");

    W().SpeedButton2Click();

    // One message naming the three that failed, each with its reason, and not the good one.
    const auto expectFailedNamed = [&](const QString& badReason) {
        ASSERT_EQ(Messages().size(), 1) << Messages().join("|").toStdString();
        const QString message = Messages().first();
        for (const QString& line :
             {bad + " - " + badReason, refused + " - conexão recusada", quiet + " - "}) {
            EXPECT_TRUE(message.contains(line)) << message.toStdString();
        }
        EXPECT_FALSE(message.contains(good + " ")) << message.toStdString();
    };
    // At the scan, the garbage service's reason is the capabilities decoder's text.
    expectFailedNamed("não é um documento de capacidades WMS");
    // Only the good service at index 0 gives layers, so every scanned entry starts with "0*".
    for (int i = 0; i < W().CheckListBox1->count(); ++i) {
        EXPECT_TRUE(W().CheckListBox1->item(i)->text().startsWith("0*"))
            << W().CheckListBox1->item(i)->text().toStdString();
    }
    const QList<QListWidgetItem*> countries =
        W().CheckListBox1->findItems("0*Países,paises", Qt::MatchExactly);
    ASSERT_EQ(countries.size(), 1);
    countries.first()->setCheckState(Qt::Checked);
    // The others get a checked layer too, as a macro file would give them.
    W().AddLayerEntry("1*Países,paises", true);
    W().AddLayerEntry("2*Países,paises", true);
    W().AddLayerEntry("3*Países,paises", true);
    dialogs_.messages.clear();

    // Only the good service is this MapServer, so exactly one GetMap reaches it.
    W().SpeedButton1Click();

    EXPECT_EQ(GetMapLines().size(), 1) << "the good service was asked for its picture";
    EXPECT_TRUE(PictureShown());
    expectFailedNamed("");  // the decoder's or the server's own text follows
}

// A download layer that raises instead of returning a failure: two messages in turn, and the
// live map back.
TEST_F(WmsPictureOnMapServer, DownloadThatRaisesIsAConnectionProblem) {
    W().ListBox1->addItem(wms_->WmsUrl());
    W().AddLayerEntry("0*Países,paises", true);
    TypeBox("10", "-60", "-30", "-80");
    platform::SetDownloadFunction(
        [](const QString&, const QString&) -> int { throw std::runtime_error("rede"); });
    W().SpeedButton1Click();
    platform::SetDownloadFunction({});
    // The connection problem comes first, then the no-connection message, in that order.
    EXPECT_EQ(Messages(), QStringList({"PROBLEMAS COM A CONEXÃO", kNoConnection}));
    EXPECT_FALSE(F().Map1->isHidden());
    EXPECT_TRUE(form23_->a1->isHidden()) << "the busy animation stopped and hidden";
}

TEST_F(WmsPictureOnMapServer, SilentServiceFailsWithinTheTimeOutsAndIsNamed) {
    // The silent service is silent by construction (it never accepts); the healthy MapServer
    // gets the normal limits, so only the silent one can run out of time.
    SilentListener silent;
    ASSERT_TRUE(silent.Listening());
    W().ListBox1->addItems({silent.Url("/wms?"), wms_->WmsUrl()});
    W().AddLayerEntry("0*Países,paises", true);
    W().AddLayerEntry("1*Países,paises", true);
    TypeBox("10", "-60", "-30", "-80");

    // The timer bounds the whole click, including the wait on the silent service.
    QElapsedTimer clock;
    clock.start();
    W().SpeedButton1Click();
    // Within the stall limit (30 s) and far below a wait without limits.
    EXPECT_LT(clock.elapsed(), 120000);

    // The message names the silent service. The answering MapServer is still fetched and shown.
    ASSERT_EQ(Messages().size(), 1) << Messages().join("|").toStdString();
    EXPECT_TRUE(Messages().first().contains(silent.Url("/wms?")));
    EXPECT_TRUE(PictureShown()) << "the answering service's picture is shown";
}

// "Cancelar" while the only service says nothing: the live map comes back as after a failure,
// without a message.
TEST_F(WmsPictureOnMapServer, CancelarWhileNothingAnsweredGoesBackWithoutAMessage) {
    SilentListener silent;
    ASSERT_TRUE(silent.Listening());
    W().ListBox1->addItem(silent.Url("/wms?"));
    W().AddLayerEntry("0*Países,paises", true);
    TypeBox("10", "-60", "-30", "-80");

    // CancelWhenShown presses "Cancelar" as soon as the progress window appears.
    support::CancelWhenShown cancel;
    W().SpeedButton1Click();

    // Cancelling yields the same state as a failure, live map back and animation stopped, but with
    // no message.
    EXPECT_TRUE(cancel.Pressed());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    EXPECT_FALSE(F().Map1->isHidden()) << "the live map is back";
    EXPECT_TRUE(form23_->a1->isHidden()) << "the busy animation stopped and hidden";
}

// A search plotted over a WMS picture: the checked layers are shown anew and the result's points
// are drawn over the new picture, not lost under it.
TEST_F(WmsPictureOnMapServer, ResearchPointsStayOverTheWmsPictureFetchedAfterTheSearch) {
    // Counts pure yellow pixels over the whole picture. The count is zero before the search, so
    // any yellow afterwards comes from the plotted points.
    const auto yellowPixels = [](const QImage& picture) {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                count += picture.pixel(x, y) == qRgb(255, 255, 0) ? 1 : 0;
            }
        }
        return count;
    };
    W().ListBox1->addItem(wms_->WmsUrl());
    W().AddLayerEntry("0*Países,paises", true);
    TypeBox("10", "-60", "-30", "-80");
    W().SpeedButton1Click();
    ASSERT_TRUE(PictureShown());
    ASSERT_EQ(yellowPixels(F().Image1->Picture()), 0);

    platform::SetSetting("Hosts/MapServerHost", wms_->BaseUrl());
    wms_->Server().SetReply("/pesquisa",
                            "<html>\r\n<head></head>\r\n<body>\r\n<p>arquivo=pesq9.txt\r\n"
                            "</body></html>\r\n",
                            "text/html");
    wms_->Server().SetReply("/cgi-bin/servkvd1.exe/acao7",
                            "ID,LAT,LON\r\nP1,-15.5,-47.5,a\r\nP2,-8.0,-35.0,b\r\n");
    // The search window is built over the main form's own navigation, remote source, map and
    // picture box, and is registered in windows_.
    TForm20 search(F().Navigation, F().RemoteSource, *F().Map1, *F().Image1, F().RemoteSources());
    windows_.Form20 = &search;
    // Waits up to 30 s for the search page to finish loading before plotting.
    QSignalSpy loaded(search.WebBrowser1, &WebBrowser::LoadFinished);
    search.OpenSearchPage(wms_->Server().Url("/pesquisa"));
    ASSERT_TRUE(loaded.wait(30000));
    const int getMapsBefore = GetMapLines().size();

    search.SpeedButton1Click();

    // Plotting the result must fetch the WMS picture again and draw the points over the new
    // picture.
    EXPECT_GT(GetMapLines().size(), getMapsBefore) << "the WMS picture was fetched anew";
    EXPECT_TRUE(PictureShown());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    EXPECT_GT(yellowPixels(F().Image1->Picture()), 2) << "both points are on the new picture";
}

// The five overlay modes on two stacked services: the first reply copied, the second combined
// with it, both as the services send them for the same request.
TEST_F(WmsPictureOnMapServer, OverlayModesOfTwoStackedServices) {
    // Two services on the same MapServer give two stacked replies for the same box.
    const QStringList services{wms_->WmsUrl(), wms_->Server().Url("/condados?")};
    W().ListBox1->addItems(services);
    W().AddLayerEntry("0*Países,paises", true);
    W().AddLayerEntry("1*Condados,nc", true);
    TypeBox("37", "33", "-75", "-85");
    W().SpeedButton1Click();
    ASSERT_TRUE(PictureShown()) << Messages().join("|").toStdString();

    const QSize box = F().Image1->size();
    // Planning the refresh again with the same services, entries, extent and box yields the
    // requests the program sent. Downloading them here gives the two halves to compare against.
    const remote::WmsRefreshPlan plan =
        remote::PlanWmsRefresh(services, W().LayerEntries(), F().Navigation.CurrentExtent, box);
    ASSERT_EQ(plan.requests.size(), 2u);
    QStringList urls;
    for (const remote::WmsRequest& r : plan.requests) {
        urls << r.url;
    }
    const std::vector<platform::DownloadReply> replies = platform::DownloadAll(urls);
    const QImage first = QImage::fromData(replies[0].body, "JPEG");
    const QImage second = QImage::fromData(replies[1].body, "JPEG");
    ASSERT_FALSE(first.isNull());
    ASSERT_FALSE(second.isNull());

    using Op = std::function<quint32(quint32, quint32)>;
    // Each mode pairs its item in Form25's RadioGroup1 with the bitwise operation expected on the
    // first reply's pixel (d) and the second's (s).
    const struct {
        int item;
        const char* caption;
        Op op;
    } modes[] = {
        {0, "Soma imagens com sobreposição RGB", [](quint32 d, quint32 s) { return d & s; }},
        {1, "Soma cores sem recortar", [](quint32 d, quint32 s) { return d ^ s; }},
        {2, "Soma imagens recortando - externo branco", [](quint32 d, quint32 s) { return d | s; }},
        {3, "Soma usando tecnica A", [](quint32 d, quint32 s) { return ~(d | s); }},
        {4, "Soma invertendo", [](quint32 d, quint32) { return ~d; }},
    };
    // The origin is where the reply sits inside the picture box, so a point of the box maps to "at
    // - origin" in the reply.
    const QPoint origin = plan.size.Origin();
    int compared = 0;
    for (const auto& mode : modes) {
        form25_->RadioGroup1->SetItemIndex(mode.item);
        F().RemoteSources().RefreshWmsPicture();
        const QImage composite = ReadPicture("temp.bmp");
        // Four points on the diagonal, at 1/5 to 4/5 of the box, are checked. Points outside the
        // reply are skipped.
        for (int i = 1; i <= 4; ++i) {
            const QPoint at(box.width() * i / 5, box.height() * i / 5);
            const QPoint in = at - origin;
            if (!first.rect().contains(in)) {
                continue;
            }
            ++compared;
            // The mask keeps only the RGB bytes, so the alpha byte plays no part in the
            // comparison.
            const quint32 expected = mode.op(first.pixel(in), second.pixel(in)) & 0xFFFFFFu;
            EXPECT_EQ(composite.pixel(at) & 0xFFFFFFu, expected)
                << mode.caption << " at " << at.x() << "," << at.y();
        }
    }
    // At least 10 of the 20 possible comparisons must have taken place.
    EXPECT_GE(compared, 10);
}

TEST_F(WmsPictureOnMapServer, GetMapGoesOutAsBuiltWithTheBlankAsPercentTwenty) {
    W().ListBox1->addItem(wms_->WmsUrl());
    W().AddLayerEntry("0*Países,paises", true);
    // WMS mode and the extent are set directly, so RefreshWmsPicture runs without the WMS window's
    // button.
    F().RemoteSource.WmsMode = 1;
    mapcontrol::Rectangle& extent = F().Navigation.CurrentExtent;
    extent.left = -73.839432;
    extent.bottom = -33.75;
    extent.right = -34.79;
    extent.top = 5.38289;
    const remote::WmsRequestSize size = remote::RequestSizeFor(extent, F().Image1->size());

    F().RemoteSources().RefreshWmsPicture();

    ASSERT_EQ(GetMapLines().size(), 1);
    // The bbox goes out as left, bottom, right, top with nine decimals each. The blank before the
    // positive top, 5.38289 written as "5.382890000", is sent as "%20".
    EXPECT_EQ(GetMapLines().first().toStdString(),
              QString("GET /wms?service=WMS&&version=1.1.1&&request=GetMap&&layers=paises&&"
                      "format=image/jpeg&&srs=EPSG:4326&&bbox=-73.839432000,-33.750000000,"
                      "-34.790000000,%205.382890000&&width=%1&&height=%2&&styles= HTTP/1.1")
                  .arg(size.width)
                  .arg(size.height)
                  .toStdString());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
}

TEST_F(WmsPictureOnMapServer, DesconectaDeletesOnlyAPlainSearchResultOfTheProgramFolder) {
    // Each fourth line starts with the same 11 characters followed by the name of the search
    // result. The file is made relative to the test home's drive C.
    struct Case {
        const char* name;
        QString fourthLine;  // of "parametro.txt"; empty: no page at all
        QString file;        // made before, relative to drive C
        bool fileIsFolder;
        bool deleted;
    } cases[] = {
        {"plain name", "12345678901pontos.txt", "Quintara/pontos.txt", false, true},
        {"name with a folder", "12345678901..\\fora.txt", "fora.txt", false, false},
        {"a folder", "12345678901pasta", "Quintara/pasta", true, false},
        {"no search page", "", "Quintara/pontos.txt", false, false},
    };
    W().ListBox1->addItem(wms_->WmsUrl());
    for (const Case& c : cases) {
        // In the folder case a directory of that name is made instead of a file.
        const QString file = home_.DriveC() + "/" + c.file;
        if (c.fileIsFolder) {
            QDir().mkpath(file);
        } else {
            home_.CreateFile(c.file, "x");
        }
        if (!c.fourthLine.isEmpty()) {
            // When fourthLine is empty no parametro.txt is written. The previous case's file is
            // already gone, as checked below, so this case has no search page.
            platform::WriteTextLines("C:\\Quintara\\parametro.txt", {"a", "b", "c", c.fourthLine});
        }
        // Every mode and view is switched on so that Desconecta has something of each kind to
        // undo.
        W().AddLayerEntry("0*Países,paises", true);
        W().Edit6->setText("x");
        W().Edit7->setText("y");
        F().RemoteSource.WmsMode = 1;
        F().RemoteSource.ResearchPointsMode = 1;
        F().RemoteSource.IndexLookupMode = 1;
        F().SpeedButton6->SetDown(true);
        F().Image1->show();
        F().Map1->hide();

        W().SpeedButton4Click();

        // Only the plain name inside the program folder is deleted. A name leading out with "..",
        // a folder, or the absence of a search page leaves the item in place.
        EXPECT_EQ(!QFileInfo::exists(file), c.deleted) << c.name;
        EXPECT_FALSE(QFile::exists(ProgramFolderPath("parametro.txt"))) << c.name;
        EXPECT_EQ(F().RemoteSource.WmsMode, 0) << c.name;
        EXPECT_EQ(F().RemoteSource.ResearchPointsMode, 0) << c.name;
        EXPECT_EQ(F().RemoteSource.IndexLookupMode, 0) << c.name;
        EXPECT_EQ(W().CheckListBox1->count(), 0) << c.name;
        EXPECT_TRUE(W().Edit6->text().isEmpty() && W().Edit7->text().isEmpty()) << c.name;
        // Desconecta clears the layers, the identify edits and the modes, but keeps the service
        // list.
        EXPECT_EQ(W().ListBox1->count(), 1) << "the services stay: " << c.name;
        EXPECT_FALSE(W().up1->isEnabled()) << c.name;
        EXPECT_FALSE(F().SpeedButton6->Down()) << c.name;
        EXPECT_FALSE(F().Map1->isHidden()) << c.name;
        EXPECT_TRUE(F().Image1->isHidden()) << c.name;
        // Both kinds are removed so that the next case, which may reuse the same path, starts from
        // nothing.
        QDir(file).removeRecursively();
        QFile::remove(file);
    }
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
}

TEST_F(WmsPictureOnMapServer, OpenersShowTheWindowAnsweringFromTheWmsLayer) {
    // The WMS window starts at item 1. Each opener must switch it to item 0.
    ASSERT_EQ(W().RadioGroup2->ItemIndex(), 1);
    F().CheckBox1->setChecked(true);
    F().MainMenu1->Items(11)->setEnabled(false);
    F().show();
    // BOTAO3 also unticks CheckBox1 and enables menu item 11, which the test disabled beforehand.
    support::Click(F().BOTAO3);
    EXPECT_FALSE(W().isHidden());
    EXPECT_EQ(W().RadioGroup2->ItemIndex(), 0);
    EXPECT_FALSE(F().CheckBox1->isChecked());
    EXPECT_TRUE(F().MainMenu1->Items(11)->isEnabled());

    W().hide();
    W().RadioGroup2->SetItemIndex(1);
    F().WMSservio1->trigger();
    EXPECT_FALSE(W().isHidden());
    EXPECT_EQ(W().RadioGroup2->ItemIndex(), 0);

    // SpeedButton7 opens the overlay-mode window, and that window's SpeedButton1 hides it again.
    support::Click(W().SpeedButton7);
    EXPECT_FALSE(form25_->isHidden());
    support::Click(form25_->SpeedButton1);
    EXPECT_TRUE(form25_->isHidden());

    // "XM" leaves through the WMS window's "Desconecta".
    W().AddLayerEntry("0*Países,paises", true);
    F().RemoteSource.WmsMode = 1;
    // SpeedButton37 clears the layer list and the WMS mode, as Desconecta does.
    F().SpeedButton37Click();
    EXPECT_EQ(W().CheckListBox1->count(), 0);
    EXPECT_EQ(F().RemoteSource.WmsMode, 0);
}

// A release on the live map asks for the WMS picture only in WMS mode.
class WmsMapRelease : public ViewerFixture {};

TEST_F(WmsMapRelease, ReleaseOnTheLiveMapRefetchesOnlyInWmsMode) {
    TForm1& f = MakeForm();
    f.resize(800, 600);
    f.show();
    QCoreApplication::processEvents();
    // For mode 0 no refresh is expected, and for mode 1 exactly one, so the mode itself is the
    // expected count.
    for (Flag wmsMode : {Flag{0}, Flag{1}}) {
        Remote().calls.clear();
        f.RemoteSource.WmsMode = wmsMode;
        QTest::mouseClick(f.Map1, Qt::LeftButton, {}, QPoint(50, 50));
        EXPECT_EQ(Remote().Count("RefreshWmsPicture"), wmsMode) << int(wmsMode);
    }
}

TEST(WmsBox, WidenedToHoldTheMapAndWrittenWithSixDecimals) {
    struct Case {
        const char* name;
        // The expected texts are right-aligned in 12 characters with six decimals.
        mapcontrol::Rectangle box, map;  // left, right, top, bottom
        const char *top, *bottom, *right, *left;
    } cases[] = {
        {"map inside",
         {-50, -40, -10, -20},
         {-48, -42, -12, -18},
         "  -10.000000",
         "  -20.000000",
         "  -40.000000",
         "  -50.000000"},
        {"map sticks out on every side",
         {-50, -40, -10, -20},
         {-55.5, -35.25, 5.125, -33},
         "    5.125000",
         "  -33.000000",
         "  -35.250000",
         "  -55.500000"},
        {"far away",
         {1, 2, 2, 1},
         {-170, -160, 80, 70},
         "   80.000000",
         "    1.000000",
         "    2.000000",
         " -170.000000"},
    };
    for (const Case& c : cases) {
        const remote::WmsBoxEdits texts =
            remote::WidenedBoxTexts(remote::WidenedToHold(c.box, c.map));
        EXPECT_EQ(texts.top, c.top) << c.name;
        EXPECT_EQ(texts.bottom, c.bottom) << c.name;
        EXPECT_EQ(texts.right, c.right) << c.name;
        EXPECT_EQ(texts.left, c.left) << c.name;
    }
    // Empty texts give no showable box, and neither does a top of 1 below a bottom of 2.
    EXPECT_FALSE(remote::IsShowableBox(remote::BoxFromTexts({"", "", "", ""})));
    EXPECT_FALSE(remote::IsShowableBox(remote::BoxFromTexts({"1", "2", "3", "4"})))
        << "top below bottom";
    EXPECT_TRUE(remote::IsShowableBox(remote::BoxFromTexts({"2", "1", "4", "3"})));
}

// "Default" keeps the box the edits hold until some reply brings a bounding box.
TEST(WmsScanBox, DefaultWithoutABoundingBoxKeepsThePreviousBox) {
    support::TestHome home;
    platform::ScopedScriptedDialogs dialogs;
    support::StandInServer server;
    // The capabilities hold a layer but no bounding box.
    server.SetReply("/sem",
                    "<WMT_MS_Capabilities>\n<Capability>\n<Layer>\n<Name>rios</Name>\n"
                    "<Title>Rios</Title>\n</Layer>\n</Capability>\n"
                    "</WMT_MS_Capabilities>\n");
    ViewerWindows windows;
    TForm24 form(windows.ForWmsWindow());
    mapcontrol::Rectangle extent;
    extent.left = -50;
    extent.right = -40;
    extent.top = -10;
    extent.bottom = -20;
    // The extent and the edits hold the same box, so a change to either would show up.
    form.UseCurrentExtent(&extent);
    form.Edit2->setText("-10.00000000");
    form.Edit3->setText("-20.00000000");
    form.Edit4->setText("-40.00000000");
    form.Edit5->setText("-50.00000000");
    form.ListBox1->addItem(server.Url("/sem?"));

    form.SpeedButton2Click();

    EXPECT_EQ(form.ServiceAddresses().size(), 1);
    ASSERT_EQ(form.LayerEntries().size(), 1u);
    // The entry is built as service index, "*", title, ",", name.
    EXPECT_EQ(form.LayerEntries()[0].entry, QString("0*Rios,rios"));
    // With no bounding box in the reply, the edits keep their text and the extent keeps its sides.
    EXPECT_EQ(form.Edit2->text(), QString("-10.00000000"));
    EXPECT_EQ(form.Edit5->text(), QString("-50.00000000"));
    EXPECT_EQ(extent.top, -10);
    EXPECT_EQ(extent.left, -50);
    EXPECT_TRUE(dialogs.messages.empty());
}

}  // namespace
}  // namespace viewer_tests

namespace viewer_tests {
namespace {

// Every button of the WMS window stays reachable on a 1024 x 768 screen, title bar included.
TEST(WmsWindowLayout, FitsA1024By768Screen) {
    support::TestHome home;
    ViewerWindows windows;
    TForm24 form(windows.ForWmsWindow());
    form.show();
    QCoreApplication::processEvents();
    // Thirty pixels are kept for the title bar, both for the smallest height the layout asks for
    // and for the height actually shown.
    EXPECT_LE(form.minimumSizeHint().height(), 768 - 30);
    EXPECT_LE(form.height(), 768 - 30);
    EXPECT_LE(form.width(), 1024);
    const QRect inside = form.rect();
    // Every visible child, mapped into the form's coordinates, must lie wholly inside the form's
    // rectangle.
    for (QWidget* w : form.findChildren<QWidget*>()) {
        if (w->isVisible()) {
            EXPECT_TRUE(inside.contains(QRect(w->mapTo(&form, QPoint(0, 0)), w->size())))
                << w->objectName().toStdString();
        }
    }
}

}  // namespace
}  // namespace viewer_tests
