// The built-in sources window on the real main window: the source choice, the picture fetched
// from the loopback map server and blended with the map, the opacity control, leaving the
// source, the failures, the refetch after a zoom, "Vetor", and the legend window.

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QImage>
#include <QProgressBar>
#include <QRadioButton>
#include <QRegularExpression>

#include <functional>

#include "browser_standin.h"
#include "connected_viewer_fixture.h"
#include "make_window.h"
#include "mapcontrol/map.h"
#include "platform/settings.h"
#include "remote_pictures.h"
#include "support/map_generator_standin.h"
#include "support/mapserver_wms.h"
#include "support/test_data.h"
#include "viewer/dialogs/coordinate_zoom_window.h"
#include "viewer/panel.h"
#include "viewer/picture_box.h"
#include "viewer/radio_group.h"
#include "viewer/remote/alpha_blend.h"
#include "viewer/remote/builtin_sources_window.h"
#include "viewer/remote/connected_sources.h"
#include "viewer/remote/source_legend_window.h"
#include "viewer/remote/source_requests.h"
#include "viewer/speed_button.h"
#include "viewer/up_down.h"
#include "support/user_input.h"

namespace viewer_tests {
namespace {

const QString kNoConnection = "Não foi realizada conexão, verifique a Internet";

class BuiltInSources : public ConnectedViewerFixture {
  protected:
    void SetUp() override {
        MakeConnectedForm();
        form14_ = MakeWindow(windows_.Form14, F().Navigation, F().Modes, F().RemoteSource,
                             *F().Map1, F(), F(), F());
        form19_ = MakeWindow(windows_.Form19);
        form23_ = MakeWindow(windows_.Form23, F().RemoteContext(), F().RemoteSources(),
                             windows_.ForBuiltInSourcesWindow());
        ShowMainWindow();
        dialogs_.messages.clear();
    }
    void TearDown() override {
        form23_.reset();
        form19_.reset();
        form14_.reset();
    }

    TForm23& W() { return *form23_; }

    // Every host of the built-in sources on one loopback server: MapServer for the WMS paths,
    // the map generator's fixtures for its own.
    bool StartServer() {
        if (!support::MapServerWms::Available()) {
            return false;
        }
        wms_ = std::make_unique<support::MapServerWms>();
        ServeBuiltInSources(*wms_);
        return true;
    }
    void Choose(int source) {
        W().RadioGroup2->SetItemIndex(source);
        W().RadioGroup2Click();
    }
    QStringList Requests() const { return wms_->Server().RequestLines(); }
    // The failure message, with the host and the reason below it when the download failed.
    bool SaidNoConnection() {
        return !Messages().filter(QRegularExpression("^" + kNoConnection)).isEmpty();
    }
    QString LastRequest() const { return Requests().isEmpty() ? QString() : Requests().last(); }

    std::unique_ptr<TForm14> form14_;
    std::unique_ptr<TForm19> form19_;
    std::unique_ptr<TForm23> form23_;
    std::unique_ptr<support::MapServerWms> wms_;
};

TEST_F(BuiltInSources, AtStartOnlyTheTitleAndTheDisabledOpacityShow) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{W().RadioGroup2, W().SpeedButton37, W().troca,
                                         W().SpeedButton40, W().SpeedButton41, W().a1}) {
        EXPECT_TRUE(w->isHidden()) << w->objectName().toStdString();
    }
    EXPECT_FALSE(W().up->isHidden());
    EXPECT_FALSE(W().up->isEnabled());
    EXPECT_EQ(W().up->Position(), 5);
    EXPECT_EQ(W().radiogroup5->ItemIndex(), 0);
    EXPECT_EQ(W().RadioGroup1->ItemIndex(), -1);
    EXPECT_EQ(F().RemoteSources().BuiltInSourceChoice(), -1);
}

