// The remote pictures without any window: the WMS refresh against MapServer on loopback, the
// built-in sources' fetch, refetch and map group against the stand-in servers, and the research
// points, with the windows' choices and display, the main window's roles and the picture box
// replaced by small fakes around real maps.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>

#include <optional>
#include <vector>

#include "mapcontrol/map.h"
#include "platform/scripted_dialogs.h"
#include "platform/settings.h"
#include "remote_pictures.h"
#include "support/map_generator_standin.h"
#include "support/mapserver_wms.h"
#include "support/test_home.h"
#include "viewer/main_window_roles.h"
#include "viewer/picture_box.h"
#include "viewer/remote/compose_remote_picture.h"
#include "viewer/remote/remote_pictures.h"
#include "viewer/remote/working_pictures.h"
#include "viewer/state/identify.h"
#include "viewer/state/navigation.h"
#include "viewer/state/remote_source.h"

namespace viewer_tests {
namespace {

constexpr QSize kBox(400, 300);
const QString kNoConnection = "Não foi realizada conexão, verifique a Internet";

// The main window's roles as the remote pictures use them: what a fetch prepared and whether the
// map list came back.
class MainWindowRoles final : public WindowPlacement,
                              public ThemeListAccess,
                              public ScaleDisplay,
                              public PictureViewHost,
                              public SourceFetchHost,
                              public WmsModeHost {
  public:
    QRect MapAreaOnScreen() const override { return {}; }
    QRect WindowFrameOnScreen() const override { return {}; }

    std::vector<ThemeEntry> ThemeEntries() const override { return {}; }
    int SelectedThemeIndex() const override { return -1; }
    bool IsStatisticalTheme(int) const override { return false; }
    void SetStatisticalTheme(int, bool) override {}
    int SelectedLegendEntry() const override { return -1; }
    int ThemeCount() const override { return 0; }
    QString MediaThemePath() const override { return {}; }

    void UpdateScale() override { ++scaleUpdates; }
    void UpdateScaleBar() override {}
    QString ScaleBoxText() const override { return {}; }

    void ReturnToLocalMap() override {}
    void ReturnFromWms() override {}
    QImage ShownPicture() const override { return {}; }
    int BuiltInSourceChoice() const override { return -1; }
    void SetWindowResizable(bool) override {}
    void DisableMemory2() override {}

    remote::MapGroupSelection MapGroupSelection() const override { return mapGroup; }
    void EnterBuiltInSource(bool) override {}
    void BeginSourceFetch() override { mapListShown = false; }
    void EndSourceFetch() override { mapListShown = true; }
    void PrepareSourcePicture(remote::SourcePreparation kind) override {
        preparations.push_back(kind);
    }
    void ShowSourcePanel(bool) override {}
    void EndIndexMapFetch() override {}
    void ShowPictureView(int) override {}
    void ShowMapView(int) override {}
    void ShowTrackingButton(bool) override {}

    void BeginWmsMode() override {}
    void ZoomOut() override {}
    bool OverviewMapShown() const override { return false; }
    void TurnCoordinateDisplayOn() override {}
    void EnableDistanceTool() override {}
    void ReleaseIdentifyTool() override {}

    remote::MapGroupSelection mapGroup;
    std::vector<remote::SourcePreparation> preparations;
    bool mapListShown = true;
    int scaleUpdates = 0;
};

// The connection windows as values: what is chosen, and what they were told to show.
class ConnectionWindows final : public remote::PictureChoices, public remote::ConnectionDisplay {
  public:
    int BuiltInSource() const override { return source; }
    int ImageryKind() const override { return 0; }
    int TakeMineralLayer() override { return std::exchange(mineralLayer, -1); }
    QStringList WmsServices() const override { return services; }
    std::vector<remote::CheckedEntry> WmsLayerEntries() const override { return entries; }
    remote::RasterMode WmsRasterMode() const override { return remote::RasterMode::And; }
    remote::WmsBoxEdits WmsBoxTexts() const override { return {}; }

    void StartAnimation() override { animationRunning = true; }
    void StopAnimation(bool) override { animationRunning = false; }
    void HideAnimation() override { animationRunning = false; }
    void HideMineralLayers() override {}
    void ShowSourceChoice() override {}
    void EnableSourceControls() override { sourceControlsEnabled = true; }
    void EnableWmsOpacity() override { wmsOpacityEnabled = true; }
    bool ShowLegend(const QImage& legend) override {
        legends.push_back(legend);
        return true;
    }
    void ShowSourcesWindow() override { ++sourcesWindowShown; }
    void ShowExtentCorners(const mapcontrol::Rectangle& extent) override { corners = extent; }

