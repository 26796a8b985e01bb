// The WMS window's index map on the real main window against the map generator's stand-in: the
// maps take the index box (widened by the themes), the index picture is blended with the map, a
// failure leaves no mode behind, and a press on the index adds the sheet's WMS services. Also
// the picture button and "Vetor".

#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>

#include "browser_standin.h"
#include "connected_viewer_fixture.h"
#include "identify_windows.h"
#include "make_window.h"
#include "mapcontrol/map.h"
#include "platform/download.h"
#include "platform/numbers.h"
#include "platform/program_folder.h"
#include "platform/settings.h"
#include "platform/text_file.h"
#include "remote_pictures.h"
#include "support/map_generator_standin.h"
#include "support/test_data.h"
#include "viewer/dialogs/coordinate_zoom_window.h"
#include "viewer/picture_box.h"
#include "viewer/radio_group.h"
#include "viewer/remote/alpha_blend.h"
#include "viewer/remote/builtin_sources_window.h"
#include "viewer/remote/connected_sources.h"
#include "viewer/remote/remote_identify_requests.h"
#include "viewer/remote/source_requests.h"
#include "viewer/remote/wms_window.h"
#include "viewer/speed_button.h"
#include "viewer/up_down.h"

namespace viewer_tests {
namespace {

const QString kNoConnection = "Não foi realizada conexão, verifique a Internet";

class WmsIndexMap : public ConnectedViewerFixture {
  protected:
    void SetUp() override {
        MakeConnectedForm();
        form14_ = MakeWindow(windows_.Form14, F().Navigation, F().Modes, F().RemoteSource,
                             *F().Map1, F(), F(), F());
        form23_ = MakeWindow(windows_.Form23, F().RemoteContext(), F().RemoteSources(),
                             windows_.ForBuiltInSourcesWindow());
        form24_ = MakeWindow(windows_.Form24, F().RemoteContext(), F().RemoteSources(),
                             windows_.ForWmsWindow());
        // The map generator's fixtures and the host setting are installed after the main window is
        // shown. The messages are cleared last, so each test sees only messages raised by its own
        // clicks.
        ShowMainWindow();
        support::AddMapGeneratorFixtures(server_);
        platform::SetSetting("Hosts/MapServerHost", server_.BaseUrl());
        dialogs_.messages.clear();
    }
    // The windows are destroyed in the reverse of the order SetUp made them, before the fixture's
    // own members go.
    void TearDown() override {
        form24_.reset();
        form23_.reset();
        form14_.reset();
    }

    TForm24& W() { return *form24_; }

    // This needs at least four texts, which go to Edit2 through Edit5 in that order. The widening
    // test reads the same order back as top, bottom, right and left.
    void SetBoxEdits(const QStringList& texts) {
        W().Edit2->setText(texts[0]);
        W().Edit3->setText(texts[1]);
        W().Edit4->setText(texts[2]);
        W().Edit5->setText(texts[3]);
    }
    QStringList BoxEdits() {
        return {W().Edit2->text(), W().Edit3->text(), W().Edit4->text(), W().Edit5->text()};
    }
    // A theme whose map reaches west of and above the index box.
    void AddWideTheme() {
        // The polygon spans longitude -85 to -60 and latitude -20 to 12.
        identify_tests::WriteShapefile(
            home_.DriveC() + "/dados/largo.shp", wkbPolygon, {"NOME"},
            {{"POLYGON((-85 -20,-60 -20,-60 12,-85 12,-85 -20))", {"oeste"}}});
        // SpeedButton3Click's open dialog takes its answer from this queue. The path names the
        // file just written, as the program sees drive C.
        dialogs_.openFileNames.push_back("C:\\dados\\largo.shp");
        F().SpeedButton3Click();
        // Exactly one entry in the theme list shows that the add succeeded.
        ASSERT_EQ(F().CheckListBox1->count(), 1);
    }
    // Each edge is checked on its own with EXPECT_DOUBLE_EQ, and `what` tells which map failed.
    static void ExpectBox(const mapcontrol::Rectangle& actual, const mapcontrol::Rectangle& want,
                          const char* what) {
        EXPECT_DOUBLE_EQ(actual.left, want.left) << what;
        EXPECT_DOUBLE_EQ(actual.right, want.right) << what;
        EXPECT_DOUBLE_EQ(actual.top, want.top) << what;
        EXPECT_DOUBLE_EQ(actual.bottom, want.bottom) << what;
    }