TEST_F(BuiltInSources, ConexoesShowsTheControlsAndTheDoubleClickHidesOnlyTheCheckBox) {
    F().Conexes1Click();
    EXPECT_EQ(F().RemoteSource.ConnectionControlsHidden, 0);
    EXPECT_FALSE(F().CheckBox1->isHidden());
    for (QWidget* w :
         std::initializer_list<QWidget*>{W().RadioGroup2, W().SpeedButton37, W().up, W().troca,
                                         W().SpeedButton40, W().SpeedButton41}) {
        EXPECT_FALSE(w->isHidden()) << w->objectName().toStdString();
    }
    // The controls are in the connections window: the menu opens it, or nothing would show.
    EXPECT_FALSE(W().isHidden());
    W().hide();
    F().FormDblClick();
    EXPECT_EQ(F().RemoteSource.ConnectionControlsHidden, 1);
    EXPECT_TRUE(F().CheckBox1->isHidden());
    EXPECT_FALSE(W().RadioGroup2->isHidden());
    F().FormDblClick();
    EXPECT_EQ(F().RemoteSource.ConnectionControlsHidden, 0);
    EXPECT_FALSE(F().CheckBox1->isHidden());
}

// Whatever group shows (the source choice, the imagery kind, the mineral-interest layers), the
// connect button and its row, and the busy bar, stay where the user last saw them; nothing's
// text is cut and the window keeps its size.
TEST_F(BuiltInSources, ButtonsStayPutWhicheverChoiceShows) {
    F().Conexes1Click();
    W().StartAnimation();
    QCoreApplication::processEvents();
    const QList<QWidget*> fixed{W().SpeedButton37, W().troca, W().SpeedButton40,
                                W().SpeedButton41, W().up,    W().a1};
    const auto inWindow = [&](const QWidget* w) {
        return QRect(w->mapTo(&W(), QPoint(0, 0)), w->size());
    };
    const auto geometries = [&] {
        QStringList rects;
        for (QWidget* w : fixed) {
            const QRect r = inWindow(w);
            rects << QString("%1 %2,%3 %4x%5")
                         .arg(w->objectName())
                         .arg(r.x())
                         .arg(r.y())
                         .arg(r.width())
                         .arg(r.height());
        }
        return rects.join("; ").toStdString();
    };
    const std::string before = geometries();
    const QSize size = W().size();

    // The source choice runs down two columns: "Relevo 30m" opens the second, level with the first.
    const QList<QRadioButton*> sources = W().RadioGroup2->findChildren<QRadioButton*>();
    ASSERT_EQ(sources.size(), 7);
    EXPECT_EQ(sources[4]->y(), sources[0]->y());
    EXPECT_GT(sources[4]->x(), sources[0]->geometry().right());

    const auto noCheck = [] {};
    // Clicks on the imagery kind's place reach the layers.
    const auto layersOnTop = [&] {
        ASSERT_TRUE(W().radiogroup5->isVisible() && W().RadioGroup1->isVisible());
        const QWidget* under = W().childAt(inWindow(W().radiogroup5).center());
        EXPECT_TRUE(under == W().RadioGroup1 || W().RadioGroup1->isAncestorOf(under));
    };
    const struct {
        const char* state;
        std::function<void()> step;
        std::function<void()> check;
    } steps[] = {
        {"imagery kind", [&] { Choose(1); }, noCheck},
        // After an imagery picture both show, one above the other.
        {"source choice over the imagery kind", [&] { F().Conexes1Click(); },
         [&] {
             ASSERT_TRUE(W().RadioGroup2->isVisible() && W().radiogroup5->isVisible());
             EXPECT_FALSE(inWindow(W().RadioGroup2).intersects(inWindow(W().radiogroup5)));
         }},
        // The layers cover the imagery kind left showing, each time they come.
        {"layers over the imagery kind", [&] { Choose(5); }, layersOnTop},
        {"back from the layers", [&] { W().SpeedButton1Click(); }, noCheck},
        {"layers over the imagery kind again", [&] { Choose(5); }, layersOnTop},
        {"back from the layers once more", [&] { W().SpeedButton1Click(); }, noCheck},
        {"back from the imagery kind",
         [&] {
             W().radiogroup5->SetItemIndex(3);
             W().radiogroup5Click();
         },
         noCheck},
        {"mineral-interest layers", [&] { Choose(5); }, noCheck},
        {"back from the layers again", [&] { W().SpeedButton1Click(); }, noCheck},
    };
    for (const auto& [state, step, check] : steps) {
        step();
        QCoreApplication::processEvents();
        check();
        W().grab().save(support::ArtifactsFolder() + "/builtin_sources_" +
                        QString(state).replace(' ', '_') + ".png");
        EXPECT_EQ(geometries(), before) << state;
        EXPECT_EQ(W().size(), size) << state;
        for (const QAbstractButton* item : W().findChildren<QAbstractButton*>()) {
            if (item->isVisible() && !item->text().isEmpty()) {
                EXPECT_TRUE(W().rect().contains(inWindow(item)))
                    << state << ": " << item->text().toStdString();
                EXPECT_GE(item->width(), item->sizeHint().width())
                    << state << ": " << item->text().toStdString();
            }
        }
    }
    EXPECT_FALSE(W().RadioGroup2->isHidden());
    EXPECT_TRUE(W().RadioGroup1->isHidden());
    W().StopAnimation(true);
}