    int source = -1;
    int mineralLayer = -1;
    QStringList services;
    std::vector<remote::CheckedEntry> entries;
    bool animationRunning = false;
    bool sourceControlsEnabled = false;
    bool wmsOpacityEnabled = false;
    std::vector<QImage> legends;
    int sourcesWindowShown = 0;
    std::optional<mapcontrol::Rectangle> corners;
};

// The picture box as a picture, and which of it and the map is in front.
class PictureBoxHost final : public remote::CompositionHost {
  public:
    PictureBoxHost(mapcontrol::Map& map, ConnectionWindows& windows)
        : map_(map), windows_(windows) {}

    QImage MapPicture() override { return map_.RenderToImage(map_.size()); }
    QSize PictureBoxSize() const override { return kBox; }
    int ThemeCount() const override { return 0; }
    void DrawOnPictureBox(const QImage& drawn) override {
        picture = remote::DrawnOver(picture, kBox, drawn);
        ++draws;
    }
    void PaintOnPictureBox(const std::function<void(QImage&)>& paint) override {
        if (!picture.isNull()) {
            paint(picture);
        }
    }
    void ShowPictureBox() override { pictureInFront = true; }
    void SetPictureMode() override { pictureMode = true; }
    void StopConnectionAnimation() override { windows_.StopAnimation(false); }
    void FixWindowSize() override {}
    void SwitchBackToMap() override { pictureInFront = false; }
    void DisableMemory2() override {}
    void ClearSourceChoice() override { windows_.source = -1; }

    // As before the first fetch: nothing drawn, the map in front.
    void Reset() {
        picture = {};
        draws = 0;
        pictureInFront = false;
        pictureMode = false;
    }

    QImage picture;
    int draws = 0;
    bool pictureInFront = false;
    bool pictureMode = false;

  private:
    mapcontrol::Map& map_;
    ConnectionWindows& windows_;
};

class RemotePicturesWithoutWindows : public ::testing::Test {
  protected:
    RemotePicturesWithoutWindows() {
        for (mapcontrol::Map* map : {&map1_, &map2_}) {
            map->resize(kBox);
        }
        image1_.resize(kBox);
        map1_.SetExtent(kView);
        navigation_.CurrentExtent = map1_.Extent();
    }

    QStringList Messages() const {
        return QStringList(dialogs_.messages.begin(), dialogs_.messages.end());
    }
    static int CountOf(const QImage& picture, QRgb colour) {
        int count = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                count += (picture.pixel(x, y) | 0xFF000000u) == colour ? 1 : 0;
            }
        }
        return count;
    }

    // North-east Brazil, in the middle of every fixture's map.
    const mapcontrol::Rectangle kView{-42, -34, -6, -12};

    support::TestHome home_;
    platform::ScopedScriptedDialogs dialogs_;
    NavigationState navigation_;
    RemoteSourceState remoteSource_;
    IdentifyState identify_;
    mapcontrol::Map map1_;
    mapcontrol::Map map2_;
    PictureBox image1_{"Image1"};
    MainWindowRoles roles_;
    ConnectionWindows windows_;
    PictureBoxHost host_{map1_, windows_};
    remote::RemotePictures pictures_{
        remote::RemoteSourceContext{navigation_, remoteSource_, identify_, map1_, map2_, image1_,
                                    roles_, roles_, roles_, roles_, roles_, roles_},
        host_, windows_, windows_};
};

// ---- WMS services on MapServer --------------------------------------------------------------

