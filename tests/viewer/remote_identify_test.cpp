// A press of the identify tool on a remote picture, on the real main window with its connected
// remote sources: the map generator's identify page, the bedrock geology's and the WMS layer's
// feature information open in the record-page window; a press on the index map adds the WMS
// services of the sheet to the WMS window. MapServer answers the WMS requests, the loopback
// stand-in the map generator's.

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QWebEnginePage>
#include <QWebEngineView>

#include "connected_viewer_fixture.h"
#include "identify_windows.h"
#include "make_window.h"
#include "mapcontrol/map.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/settings.h"
#include "platform/text_file.h"
#include "support/map_generator_standin.h"
#include "support/mapserver_wms.h"
#include "support/test_data.h"
#include "viewer/attribfrm/identify_window.h"
#include "viewer/picture_box.h"
#include "viewer/radio_group.h"
#include "viewer/remote/builtin_sources_window.h"
#include "viewer/remote/connected_sources.h"
#include "viewer/remote/feature_info_answer.h"
#include "viewer/remote/record_pages.h"
#include "viewer/remote/remote_identify.h"
#include "viewer/remote/remote_identify_requests.h"
#include "viewer/remote/source_legend_window.h"
#include "viewer/remote/wms_window.h"
#include "viewer/simplefrm/viewer_windows.h"

namespace viewer_tests {
namespace {

// The target exactly as server_ logs it: the blank before -5.5000 arrives as %20.
// IndexLookup::SetUp sets the press to -45.5, -5.5 to match.
const QString kLookupTarget =
    "/cgi-bin/servkvd1.exe/obtem?&&indice=S&&&mapa=INDICE_QUINTARA&&x=-45.5000&&y=%20-5.5000";

// Builds the connected main form and the windows an identify press can open, and registers them in
// windows_, where the code under test finds them. It also points both host settings at server_.
class RemoteIdentify : public ConnectedViewerFixture {
  protected:
    void SetUp() override {
        // The web engine's sandbox refuses to start as root, as on the CI machines.
        if (geteuid() == 0) {
            // Set before any web view is created, since the engine reads it at start-up. geteuid()
            // of 0 means the tests run as root.
            qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
        }
        MakeConnectedForm();
        // form2_ is built by hand and then stored in windows_.Form2, as MakeWindow does for the
        // rest. Form23 and Form24 get the remote context and sources, so their choices reach the
        // identify code.
        form2_ =
            std::make_unique<TForm2>(F().Identify, F(), F(), F(), windows_.ForIdentifyWindow());
        windows_.Form2 = form2_.get();
        form12_ = MakeWindow(windows_.Form12, F(), F());
        form15_ = MakeWindow(windows_.Form15, F().Identify);
        form16_ = MakeWindow(windows_.Form16, F().Identify);
        form19_ = MakeWindow(windows_.Form19);
        form23_ = MakeWindow(windows_.Form23, F().RemoteContext(), F().RemoteSources(),
                             windows_.ForBuiltInSourcesWindow());
        form24_ = MakeWindow(windows_.Form24, F().RemoteContext(), F().RemoteSources(),
                             windows_.ForWmsWindow());
        // A fixed window size and extent keep the pixel-to-coordinate relation the same from run
        // to run.
        F().resize(800, 600);
        F().Map1->SetExtent(Box(-60, -30, -20, 0));
        support::AddMapGeneratorFixtures(server_);
        platform::SetSetting("Hosts/MapServerHost", server_.BaseUrl());
        platform::SetSetting("Hosts/BedrockServerHost", server_.BaseUrl());
        // Set-up may have shown messages; clearing them means each test sees only its own.
        dialogs_.messages.clear();
    }
    void TearDown() override {
        // The windows are destroyed in the reverse order of their creation, ending with form2_.
        form24_.reset();
        form23_.reset();
        form19_.reset();
        form16_.reset();
        form15_.reset();
        form12_.reset();
        form2_.reset();
    }

    remote::RemoteIdentifyWindows IdentifyWindows() {
        // The record-page window, the legend window and the WMS window, in that order.
        return {windows_.Form16, windows_.Form19, windows_.Form24};
    }