// The map generator's source shows the field-team opener beside the other tool buttons, not
// over "Adiciona tema".
TEST_F(BuiltInSources, FieldTeamOpenerCoversNoOtherToolButton) {
    Choose(0);
    QCoreApplication::processEvents();
    ASSERT_FALSE(F().SpeedButton42->isHidden());
    const QRect opener = F().SpeedButton42->geometry();
    EXPECT_TRUE(F().ToolPanel->rect().contains(opener));
    for (const QAbstractButton* button : F().ToolPanel->findChildren<QAbstractButton*>()) {
        if (button != F().SpeedButton42 && button->isVisible()) {
            EXPECT_FALSE(button->geometry().intersects(opener))
                << button->objectName().toStdString();
        }
    }
    Choose(2);
    EXPECT_TRUE(F().SpeedButton42->isHidden());
}

TEST_F(BuiltInSources, GeologyPictureIsFetchedForTheViewAndBlendedAtHalf) {
    if (!StartServer() || !OpenSampleProject()) {
        GTEST_SKIP() << "MapServer or sample data missing";
    }
    F().Conexes1Click();
    Choose(2);
    EXPECT_TRUE(W().SpeedButton41->isEnabled());
    EXPECT_FALSE(F().SpeedButton5->isEnabled());
    EXPECT_FALSE(W().isHidden());
    W().SpeedButton37Click();

    const QSize box = F().Image1->size();
    const remote::LatitudeFit fit = remote::FitToLatitudes(F().Map1->Extent(), box);
    EXPECT_EQ(LastRequest(),
              "GET " + wms_->Target(remote::GeologyRequest(wms_->BaseUrl(), fit.extent, fit.size)) +
                  " HTTP/1.1");
    EXPECT_TRUE(LastRequest().contains("/cgi-bin/wmsserver/wms1000K?service=WMS&version=1.1.1"));
    EXPECT_EQ(F().RemoteSource.PictureMode, 1);
    EXPECT_TRUE(F().Map1->isHidden());
    EXPECT_FALSE(F().Image1->isHidden());
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();

    // The remote picture over the map picture at 0.5 (themes are loaded).
    const QImage remotePicture = ReadPicture("temp.bmp");
    const QImage mapPicture = ReadPicture("temp1.bmp");
    const QImage& shown = F().Image1->Picture();
    ASSERT_EQ(remotePicture.size(), box);
    const int f = remote::BlendFactor(0.5L);
    for (QPoint p : {QPoint(10, 10), QPoint(box.width() / 2, box.height() / 2),
                     QPoint(box.width() - 5, box.height() - 5)}) {
        EXPECT_EQ(Colour(shown, p.x(), p.y()), BlendedPixel(Colour(remotePicture, p.x(), p.y()),
                                                            Colour(mapPicture, p.x(), p.y()), f));
    }
    W().show();
    F().grab().save(support::ArtifactsFolder() + "/builtin_source_geology.png");
    W().grab().save(support::ArtifactsFolder() + "/builtin_sources_window.png");
}