TEST_F(RemotePicturesWithoutWindows, WmsRefreshComposesThePictureOfTheBoxWithOneGetMap) {
    if (!support::MapServerWms::Available()) {
        GTEST_SKIP() << "MapServer missing";
    }
    support::MapServerWms wms;
    windows_.services = {wms.WmsUrl()};
    windows_.entries = {{"0*Cidades, capitais,cidades", false}, {"0*Países,paises", true}};

    // Outside WMS mode nothing is asked.
    pictures_.RefreshWmsPicture();
    EXPECT_TRUE(wms.Server().RequestLines().isEmpty());
    EXPECT_EQ(host_.draws, 0);

    remoteSource_.WmsMode = 1;
    pictures_.RefreshWmsPicture();

    const QStringList getMaps = wms.Server().RequestLines().filter("request=GetMap");
    ASSERT_EQ(getMaps.size(), 1) << wms.Server().RequestLines().join("\n").toStdString();
    EXPECT_TRUE(getMaps[0].contains("layers=paises")) << getMaps[0].toStdString();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    EXPECT_EQ(host_.draws, 1);
    ASSERT_EQ(host_.picture.size(), kBox);
    // The countries were drawn: not everything stayed white.
    EXPECT_LT(CountOf(host_.picture, qRgb(255, 255, 255)), kBox.width() * kBox.height());
    EXPECT_TRUE(host_.pictureInFront);
    EXPECT_TRUE(host_.pictureMode);
    EXPECT_TRUE(windows_.wmsOpacityEnabled);
    EXPECT_FALSE(windows_.animationRunning);
    // Identify on the picture asks about the same box and size.
    const WmsGetMapRecord& sent = remoteSource_.LastWmsGetMap;
    EXPECT_TRUE(sent.Sent);
    EXPECT_EQ(QSize(sent.Width, sent.Height), kBox);
    EXPECT_EQ(roles_.preparations,
              std::vector<remote::SourcePreparation>{remote::SourcePreparation::WmsPicture});
}

// ---- Built-in geology ------------------------------------------------------------------------