    // A left press of the identify tool at a pixel of the map (or of the picture over it).
    void IdentifyPress(int x, int y) {
        // SpeedButton6 down selects the identify tool; map1MouseDown's first argument 1 is the
        // left button.
        F().SpeedButton6->SetDown(true);
        F().map1MouseDown(1, 0, x, y);
    }

    // The request lines that reached the stand-in for a path.
    QStringList RequestsFor(const QString& path) const {
        // filter matches substrings, so a path matches anywhere in the request line.
        return server_.RequestLines().filter(path);
    }

    // The text of the page the record-page window shows, once loaded.
    QString PageText(QSignalSpy& loaded) {
        // count() > 0 covers a page that finished loading before the wait began. Otherwise the
        // wait lasts up to 30 s.
        EXPECT_TRUE(loaded.count() > 0 || loaded.wait(30000));
        QString text;
        bool done = false;
        // toPlainText answers through a callback, so qWaitFor runs the event loop until done is
        // set, for up to 10 s.
        form16_->WebBrowser1->View()->page()->toPlainText([&](const QString& t) {
            text = t;
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, 10000));
        return text;
    }

    support::StandInServer server_;
    std::unique_ptr<TForm2> form2_;
    std::unique_ptr<TForm12> form12_;
    std::unique_ptr<TForm15> form15_;
    std::unique_ptr<TForm16> form16_;
    std::unique_ptr<TForm19> form19_;
    std::unique_ptr<TForm23> form23_;
    std::unique_ptr<TForm24> form24_;
};

// ---- Map generator --------------------------------------------------------------------------

TEST_F(RemoteIdentify, MapGroupPressOpensTheIdentifyPageAndTheLegend) {
    // Index 0 of Form23's RadioGroup2 picks the map generator. Group 3 with BR_GEO leads to
    // mapa=BR_GEO_lito in the request.
    form23_->RadioGroup2->SetItemIndex(0);
    F().RemoteSource.GroupMapName = "BR_GEO";
    F().RemoteSource.MapGroupNumber = "3";
    QSignalSpy loaded(form16_->WebBrowser1, &WebBrowser::LoadFinished);
    IdentifyPress(200, 150);

    ASSERT_TRUE(form16_->isVisible());
    EXPECT_TRUE(form19_->isVisible());
    EXPECT_EQ(PageText(loaded), "Unidade\n\nGranito Serra Azul");
    const QStringList lines = RequestsFor("/acao3");
    ASSERT_EQ(lines.size(), 1);
    // The expected coordinates come from the press's own map coordinates, formatted as
    // PressCoordinate does, with blanks as %20 as they arrive at server_.
    const QString x = remote::PressCoordinate(F().Navigation.ClickMapX).replace(' ', "%20");
    const QString y = remote::PressCoordinate(F().Navigation.ClickMapY).replace(' ', "%20");
    EXPECT_EQ(lines[0],
              "GET /cgi-bin/servkvd1.exe/acao3?caminho=/pls/publico/&&mapa=BR_GEO_lito"
              "&&x=" +
                  x + "&&y=" + y + " HTTP/1.1");
    EXPECT_FALSE(form2_->isVisible());  // the local themes were not asked
}

// IdentifyOnMapGroup is called directly, with the press coordinates set by hand. The expected
// address keeps BR_OUT unchanged and appends the research file, whose blank is encoded as %20.
TEST_F(RemoteIdentify, OtherMapsOpenThePageWithoutTheLegendWindow) {
    form23_->RadioGroup2->SetItemIndex(0);
    F().ComboBox2->setCurrentIndex(6);
    F().RadioGroup3->SetItemIndex(1);
    F().RemoteSource.GroupMapName = "BR_OUT";
    F().RemoteSource.ResearchFileName = "pesq 1.txt";
    F().Navigation.ClickMapX = -45.5;
    F().Navigation.ClickMapY = -5.5;
    remote::IdentifyOnMapGroup(F().RemoteContext(), IdentifyWindows());

    EXPECT_TRUE(form16_->isVisible());
    EXPECT_FALSE(form19_->isVisible());
    EXPECT_EQ(form16_->WebBrowser1->Url().toEncoded(),
              server_.BaseUrl().toUtf8() +
                  "/cgi-bin/servkvd1.exe/acao3?caminho=/pls/publico/&&mapa=BR_OUT&&x=-45.5000"
                  "&&y=%20-5.5000&&pesquisa=pesq%201.txt&&tipo=pesquisa");
}

// ---- Index lookup ---------------------------------------------------------------------------

class IndexLookup : public RemoteIdentify {
  protected:
    // The same press as kLookupTarget.
    void SetUp() override {
        RemoteIdentify::SetUp();
        F().Navigation.ClickMapX = -45.5;
        F().Navigation.ClickMapY = -5.5;
    }
    // Two SB22 lines with different addresses and one SC23 line, which lets tests tell a sheet's
    // own services apart.
    void WriteCatalogue() {
        platform::WriteTextLines(
            platform::ProgramFile("listawms.txt"),
            {"SB22,Folha Araguaia,http://a.test/wms?", "SC23,Folha Tocantins,http://c.test/wms?",
             "SB22,http://b.test/wms?"});
    }
    QStringList Listed() const { return form24_->ServiceAddresses(); }
};

// The second lookup adds nothing, because both addresses are already listed. The user's own entry
// stays first, and both lookups send the same request.
TEST_F(IndexLookup, TheSheetsServicesJoinTheListOnce) {
    WriteCatalogue();
    server_.SetReply("/cgi-bin/servkvd1.exe/obtem", "SB22\r\nFolha Araguaia\r\n");
    form24_->ListBox1->addItem("http://meu.test/wms?");
    remote::LookUpIndexSheetServices(F().RemoteContext(), IdentifyWindows());
    remote::LookUpIndexSheetServices(F().RemoteContext(), IdentifyWindows());

    EXPECT_EQ(Listed(),
              QStringList({"http://meu.test/wms?", "http://a.test/wms?", "http://b.test/wms?"}));
    EXPECT_TRUE(Messages().isEmpty());
    EXPECT_TRUE(form24_->isVisible());
    EXPECT_EQ(RequestsFor("/obtem"), QStringList(2, "GET " + kLookupTarget + " HTTP/1.1"));
    // The reply stays in the program's folder until the next lookup.
    EXPECT_EQ(platform::ReadTextLines(platform::ProgramFile(remote::kIndexLookupReplyFile)),
              QStringList({"SB22", "Folha Araguaia"}));
}

// Each row starts from a hidden Form24, no catalogue unless the row asks for one, and a stale
// reply file holding "SB22". With 404 the message names the host, port and status. Form24 still
// opens, and its list stays empty.
TEST_F(IndexLookup, WhatIsSaidWhenNoServiceIsFound) {
    struct Row {
        const char* name;
        bool catalogue;
        bool answered;
        QStringList messages;
    };
    const std::vector<Row> rows{
        {"unknownSheet", true, true, {"Serviço ainda não implementado"}},
        {"noCatalogue", false, true, {"Serviço ainda não implementado"}},
        {"noReplyIsNamed", true, false, {"failed"}},
    };
    for (const Row& row : rows) {
        dialogs_.messages.clear();
        form24_->hide();
        platform::DeleteFileIfExists(platform::ProgramFile("listawms.txt"));
        if (row.catalogue) {
            WriteCatalogue();
        }
        // A reply of an earlier lookup never answers for this one.
        platform::WriteTextLines(platform::ProgramFile(remote::kIndexLookupReplyFile), {"SB22"});
        support::StandInServer::Reply reply;
        reply.status = row.answered ? 200 : 404;
        reply.body = row.answered ? "SD24\r\n" : "nada";
        server_.SetReply("/cgi-bin/servkvd1.exe/obtem", reply);
        remote::LookUpIndexSheetServices(F().RemoteContext(), IdentifyWindows());

        const QStringList expected =
            row.answered ? row.messages
                         : QStringList{QStringLiteral("Não foi possível consultar os serviços da "
                                                      "folha:\n127.0.0.1:%1: erro HTTP 404")
                                           .arg(server_.Port())};
        EXPECT_EQ(Messages(), expected) << row.name;
        EXPECT_TRUE(Listed().isEmpty()) << row.name;
        EXPECT_TRUE(form24_->isVisible()) << row.name;
        // The reply file exists afterwards only when the server answered. A failed lookup leaves
        // no file, not even the stale one.
        EXPECT_EQ(platform::FileExists(platform::ProgramFile(remote::kIndexLookupReplyFile)),
                  row.answered)
            << row.name;
    }
}

// With the index map on, any button of any tool looks the sheet up, through the real press.
TEST_F(IndexLookup, EveryPressLooksUpTheSheet) {
    WriteCatalogue();
    server_.SetReply("/cgi-bin/servkvd1.exe/obtem", "SC23\r\n");
    F().RemoteSource.IndexLookupMode = 1;
    // Button 2 with no tool selected still makes the lookup, because IndexLookupMode is 1.
    F().map1MouseDown(2, 0, 10, 10);
    EXPECT_EQ(Listed(), QStringList({"http://c.test/wms?"}));
    EXPECT_EQ(RequestsFor("/obtem").size(), 1);
}

// ---- Bedrock geology ------------------------------------------------------------------------

TEST_F(RemoteIdentify, BedrockPressAsksAboutThePictureOnScreen) {
    server_.SetReply("/cgi-bin/ZAV_VKT_Bedrock_Geology/wms", "<html>Granito</html>", "text/html");
    // Index 2 picks the bedrock geology source.
    form23_->RadioGroup2->SetItemIndex(2);
    // Box takes its numbers in a different order from Bbox: this extent is sent as BBOX -50, -20,
    // -40, 5.38289.
    F().Navigation.CurrentExtent = Box(-50, -40, -20, 5.38289);
    QSignalSpy loaded(form16_->WebBrowser1, &WebBrowser::LoadFinished);
    IdentifyPress(120, 80);

    ASSERT_TRUE(form16_->isVisible());
    EXPECT_EQ(PageText(loaded), "Granito");
    const QStringList lines = RequestsFor("/ZAV_VKT_Bedrock_Geology/");
    ASSERT_EQ(lines.size(), 1);
    const QSize box = F().Image1->size();
    // WIDTH and HEIGHT are the picture box's size, and X and Y are the press pixel unchanged.
    EXPECT_TRUE(lines[0].contains(
        QStringLiteral("&BBOX=-50.000000000,-20.000000000,-40.000000000,%205.382890000"
                       "&WIDTH=%1&HEIGHT=%2&")
            .arg(box.width())
            .arg(box.height())))
        << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith("&X=120&Y=80 HTTP/1.1")) << lines[0].toStdString();
}

TEST_F(RemoteIdentify, BedrockWithoutItsHostSaysSo) {
    // Without the host setting, the press only shows kBedrockHostMissingMessage, and no page
    // opens.
    platform::RemoveSetting("Hosts/BedrockServerHost");
    form23_->RadioGroup2->SetItemIndex(2);
    IdentifyPress(120, 80);
    EXPECT_EQ(Messages(), QStringList{remote::kBedrockHostMissingMessage});
    EXPECT_FALSE(form16_->isVisible());
}

// ---- WMS layer ------------------------------------------------------------------------------

class WmsFeatureInfo : public RemoteIdentify {
  protected:
    void SetUp() override {
        RemoteIdentify::SetUp();
        // GTEST_SKIP in SetUp skips the test body when the service cannot run here.
        if (!support::MapServerWms::Available()) {
            GTEST_SKIP() << "MapServer or sample data missing";
        }
        wms_ = std::make_unique<support::MapServerWms>();
        form24_->RadioGroup2->SetItemIndex(0);
        form24_->Edit6->setText(wms_->WmsUrl());
        form24_->Edit7->setText("0*Países,paises");
        F().RemoteSource.WmsMode = 1;
        // The last picture: 200 x 200 pixels of South America, centred across the picture box.
        WmsGetMapRecord& last = F().RemoteSource.LastWmsGetMap;
        // {Sent, Left, Bottom, Right, Top, Width, Height, OriginX, OriginY}. A press at x 200
        // lands on picture column 200 - 100 = 100.
        last = {true, -60, -20, -40, 0, 200, 200, 100, 0};
    }
    // What reached the service (the browser may ask it for an icon as well).
    QStringList WmsRequests() const {
        QStringList lines;
        for (const QString& line : wms_->Server().RequestLines()) {
            // Requests for an icon are dropped, so counts cover only what the identify code sent.
            if (!line.contains("favicon")) {
                lines << line;
            }
        }
        return lines;
    }