// The whole world in a window less than twice as wide as high reaches beyond the poles: only the
// latitudes -90..90 are asked for, at the same scale, and the reply sits at their rows of the
// picture box with white above and below.
TEST_F(BuiltInSources, GeologyOfTheWholeWorldAsksOnlyBetweenThePoles) {
    if (!StartServer() || !OpenSampleProject()) {
        GTEST_SKIP() << "MapServer or sample data missing";
    }
    F().Conexes1Click();
    support::Click(F().SpeedButton1);  // "Toda area": the whole world
    const mapcontrol::Rectangle view = F().Map1->Extent();
    ASSERT_GT(view.top, 90);
    ASSERT_LT(view.bottom, -90);
    Choose(2);
    support::Click(W().SpeedButton37);

    const QString request = LastRequest();
    const QRegularExpression bbox(R"(bbox=([^&]*)&width=(\d+)&height=(\d+))");
    const QRegularExpressionMatch m = bbox.match(request);
    ASSERT_TRUE(m.hasMatch()) << request.toStdString();
    const QStringList sides = m.captured(1).split(',');
    ASSERT_EQ(sides.size(), 4);
    EXPECT_DOUBLE_EQ(sides[1].trimmed().toDouble(), -90);
    EXPECT_DOUBLE_EQ(sides[3].trimmed().toDouble(), 90);
    const QSize box = F().Image1->size();
    EXPECT_EQ(m.captured(2).toInt(), box.width());
    const double rowsPerDegree = box.height() / (view.top - view.bottom);
    EXPECT_NEAR(m.captured(3).toInt(), 180 * rowsPerDegree, 1.0);
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();

    // The remote half: white beyond the poles, the server's drawing between them.
    const QImage remotePicture = ReadPicture("temp.bmp");
    ASSERT_EQ(remotePicture.size(), box);
    const int north = static_cast<int>((view.top - 90) * rowsPerDegree);
    const int south = static_cast<int>((view.top + 90) * rowsPerDegree);
    ASSERT_GT(north, 4);
    // White as far as JPEG keeps it.
    const auto white = [](QRgb c) { return qRed(c) > 240 && qGreen(c) > 240 && qBlue(c) > 240; };
    for (int x = 0; x < box.width(); x += 7) {
        EXPECT_TRUE(white(remotePicture.pixel(x, north - 4))) << x;
        EXPECT_TRUE(white(remotePicture.pixel(x, south + 4))) << x;
    }
    int drawn = 0;
    for (int x = 0; x < box.width(); ++x) {
        drawn += white(remotePicture.pixel(x, (north + south) / 2)) ? 0 : 1;
    }
    EXPECT_GT(drawn, box.width() / 10) << "the server's countries between the poles";
}

TEST_F(BuiltInSources, OpacityBlendsAtThePositionItLeaves) {
    if (!StartServer() || !OpenSampleProject()) {
        GTEST_SKIP() << "MapServer or sample data missing";
    }
    F().Conexes1Click();
    Choose(3);
    W().SpeedButton37Click();
    ASSERT_EQ(F().RemoteSource.PictureMode, 1);
    const QImage remotePicture = ReadPicture("temp.bmp");
    const QImage mapPicture = ReadPicture("temp1.bmp");
    const QPoint p(F().Image1->width() / 3, F().Image1->height() / 3);
    // The map picture is the foreground here: position 10 shows the map alone.
    ExpectReblendedOnTwoClicksUp(*W().up, *F().Image1, mapPicture, remotePicture, p);
    EXPECT_EQ(W().up->Position(), 7);
}