    support::StandInServer server_;
    std::unique_ptr<TForm14> form14_;
    std::unique_ptr<TForm23> form23_;
    std::unique_ptr<TForm24> form24_;
};

TEST_F(WmsIndexMap, WithoutThemesTheMapsTakeTheIndexBoxAndTheEditsStay) {
    SetBoxEdits({"1", "2", "3", "4"});
    // The radio group is set to 1 so the test can see the click put it back to 0.
    W().RadioGroup1->SetItemIndex(1);
    W().SpeedButton16Click();

    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    EXPECT_EQ(BoxEdits(), QStringList({"1", "2", "3", "4"}));
    EXPECT_EQ(W().RadioGroup1->ItemIndex(), 0);
    ExpectBox(F().Map1->FullExtent(), remote::IndexBox(), "main map");
    ExpectBox(F().Map2->FullExtent(), remote::IndexBox(), "overview");
    const RemoteSourceState& r = F().RemoteSource;
    EXPECT_EQ(r.IndexMapShown, 1);
    EXPECT_EQ(r.IndexLookupMode, 1);
    EXPECT_EQ(r.WmsMode, 1);
    EXPECT_EQ(r.ResearchPointsMode, 1);
    EXPECT_EQ(r.PictureMode, 0);  // left as it was
    EXPECT_EQ(F().Navigation.MapLoaded, 1);

    // The index picture is asked for at Image1's current size, so the expected request is built
    // from that size rather than from fixed numbers.
    const QSize box = F().Image1->size();
    const QStringList lines = server_.RequestLines();
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], QStringLiteral("GET /cgi-bin/servkvd1.exe/acao2?&mapa=INDICE_Quintara"
                                       "&&&largura=%1&&altura=%2 HTTP/1.1")
                            .arg(box.width())
                            .arg(box.height()));
    // Without themes the index is shown alone.
    EXPECT_TRUE(F().Map1->isHidden());
    EXPECT_FALSE(F().Image1->isHidden());
    const QRgb centre = Colour(F().Image1->Picture(), 350, 280);
    EXPECT_NEAR(qRed(centre), support::kMapGeneratorMapColour.red(), 6);
    EXPECT_NEAR(qGreen(centre), support::kMapGeneratorMapColour.green(), 6);
    EXPECT_FALSE(W().up1->isEnabled());
    EXPECT_TRUE(form23_->up->isEnabled());
    EXPECT_TRUE(form23_->troca->isEnabled());
    EXPECT_FALSE(F().SpeedButton3->isEnabled());
    EXPECT_FALSE(F().SpeedButton7->isEnabled());
    EXPECT_TRUE(F().SpeedButton6->isEnabled());
    EXPECT_TRUE(F().SpeedButton10->isEnabled());
}

TEST_F(WmsIndexMap, WiderThemesWidenTheBoxAndShowThroughAtHalf) {
    AddWideTheme();
    const mapcontrol::Rectangle before = F().Map1->Extent();
    // This guard makes sure the theme really reaches past the index box's west edge; otherwise
    // nothing would be widened.
    ASSERT_LT(before.left, remote::IndexBox().left);
    W().SpeedButton16Click();

    // The expected widened box is computed from the theme's extent, and both maps and the edits
    // are compared with it.
    const mapcontrol::Rectangle wide = remote::IndexExtent(before);
    ExpectBox(F().Map1->FullExtent(), wide, "main map");
    ExpectBox(F().Map2->FullExtent(), wide, "overview");
    // The edits must hold the widened edges in top, bottom, right, left order, written by
    // platform::Str with the same arguments.
    EXPECT_EQ(BoxEdits(),
              QStringList({platform::Str(wide.top, 12, 6), platform::Str(wide.bottom, 12, 6),
                           platform::Str(wide.right, 12, 6), platform::Str(wide.left, 12, 6)}));
    EXPECT_DOUBLE_EQ(wide.right, remote::IndexBox().right);  // the index reaches further east
    EXPECT_TRUE(W().up1->isEnabled());
    // temp.bmp holds the index picture and temp1.bmp holds the drawn map. The shown pixel at 300,
    // 200 must equal the two blended with the factor for one half.
    const QImage remotePicture = ReadPicture("temp.bmp");
    const QImage mapPicture = ReadPicture("temp1.bmp");
    const QPoint p(300, 200);
    EXPECT_EQ(Colour(F().Image1->Picture(), p.x(), p.y()),
              BlendedPixel(Colour(remotePicture, p.x(), p.y()), Colour(mapPicture, p.x(), p.y()),
                           remote::BlendFactor(0.5L)));
    // The window is shown only so the saved screenshot includes it. The file is kept as an
    // artifact, not compared.
    W().show();
    F().grab().save(support::ArtifactsFolder() + "/wms_index_map.png");
}