// "Conecta" with the geology chosen: a picture is composed; an answer that is no picture names
// its host once, a refusing host is said as no connection; either failure goes back to the map
// with no source chosen. The map list comes back however the fetch ends.
TEST_F(RemotePicturesWithoutWindows, GeologyFetchComposesOrSaysWhyOnce) {
    if (!support::MapServerWms::Available()) {
        GTEST_SKIP() << "MapServer missing";
    }
    support::MapServerWms wms;
    // A server that answers the geology's path with an exception document and status 200.
    support::StandInServer exceptions;
    exceptions.SetReply("/cgi-bin/wmsserver/wms1000K",
                        "<?xml version=\"1.0\"?><ServiceExceptionReport><ServiceException>Camada "
                        "inexistente</ServiceException></ServiceExceptionReport>",
                        "application/vnd.ogc.se_xml");
    const quint16 closed = support::StandInServer::ClosedPort();
    struct Case {
        const char* name;
        support::StandInServer* server;  // none: nobody listens
        QString host;
        QStringList messages;
        bool composed;
    } cases[] = {
        {"picture", &wms.Server(), wms.BaseUrl(), {}, true},
        {"exception document",
         &exceptions,
         exceptions.BaseUrl(),
         {QString("127.0.0.1:%1: a resposta não é uma figura (Camada inexistente)")
              .arg(exceptions.Port())},
         false},
        {"refused",
         nullptr,
         QString("http://127.0.0.1:%1").arg(closed),
         {kNoConnection + QString("\n127.0.0.1:%1: conexão recusada").arg(closed)},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs_.messages.clear();
        host_.Reset();
        platform::SetSetting("Hosts/GeologyWmsHost", c.host);
        windows_.source = 2;
        const qsizetype sentBefore = c.server ? c.server->RequestLines().size() : 0;

        pictures_.FetchSourcePicture();

        EXPECT_EQ(Messages(), c.messages);
        EXPECT_EQ(host_.pictureInFront, c.composed);
        EXPECT_EQ(host_.draws, c.composed ? 1 : 0);
        if (c.composed) {
            EXPECT_EQ(host_.picture.size(), kBox);
            EXPECT_TRUE(host_.pictureMode);
        }
        EXPECT_EQ(windows_.source, c.composed ? 2 : -1);
        EXPECT_TRUE(roles_.mapListShown);
        EXPECT_FALSE(windows_.animationRunning);
        if (c.server) {
            const QStringList sent = c.server->RequestLines().mid(sentBefore);
            ASSERT_EQ(sent.size(), 1);
            EXPECT_TRUE(sent[0].contains("/cgi-bin/wmsserver/wms1000K?service=WMS"))
                << sent[0].toStdString();
        }
    }
}

// ---- Refetch after a zoom ---------------------------------------------------------------------

// The imagery that does not come after a zoom puts the view before the zoom back: on the map, in
// the current extent, the scale and the coordinate window's corners.
TEST_F(RemotePicturesWithoutWindows, ImageryRefetchThatFailsPutsTheViewBack) {
    const quint16 closed = support::StandInServer::ClosedPort();
    platform::SetSetting("Hosts/ImageryWmsHost", QString("http://127.0.0.1:%1").arg(closed));
    windows_.source = 1;
    const mapcontrol::Rectangle before = map1_.Extent();
    mapcontrol::Rectangle zoomed = before;
    zoomed.ScaleRectangle(0.5);
    map1_.SetExtent(zoomed);
    navigation_.CurrentExtent = map1_.Extent();

    pictures_.RefreshSourcePicture(1, before);

    EXPECT_EQ(Messages(),
              QStringList{kNoConnection + QString("\n127.0.0.1:%1: conexão recusada").arg(closed)});
    EXPECT_NEAR(map1_.Extent().Width(), before.Width(), 1e-9);
    EXPECT_NEAR(navigation_.CurrentExtent.left, before.left, 1e-9);
    EXPECT_EQ(navigation_.ExtentChanged, 1);
    EXPECT_EQ(roles_.scaleUpdates, 1);
    ASSERT_TRUE(windows_.corners.has_value());
    EXPECT_NEAR(windows_.corners->top, navigation_.CurrentExtent.top, 1e-9);
    EXPECT_EQ(host_.draws, 0);
    EXPECT_FALSE(windows_.animationRunning);
    EXPECT_EQ(windows_.source, 1) << "the source stays chosen";
}

// ---- Map groups -----------------------------------------------------------------------------

// The chosen map of a group becomes the map's whole area; its picture and then its legend come
// from the map generator, the legend goes to the legend window and the sources window shows.
TEST_F(RemotePicturesWithoutWindows, MapGroupFetchShowsTheMapAndItsLegend) {
    support::StandInServer generator;
    support::AddMapGeneratorFixtures(generator);
    platform::SetSetting("Hosts/MapServerHost", generator.BaseUrl());
    roles_.mapGroup.mapLine = support::MapGeneratorMapList().split('\n').first().trimmed();
    windows_.source = 0;

    pictures_.FetchSourcePicture();

    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    const QStringList sent = generator.RequestLines();
    ASSERT_EQ(sent.size(), 2) << sent.join("\n").toStdString();
    EXPECT_TRUE(sent[0].contains("/cgi-bin/servkvd1.exe/acao2?mapa=BR_GEO"))
        << sent[0].toStdString();
    EXPECT_TRUE(sent[1].contains("/cgi-bin/servkvd1.exe/acao4?mapa=BR_GEO"))
        << sent[1].toStdString();
    EXPECT_EQ(remoteSource_.GroupMapName, "BR_GEO");
    EXPECT_DOUBLE_EQ(map1_.FullExtent().top, -2.5);
    EXPECT_DOUBLE_EQ(map1_.FullExtent().left, -48.5);
    ASSERT_EQ(host_.picture.size(), kBox);
    // The map's fill at the centre, within the JPEG's error (no themes: not blended).
    const QRgb centre = host_.picture.pixel(kBox.width() / 2, kBox.height() / 2);
    EXPECT_NEAR(qRed(centre), support::kMapGeneratorMapColour.red(), 6);
    EXPECT_NEAR(qGreen(centre), support::kMapGeneratorMapColour.green(), 6);
    EXPECT_NEAR(qBlue(centre), support::kMapGeneratorMapColour.blue(), 6);
    EXPECT_TRUE(host_.pictureInFront);
    ASSERT_EQ(windows_.legends.size(), 1u);
    EXPECT_EQ(windows_.legends[0].size(), QSize(180, 260));
    EXPECT_EQ(windows_.sourcesWindowShown, 1);
    EXPECT_TRUE(windows_.sourceControlsEnabled);
    EXPECT_FALSE(windows_.animationRunning);
    EXPECT_EQ(roles_.preparations,
              std::vector<remote::SourcePreparation>{remote::SourcePreparation::MapGroupPicture});
}

// ---- Research points ------------------------------------------------------------------------

// Only a result file that is there counts; its points are drawn on the picture shown.
TEST_F(RemotePicturesWithoutWindows, ResearchPointsAreDrawnOnlyFromAFileThatIsThere) {
    host_.picture = QImage(kBox, QImage::Format_RGB32);
    host_.picture.fill(Qt::white);
    remoteSource_.ResearchFileName = "resultado.txt";
    const QRgb yellow = qRgb(255, 255, 0);

    pictures_.RefreshResearchPoints();
    EXPECT_EQ(remoteSource_.ResearchActive, 0);
    EXPECT_EQ(CountOf(host_.picture, yellow), 0);

    home_.CreateFile("Quintara/resultado.txt", "id,lat,lon\r\n1,-9,-38\r\n");
    pictures_.RefreshResearchPoints();
    EXPECT_EQ(remoteSource_.ResearchActive, 1);
    EXPECT_GT(CountOf(host_.picture, yellow), 0);
}

}  // namespace
}  // namespace viewer_tests