TEST_F(BuiltInSources, DesconectaGivesTheLocalMapBackAndKeepsTheWorkingPictures) {
    if (!StartServer() || !OpenSampleProject()) {
        GTEST_SKIP() << "MapServer or sample data missing";
    }
    F().Conexes1Click();
    Choose(2);
    W().SpeedButton37Click();
    ASSERT_EQ(F().RemoteSource.PictureMode, 1);
    EXPECT_EQ(F().maximumSize(), F().size());  // a fixed border while the picture shows
    Choose(6);
    EXPECT_FALSE(F().Map1->isHidden());
    EXPECT_TRUE(F().Image1->isHidden());
    EXPECT_EQ(F().maximumSize(), QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX));
    EXPECT_EQ(F().RemoteSource.PictureMode, 0);
    EXPECT_EQ(F().RemoteSource.WmsMode, 0);
    EXPECT_EQ(F().RemoteSource.MemoryBlendMode, 0);
    EXPECT_EQ(W().RadioGroup2->ItemIndex(), -1);
    EXPECT_FALSE(W().SpeedButton37->isEnabled());
    EXPECT_TRUE(F().SpeedButton5->isEnabled());
    for (const QString& name : kWorkingPictures) {
        EXPECT_TRUE(QFile::exists(ProgramFolderPath(name))) << name.toStdString();
    }
}

TEST_F(BuiltInSources, SwitchFlipsPictureAndMapAndCoordinateZoomIsForViewingOnly) {
    Choose(3);
    F().Image1->SetPicture(SolidPicture(F().Image1->size(), Qt::green));
    W().trocaClick();  // the map showed: the picture comes to the front
    EXPECT_TRUE(F().Map1->isHidden());
    EXPECT_FALSE(F().Image1->isHidden());
    W().trocaClick();
    EXPECT_FALSE(F().Map1->isHidden());
    EXPECT_TRUE(F().Image1->isHidden());
    EXPECT_FALSE(F().SpeedButton3->isEnabled());  // add theme waits while a source is chosen
    EXPECT_FALSE(F().SpeedButton5->isEnabled());  // pan keeps its state

    W().SpeedButton40Click();
    EXPECT_EQ(Messages(),
              QStringList({"Este tipo de conexão não foi criado para gravar imagem "
                           "georreferenicada, somente para visualização. Utilize o protocolo WMS "
                           "padrão !"}));
    EXPECT_FALSE(form14_->isHidden());
    EXPECT_FALSE(form14_->SpeedButton2->isEnabled());
}

TEST_F(BuiltInSources, ChoosingANewSourceDeletesTheWorkingPictures) {
    for (const QString& name : kWorkingPictures) {
        CreateProgramFolderFile(name);
    }
    Choose(4);
    for (const QString& name : kWorkingPictures) {
        EXPECT_FALSE(QFile::exists(ProgramFolderPath(name))) << name.toStdString();
    }
    EXPECT_TRUE(W().SpeedButton37->isEnabled());
    EXPECT_TRUE(W().up->isEnabled());
    EXPECT_FALSE(W().SpeedButton41->isEnabled());
}

TEST_F(BuiltInSources, FailedMapGroupPictureLeavesPanOnFailedImageryLeavesItOff) {
    platform::SetSetting("Hosts/MapServerHost",
                         QString("http://127.0.0.1:%1").arg(support::StandInServer::ClosedPort()));
    platform::SetSetting("Hosts/ImageryWmsHost",
                         QString("http://127.0.0.1:%1").arg(support::StandInServer::ClosedPort()));
    F().Conexes1Click();
    Choose(0);
    W().SpeedButton37Click();
    EXPECT_TRUE(SaidNoConnection());
    EXPECT_TRUE(Messages().join("|").contains(": conexão recusada"))
        << Messages().join("|").toStdString();
    EXPECT_EQ(W().RadioGroup2->ItemIndex(), -1);
    EXPECT_TRUE(F().SpeedButton5->isEnabled());
    EXPECT_FALSE(F().Map1->isHidden());

    dialogs_.messages.clear();
    Choose(1);
    W().SpeedButton37Click();
    EXPECT_TRUE(SaidNoConnection());
    EXPECT_EQ(W().RadioGroup2->ItemIndex(), -1);
    EXPECT_FALSE(F().SpeedButton5->isEnabled());
    EXPECT_FALSE(W().RadioGroup2->isHidden());  // back whatever the outcome
}