TEST_F(WmsIndexMap, AFailedIndexMapLeavesNoModeBehind) {
    // The loop tries both failures: a 404 and an empty reply. The messages are cleared on each
    // pass so each failure counts only its own message.
    for (auto mode :
         {support::StandInServer::Mode::NotFound404, support::StandInServer::Mode::EmptyReply}) {
        dialogs_.messages.clear();
        server_.SetMode(mode);
        W().SpeedButton16Click();

        // The message names the host that failed; one that answered is not said to be out of
        // reach.
        ASSERT_EQ(Messages().size(), 1);
        const QString host = QStringLiteral("127.0.0.1:%1: ").arg(server_.Port());
        EXPECT_TRUE(Messages().first().startsWith(mode == support::StandInServer::Mode::NotFound404
                                                      ? host + "erro HTTP 404"
                                                      : kNoConnection + u'\n' + host))
            << Messages().first().toStdString();
        const RemoteSourceState& r = F().RemoteSource;
        // Every mode flag set by a successful index map, plus the pending WMS refresh, must be
        // back at 0.
        for (auto [name, flag] : {std::pair{"IndexMapShown", r.IndexMapShown},
                                  {"IndexLookupMode", r.IndexLookupMode},
                                  {"WmsMode", r.WmsMode},
                                  {"ResearchPointsMode", r.ResearchPointsMode},
                                  {"WmsRefreshPending", r.WmsRefreshPending}}) {
            EXPECT_EQ(flag, 0) << name;
        }
        EXPECT_FALSE(F().Map1->isHidden());
        EXPECT_TRUE(F().Image1->isHidden());
        // The built-in sources window is left with no item chosen.
        EXPECT_EQ(form23_->RadioGroup2->ItemIndex(), -1);
    }
}

// "Cancelar" during the download takes the failed connection's way back without a message.
TEST_F(WmsIndexMap, ACancelledIndexMapSaysNothingAndLeavesNoModeBehind) {
    // Every download reports a cancel, whatever its address and file. The default is restored
    // right after the click, so later downloads are not cancelled.
    platform::SetDownloadFunction(
        [](const QString&, const QString&) { return platform::kDownloadCancelled; });
    W().SpeedButton16Click();
    platform::SetDownloadFunction({});

    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    EXPECT_EQ(F().RemoteSource.IndexMapShown, 0);
    EXPECT_EQ(F().RemoteSource.IndexLookupMode, 0);
    EXPECT_EQ(F().RemoteSource.WmsMode, 0);
    EXPECT_FALSE(F().Map1->isHidden());
    // Window 23's a1 stays hidden after the cancel.
    EXPECT_TRUE(form23_->a1->isHidden());
}

// The index answers a press of any tool: the sheet's services join the WMS window's list.
TEST_F(WmsIndexMap, APressOnTheIndexAddsTheSheetsServices) {
    platform::WriteTextLines(platform::ProgramFile("listawms.txt"),
                             {"SB22,Folha Araguaia,http://a.test/wms?"});
    server_.SetReply("/cgi-bin/servkvd1.exe/obtem", "SB22\r\n");
    W().SpeedButton16Click();
    ASSERT_EQ(F().RemoteSource.IndexLookupMode, 1);
    // The identify tool is held down; the index lookup answers a press whatever tool is down.
    F().SpeedButton6->SetDown(true);
    // The last two arguments are the pixel 200, 150. The expected request below converts that same
    // pixel to map units.
    F().Image1->OnMouseDown(1, 0, 200, 150);

    EXPECT_EQ(W().ServiceAddresses(), QStringList{"http://a.test/wms?"});
    EXPECT_TRUE(W().isVisible());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    const mapcontrol::Point p = F().Map1->ToMapPoint(200, 150);
    // Spaces in the lookup request are written as %20, as they appear in the request line the
    // server received.
    EXPECT_EQ(server_.RequestLines().last(),
              "GET " + remote::IndexLookupRequest("", p.x, p.y).replace(' ', "%20") + " HTTP/1.1");
}

// "Desconecta" ends the index: later presses look nothing up.
TEST_F(WmsIndexMap, DesconectaEndsTheLookups) {
    W().SpeedButton16Click();
    ASSERT_EQ(F().RemoteSource.IndexLookupMode, 1);
    W().SpeedButton4Click();
    EXPECT_EQ(F().RemoteSource.IndexMapShown, 0);
    EXPECT_EQ(F().RemoteSource.IndexLookupMode, 0);
    // After Desconecta, a press on the main map must add no request to the server's count.
    const int before = static_cast<int>(server_.RequestLines().size());
    F().map1MouseDown(1, 0, 200, 150);
    EXPECT_EQ(server_.RequestLines().size(), before);
}

TEST_F(WmsIndexMap, PictureButtonOpensTheCoordinateWindowReadyToSave) {
    // The button is disabled first, so the test can see the picture button enable it again.
    form14_->SpeedButton2->setEnabled(false);
    W().SpeedButton10Click();
    EXPECT_TRUE(form14_->isVisible());
    EXPECT_TRUE(form14_->SpeedButton2->isEnabled());
}

TEST_F(WmsIndexMap, VetorOpensTheGeologyFeaturesInTheBrowser) {
    const QString recorded = InstallRecordingBrowser(home_.Path());
    // An empty path means the recording browser could not be installed, so the test stops here.
    ASSERT_FALSE(recorded.isEmpty());
    W().SpeedButton19Click();
    const std::optional<QString> argument = RecordedBrowserArgument(recorded);
    ASSERT_TRUE(argument.has_value());
    EXPECT_EQ(*argument, remote::WfsGetFeatureRequest(server_.BaseUrl(), F().Map1->Extent()));
}

}  // namespace
}  // namespace viewer_tests