    std::unique_ptr<support::MapServerWms> wms_;
};

TEST_F(WmsFeatureInfo, TheAnswerNamesTheCountryUnderThePress) {
    QSignalSpy loaded(form16_->WebBrowser1, &WebBrowser::LoadFinished);
    IdentifyPress(200, 100);  // the middle of the picture: Brazil

    ASSERT_TRUE(form16_->isVisible());
    EXPECT_TRUE(PageText(loaded).contains("Brazil"));
    ASSERT_EQ(WmsRequests().size(), 1);
    const QString line = WmsRequests()[0];
    EXPECT_TRUE(
        line.contains("&&LAYERS=paises&&SRS=EPSG:4326&&BBOX=-60.000000000,"
                      "-20.000000000,-40.000000000,%200.000000000&&WIDTH=200"
                      "&&HEIGHT=200&&"))
        << line.toStdString();
    EXPECT_TRUE(line.contains("&&QUERY_LAYERS=paises&&STYLES=default&X=100&Y=100 "))
        << line.toStdString();
    EXPECT_FALSE(form2_->isVisible());
}

// The whole way: the WMS window shows its first picture, and a press on Brazil in that picture is
// answered with Brazil.
TEST_F(WmsFeatureInfo, OnTheShownPictureTheAnswerNamesTheCountryUnderThePress) {
    // The window is shown and the maps drawn, and then mode and record are reset so that
    // SpeedButton1Click sends a real GetMap. Edit2 to Edit5 give the box's four edges: 0, -20, -40
    // and -60.
    F().show();
    WaitForMapsDrawn();
    F().RemoteSource.WmsMode = 0;
    F().RemoteSource.LastWmsGetMap = {};
    form24_->ListBox1->addItem(wms_->WmsUrl());
    form24_->AddLayerEntry("0*Países,paises", true);
    form24_->Edit2->setText("0");
    form24_->Edit3->setText("-20");
    form24_->Edit4->setText("-40");
    form24_->Edit5->setText("-60");
    form24_->SpeedButton1Click();
    ASSERT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    ASSERT_EQ(F().RemoteSource.WmsMode, 1);
    const WmsGetMapRecord r = F().RemoteSource.LastWmsGetMap;
    ASSERT_TRUE(r.Sent);

    // The pixel of the picture box over 50 W, 10 S.
    const int x = r.OriginX + qRound((-50 - r.Left) / (r.Right - r.Left) * r.Width);
    const int y = r.OriginY + qRound((r.Top + 10) / (r.Top - r.Bottom) * r.Height);
    QSignalSpy loaded(form16_->WebBrowser1, &WebBrowser::LoadFinished);
    IdentifyPress(x, y);

    ASSERT_TRUE(form16_->isVisible());
    const QString answer = PageText(loaded);
    EXPECT_TRUE(answer.contains("Brazil")) << answer.toStdString();
    // The record-page window is saved as an image to the artifacts folder.
    form16_->grab().save(support::ArtifactsFolder() + "/wms_feature_info.png");
    const QStringList info = WmsRequests().filter("GetFeatureInfo");
    ASSERT_EQ(info.size(), 1);
    EXPECT_TRUE(
        info[0].contains(QStringLiteral("&&WIDTH=%1&&HEIGHT=%2&&").arg(r.Width).arg(r.Height)))
        << info[0].toStdString();
    // The pixel sent is the press minus the picture's origin.
    EXPECT_TRUE(
        info[0].contains(QStringLiteral("&X=%1&Y=%2 ").arg(x - r.OriginX).arg(y - r.OriginY)))
        << info[0].toStdString();
}

// A press where the layer has nothing (the ocean) says so in Portuguese instead of a blank page.
TEST_F(WmsFeatureInfo, NothingAtThePressIsSaidAndNoPageOpens) {
    // 195 of 200 columns across 20 degrees is 19.5 east of -60, so -40.5. Row 5 of 200 across 20
    // degrees is 0.5 south of 0.
    IdentifyPress(100 + 195, 5);  // 40.5 W, 0.5 S: the Atlantic north of Brazil's coast
    ASSERT_EQ(WmsRequests().filter("GetFeatureInfo").size(), 1);
    EXPECT_EQ(Messages(), QStringList{remote::kNothingFoundMessage});
    EXPECT_FALSE(form16_->isVisible());
}

// A service that does not answer is named with the reason, never the web engine's error page.
TEST_F(WmsFeatureInfo, ADeadServiceIsNamedAndNoPageOpens) {
    // ClosedPort gives a port with nothing listening, so the connection is refused. The message
    // starts with kFeatureInfoFailedMessage and names the host and port.
    const quint16 port = support::StandInServer::ClosedPort();
    form24_->Edit6->setText(QStringLiteral("http://127.0.0.1:%1/wms?").arg(port));
    IdentifyPress(200, 100);
    ASSERT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages().first().startsWith(remote::kFeatureInfoFailedMessage));
    EXPECT_TRUE(
        Messages().first().contains(QStringLiteral("127.0.0.1:%1: conexão recusada").arg(port)))
        << Messages().first().toStdString();
    EXPECT_FALSE(form16_->isVisible());
}