TEST_F(BuiltInSources, ExceptionDocumentWithStatus200IsAFailedConnection) {
    if (!StartServer()) {
        GTEST_SKIP() << "MapServer missing";
    }
    const QByteArray exception =
        "<?xml version=\"1.0\"?><ServiceExceptionReport><ServiceException>Camada "
        "inexistente</ServiceException></ServiceExceptionReport>";
    wms_->Server().SetReply("/cgi-bin/wmsserver/wms1000K", exception, "application/vnd.ogc.se_xml");
    Choose(2);
    W().SpeedButton37Click();
    // The server answered: it is named with what it sent, once, and no connection failure is
    // claimed.
    EXPECT_EQ(Messages(), QStringList{QStringLiteral("127.0.0.1:%1: a resposta não é uma figura "
                                                     "(Camada inexistente)")
                                          .arg(wms_->Server().Port())});
    EXPECT_EQ(W().RadioGroup2->ItemIndex(), -1);
    EXPECT_FALSE(F().Map1->isHidden());
}

TEST_F(BuiltInSources, ZoomRefetchesReliefWithSingleAmpersandsAndTheRememberedVeskLayer) {
    if (!StartServer() || !OpenSampleProject()) {
        GTEST_SKIP() << "MapServer or sample data missing";
    }
    Choose(3);
    W().SpeedButton37Click();
    EXPECT_TRUE(LastRequest().contains("wmsRelevo?service=WMS&&version=1.1.1&&request=GetMap"));
    F().SpeedButton2Click();
    EXPECT_TRUE(LastRequest().contains("wmsRelevo?service=WMS&version=1.1.1&request=GetMap"))
        << LastRequest().toStdString();
    EXPECT_EQ(LastRequest(), "GET " +
                                 wms_->Target(remote::ReliefRequest(
                                     wms_->BaseUrl(), 90, F().Map1->Extent(), F().Image1->size(),
                                     remote::Ampersands::Single)) +
                                 " HTTP/1.1");
    EXPECT_EQ(F().RemoteSource.PictureMode, 1);
    F().SpeedButton1Click();  // full extent: the picture producer, with doubled separators
    EXPECT_TRUE(LastRequest().contains("wmsRelevo?service=WMS&&version=1.1.1&&request=GetMap"))
        << LastRequest().toStdString();

    Choose(5);
    W().RadioGroup1->SetItemIndex(2);
    W().SpeedButton37Click();
    EXPECT_TRUE(LastRequest().contains("layers=vesk_minerais&&format"))
        << LastRequest().toStdString();
    EXPECT_EQ(W().RadioGroup1->ItemIndex(), -1);
    F().SpeedButton4Click();
    EXPECT_TRUE(LastRequest().contains("layers=vesk_minerais&&format"))
        << LastRequest().toStdString();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
}

TEST_F(BuiltInSources, FailedImageryRefreshPutsTheViewBack) {
    if (!StartServer() || !OpenSampleProject()) {
        GTEST_SKIP() << "MapServer or sample data missing";
    }
    Choose(1);
    W().SpeedButton37Click();
    ASSERT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    const mapcontrol::Rectangle before = F().Map1->Extent();
    W().radiogroup5->SetItemIndex(-1);  // no kind: the address is empty
    F().SpeedButton2Click();
    EXPECT_TRUE(SaidNoConnection());
    const mapcontrol::Rectangle after = F().Map1->Extent();
    EXPECT_NEAR(after.left, before.left, 1e-9);
    EXPECT_NEAR(after.right, before.right, 1e-9);
    EXPECT_NEAR(F().Navigation.CurrentExtent.left, before.left, 1e-9);
    EXPECT_EQ(W().RadioGroup2->ItemIndex(), 1);  // the source stays chosen
}

