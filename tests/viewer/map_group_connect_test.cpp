// The map-group panel with the real built-in sources window, against the map generator's
// fixtures on a loopback stand-in: choosing a map readies the connection window, the map list
// cannot change while a picture is fetched, and the double click on the picture fetches the
// chosen map again through the connect button.

#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QLineEdit>

#include "connected_viewer_fixture.h"
#include "make_window.h"
#include "mapcontrol/map.h"
#include "platform/download.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "support/map_generator_standin.h"
#include "viewer/picture_box.h"
#include "viewer/radio_group.h"
#include "viewer/remote/builtin_sources_window.h"
#include "viewer/remote/connected_sources.h"
#include "viewer/remote/source_legend_window.h"
#include "viewer/speed_button.h"
#include "viewer/up_down.h"

namespace viewer_tests {
namespace {

constexpr char kMapPath[] = "/cgi-bin/servkvd1.exe/acao2";

class MapGroupConnect : public ConnectedViewerFixture {
  protected:
    void SetUp() override {
        support::AddMapGeneratorFixtures(server_);
        platform::SetSetting("Hosts/MapServerHost", server_.BaseUrl());
        MakeConnectedForm();
        form19_ = MakeWindow(windows_.Form19);
        form23_ = MakeWindow(windows_.Form23, F().RemoteContext(), F().RemoteSources(),
                             windows_.ForBuiltInSourcesWindow());
        ShowMainWindow();
        F().SpeedButton38Click();  // the map list from the stand-in
        dialogs_.messages.clear();
    }
    void TearDown() override {
        platform::SetDownloadFunction({});
        form23_.reset();
        form19_.reset();
    }

    TForm23& W() { return *form23_; }

    // Group 3 holds one map, BR_GEO.
    void ChooseMap() {
        F().ComboBox2->setEditText("3");
        F().ComboBox3->setCurrentIndex(1);
    }
    void ChooseSource(int source) {
        W().RadioGroup2->SetItemIndex(source);
        W().RadioGroup2Click();
    }
    QStringList MapRequests() const { return server_.RequestLines().filter(kMapPath); }

    support::StandInServer server_;
    std::unique_ptr<TForm19> form19_;
    std::unique_ptr<TForm23> form23_;
};

TEST_F(MapGroupConnect, ChoosingAMapBringsUpTheConnectionWindowReadyToConnect) {
    ASSERT_FALSE(W().isVisible());
    ChooseMap();
    EXPECT_EQ(F().RemoteSource.GroupMapName, "BR_GEO");
    EXPECT_TRUE(W().isVisible());
    EXPECT_TRUE(W().SpeedButton37->isEnabled());
    EXPECT_TRUE(W().up->isEnabled());
    EXPECT_TRUE(W().troca->isEnabled());
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(MapGroupConnect, MapListIsHiddenWhileThePictureIsFetched) {
    ChooseMap();
    ChooseSource(0);
    for (const bool serverAnswers : {true, false}) {
        QStringList hiddenDuring;
        platform::SetDownloadFunction([&](const QString& url, const QString& path) {
            hiddenDuring << (F().ComboBox3->isHidden() ? "hidden" : "shown");
            if (!serverAnswers) {
                return 1;
            }
            QFile file(platform::ToNativePath(path));
            if (!file.open(QIODevice::WriteOnly)) {
                return 1;
            }
            const bool legend = url.contains("acao4");
            file.write(support::FixtureJpeg(
                legend ? QSize(180, 260) : QSize(700, 560),
                legend ? support::kMapGeneratorLegendColour : support::kMapGeneratorMapColour));
            return 0;
        });
        W().SpeedButton37Click();
        // The picture and the legend were both asked for with the list out of reach.
        EXPECT_EQ(hiddenDuring, QStringList({"hidden", "hidden"})) << serverAnswers;
        EXPECT_FALSE(F().ComboBox3->isHidden()) << serverAnswers;
        ChooseSource(0);  // a failed connection clears the choice
    }
}

TEST_F(MapGroupConnect, DoubleClickFetchesTheChosenMapAgainThroughTheConnectButton) {
    ChooseMap();
    ChooseSource(0);
    W().SpeedButton37Click();
    ASSERT_EQ(MapRequests().size(), 1);
    ASSERT_FALSE(F().Image1->isHidden());

    // A measure on the picture, ended by the double click.
    F().Map1->SetExtent({-46, -5, -44, -7});
    F().SpeedButton13->SetDown(true);
    F().SpeedButton13Click();
    F().Image1->OnDblClick();

    EXPECT_FALSE(F().SpeedButton13->Down());
    EXPECT_EQ(F().Modes.DistanceMeasuring, 0);
    EXPECT_TRUE(F().Edit10->text().isEmpty());  // the refresh clears the total again
    ASSERT_EQ(MapRequests().size(), 2);
    EXPECT_TRUE(MapRequests().last().contains("acao2?mapa=BR_GEO_lito&&largura="))
        << MapRequests().last().toStdString();
    // The chosen map's box is the whole map and the view again.
    EXPECT_DOUBLE_EQ(F().Map1->FullExtent().left, -48.5);
    EXPECT_DOUBLE_EQ(F().Map1->FullExtent().top, -2.5);
    EXPECT_FALSE(F().Image1->isHidden());
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(MapGroupConnect, DoubleClickWhileTeamsAreTrackedLeavesTheConnectionWindowAway) {
    ChooseMap();
    ChooseSource(0);
    W().SpeedButton37Click();
    for (const int tracking : {1, 0}) {
        W().hide();
        form19_->hide();
        F().RemoteSource.CollectorTrackingOn = static_cast<Flag>(tracking);
        F().SpeedButton13->SetDown(true);
        F().SpeedButton13Click();
        F().Image1->OnDblClick();
        EXPECT_TRUE(form19_->isVisible()) << tracking;  // the legend shows in both cases
        EXPECT_EQ(W().isVisible(), tracking == 0) << tracking;
    }
}

}  // namespace
}  // namespace viewer_tests