// Tables without cells, markup comments, &nbsp; and even a title in the head count as nothing. Any
// visible body text, including plain text with no markup, counts as an answer.
TEST(FeatureInfoAnswer, EmptyWhenOnlyMarkupCommentsAndBlanksRemain) {
    struct Case {
        const char* answer;
        bool nothing;
    } cases[] = {
        {"", true},
        {"<html><body><table>\n</table></body></html>\n", true},
        {"<!-- MapServer Template -->\n<html><head><title>x</title></head><body>&nbsp;</body>"
         "</html>",
         true},
        {"<html><body><table><tr><td>Brazil</td></tr></table></body></html>", false},
        {"Serra Azul", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(remote::FeatureInfoHoldsNothing(c.answer), c.nothing) << c.answer;
    }
}

TEST_F(WmsFeatureInfo, WithoutAChosenLayerItSaysSoAndOpensNoPage) {
    // Without an address or a layer, the press stops at kWmsServiceMissingMessage before any
    // request goes out.
    form24_->Edit6->clear();
    form24_->Edit7->clear();
    IdentifyPress(200, 100);
    EXPECT_EQ(Messages(), QStringList{remote::kWmsServiceMissingMessage});
    EXPECT_FALSE(form16_->isVisible());
    EXPECT_TRUE(WmsRequests().isEmpty());
}

TEST_F(WmsFeatureInfo, NothingIsAskedWhileTheIndexMapIsThePicture) {
    // While the index map is the picture, a WMS press neither asks the service nor opens a page.
    F().RemoteSource.IndexMapShown = 1;
    IdentifyPress(200, 100);
    EXPECT_FALSE(form16_->isVisible());
    EXPECT_TRUE(WmsRequests().isEmpty());
}

// "Responde  a shape local selecionada": the local theme answers and no request goes out.
TEST_F(WmsFeatureInfo, TheLocalShapeAnswersWhenChosen) {
    // A 10 x 10 square from 0, 0 is loaded through SpeedButton3Click from the scripted open-file
    // dialog. Index 1 of Form24's RadioGroup2 makes the local theme answer.
    identify_tests::WriteShapefile(home_.DriveC() + "/dados/area.shp", wkbPolygon, {"NOME"},
                                   {{"POLYGON((0 0,10 0,10 10,0 10,0 0))", {"Serra Azul"}}});
    dialogs_.openFileNames.push_back("C:\\dados\\area.shp");
    F().SpeedButton3Click();
    ASSERT_EQ(F().CheckListBox1->count(), 1);
    form24_->RadioGroup2->SetItemIndex(1);
    F().RemoteSource.WmsMode = 1;
    const mapcontrol::Rectangle e = F().Map1->Extent();
    // The pixel over 5, 5, the square's middle, taken from Map1's extent and size. static_cast
    // truncates toward zero.
    const int x = static_cast<int>((5 - e.left) / (e.right - e.left) * F().Map1->width());
    const int y = static_cast<int>((e.top - 5) / (e.top - e.bottom) * F().Map1->height());
    IdentifyPress(x, y);

    EXPECT_TRUE(form2_->isVisible());
    EXPECT_FALSE(form16_->isVisible());
    EXPECT_TRUE(WmsRequests().isEmpty());
}

}  // namespace
}  // namespace viewer_tests