// The busy bar shows while a zoom fetches the picture again and is gone when the fetch ends,
// whether the picture came or not, as after the first picture of the source.
// The geology source on a host that refuses: the message names the host and why, the local map
// comes back and the connections window stays for another choice.
TEST_F(BuiltInSources, RefusedGeologyHostIsNamedAndTheWindowStays) {
    const quint16 closed = support::StandInServer::ClosedPort();
    platform::SetSetting("Hosts/GeologyWmsHost", QString("http://127.0.0.1:%1").arg(closed));
    F().Conexes1Click();
    Choose(2);
    W().SpeedButton37Click();
    EXPECT_EQ(Messages(),
              QStringList{kNoConnection + QString("\n127.0.0.1:%1: conexão recusada").arg(closed)});
    EXPECT_FALSE(F().Map1->isHidden());
    EXPECT_TRUE(W().isVisible());
    EXPECT_EQ(W().RadioGroup2->ItemIndex(), -1);
}

TEST_F(BuiltInSources, ZoomRefetchOfAWmsSourceHidesTheBusyBar) {
    if (!StartServer() || !OpenSampleProject()) {
        GTEST_SKIP() << "MapServer or sample data missing";
    }
    Choose(2);
    W().SpeedButton37Click();
    ASSERT_EQ(F().RemoteSource.PictureMode, 1) << Messages().join("|").toStdString();
    ASSERT_TRUE(W().a1->isHidden());
    const qsizetype sent = Requests().size();

    F().SpeedButton2Click();
    ASSERT_GT(Requests().size(), sent);  // fetched again
    EXPECT_TRUE(W().a1->isHidden()) << "after a zoom in that fetched the picture";
    F().SpeedButton4Click();
    EXPECT_TRUE(W().a1->isHidden()) << "after a zoom out that fetched the picture";
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();

    wms_->Server().SetMode(support::StandInServer::Mode::Error500);
    F().SpeedButton2Click();
    // The server answered with an error: named with its host, once.
    EXPECT_EQ(Messages().size(), 1);
    EXPECT_TRUE(Messages().join("|").contains(": erro HTTP 500"))
        << Messages().join("|").toStdString();
    EXPECT_FALSE(SaidNoConnection()) << Messages().join("|").toStdString();
    EXPECT_TRUE(W().a1->isHidden()) << "after a zoom whose picture did not come";
}

TEST_F(BuiltInSources, ZoomOutRefetchOfTheImageryHidesTheBusyBar) {
    if (!StartServer() || !OpenSampleProject()) {
        GTEST_SKIP() << "MapServer or sample data missing";
    }
    Choose(1);
    W().SpeedButton37Click();
    ASSERT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    const qsizetype sent = Requests().size();

    F().SpeedButton4Click();
    ASSERT_GT(Requests().size(), sent);  // fetched again
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
    EXPECT_TRUE(W().a1->isHidden()) << "after a zoom out that fetched the picture";

    W().radiogroup5->SetItemIndex(-1);  // no kind: the address is empty, nothing comes
    F().SpeedButton4Click();
    EXPECT_TRUE(SaidNoConnection());
    EXPECT_TRUE(W().a1->isHidden()) << "after a zoom out whose picture did not come";
    EXPECT_EQ(W().RadioGroup2->ItemIndex(), 1);  // the source stays chosen
}

TEST_F(BuiltInSources, VetorHandsTheWfsAddressUnchangedToTheBrowser) {
    const QString recorded = InstallRecordingBrowser(home_.Path());
    ASSERT_FALSE(recorded.isEmpty());
    platform::SetSetting("Hosts/MapServerHost", "http://mapas.example.org");
    Choose(2);
    W().SpeedButton41Click();
    const std::optional<QString> argument = RecordedBrowserArgument(recorded);
    ASSERT_TRUE(argument.has_value());
    EXPECT_EQ(*argument,
              remote::WfsGetFeatureRequest("http://mapas.example.org", F().Map1->Extent()));
}

// A browser that cannot be started is named in a message, with the setting that chooses it;
// "Vetor" of the WMS window runs the same handler.
TEST_F(BuiltInSources, VetorWithABrowserThatCannotStartSaysSo) {
    platform::SetSetting("Hosts/MapServerHost", "http://mapas.example.org");
    Choose(2);
    for (const char* browser : {"/nao/existe/navegador", ""}) {
        SCOPED_TRACE(browser);
        platform::SetSetting("Programs/Browser", browser);
        dialogs_.messages.clear();
        W().SpeedButton41Click();
        ASSERT_EQ(Messages().size(), 1);
        EXPECT_TRUE(Messages().first().startsWith(
            QString("Não foi possível abrir o navegador \"%1\".").arg(browser)))
            << Messages().first().toStdString();
        EXPECT_TRUE(Messages().first().contains("Programs/Browser"));
    }
    platform::SetSetting("Programs/Browser", "true");  // starts, and asks nothing
    dialogs_.messages.clear();
    W().SpeedButton41Click();
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join("|").toStdString();
}

TEST_F(BuiltInSources, MapGroupRefreshAsksForThePixelWindowAndTheLegendCase) {
    if (!StartServer()) {
        GTEST_SKIP() << "MapServer missing";
    }
    Choose(0);
    // Without the map-group panel's line the map name is empty; the requests keep their form.
    F().Map1->SetFullExtent({-74, -34, 6, -34});
    F().Map1->SetExtent({-64, -44, -4, -24});
    F().SpeedButton4Click();  // nothing loaded: the unchanged extent, legend "ambos=s"
    const QStringList lines = Requests();
    ASSERT_GE(lines.size(), 2);
    EXPECT_TRUE(lines[lines.size() - 2].contains("/cgi-bin/servkvd1.exe/acao1?mapa=_lito&&xsup="))
        << lines[lines.size() - 2].toStdString();
    EXPECT_TRUE(lines.last().contains("acao4?mapa=_lito&&composta=S&&ambos=s "))
        << lines.last().toStdString();
    EXPECT_FALSE(form19_->isHidden());  // the legend came and is shown
    EXPECT_EQ(form19_->Picture().height(), 260);
}

TEST_F(BuiltInSources, ResearchPointsCountOnlyWhenTheirFileIsThere) {
    F().RemoteSource.ResearchFileName = "resultado.txt";
    F().RemoteSources().RefreshResearchPoints();
    EXPECT_EQ(F().RemoteSource.ResearchActive, 0);
    home_.CreateFile("Quintara/resultado.txt", "id,lat,lon\r\n1,-8.05,-34.9\r\n");
    F().RemoteSources().RefreshResearchPoints();
    EXPECT_EQ(F().RemoteSource.ResearchActive, 1);
}

TEST(SourceLegendWindow, NewLegendIsDrawnOnWhiteAndSavedAsBitmap) {
    support::TestHome home;
    platform::ScopedScriptedDialogs dialogs;
    TForm19 legendWindow;
    legendWindow.ShowLegend(SolidPicture({300, 900}, Qt::red));
    legendWindow.ShowLegend(SolidPicture({100, 200}, Qt::blue));
    const QImage& picture = legendWindow.Picture();
    EXPECT_EQ(picture.height(), 200);
    EXPECT_EQ(Colour(picture, 50, 50), qRgb(0, 0, 255));
    EXPECT_EQ(Colour(picture, 250, 50), qRgb(255, 255, 255));  // no trace of the wider one

    dialogs.saveFileNames.push_back("C:\\legenda.png");
    legendWindow.SpeedButton1Click();
    QFile saved(home.DriveC() + "/legenda.png");
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(saved.read(2), QByteArray("BM"));
}

}  // namespace
}  // namespace viewer_tests
