// One user action draws each map at most once: the main map and the overview are counted while
// a user presses full extent, opens a theme, shows checked WMS layers from MapServer on
// loopback, zooms in over the WMS picture, and refreshes a built-in source's picture after a
// zoom. Every extra drawing of a big theme costs the user seconds.

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTest>

#include "connected_viewer_fixture.h"
#include "make_window.h"
#include "mapcontrol/map.h"
#include "support/mapserver_wms.h"
#include "support/user_input.h"
#include "viewer/radio_group.h"
#include "viewer/remote/builtin_sources_window.h"
#include "viewer/remote/connected_sources.h"
#include "viewer/remote/wms_window.h"
#include "viewer/simplefrm/viewer_windows.h"
#include "viewer/speed_button.h"

namespace viewer_tests {
namespace {

// The drawings of one map: a drawing with layers ends with the handler of layer 0.
class DrawCounter {
  public:
    explicit DrawCounter(mapcontrol::Map& map) {
        QObject::connect(&map, &mapcontrol::Map::AfterLayerDraw, &context_,
                         [this](int index) { count_ += index == 0 ? 1 : 0; });
    }
    int Take() { return std::exchange(count_, 0); }

  private:
    QObject context_;
    int count_ = 0;
};

struct Draws {
    int main = 0;
    int overview = 0;
    bool operator==(const Draws&) const = default;
};
void PrintTo(const Draws& d, std::ostream* os) {
    *os << "main map " << d.main << ", overview " << d.overview;
}

class DrawsPerAction : public ConnectedViewerFixture {
  protected:
    void SetUp() override {
        if (!support::MapServerWms::Available()) {
            GTEST_SKIP() << "MapServer or the sample data is not installed";
        }
        wms_ = std::make_unique<support::MapServerWms>();
        ServeBuiltInSources(*wms_);
        MakeConnectedForm();
        windows_.MakeOnFirstUse(F());
        ShowMainWindow();
        if (!OpenSampleProject()) {
            GTEST_SKIP() << "sample project missing";
        }
        WaitForMapsDrawn();
        main_ = std::make_unique<DrawCounter>(*F().Map1);
        overview_ = std::make_unique<DrawCounter>(*F().Map2);
    }
    void TearDown() override {
        main_.reset();
        overview_.reset();
        windows_.Close();
    }

    // The drawings since the last call, once every drawing the action left waiting has run.
    Draws Counted() {
        WaitForMapsDrawn();
        return {main_->Take(), overview_->Take()};
    }

    std::unique_ptr<support::MapServerWms> wms_;
    std::unique_ptr<DrawCounter> main_;
    std::unique_ptr<DrawCounter> overview_;
};

TEST_F(DrawsPerAction, FullExtentAndOpeningAThemeDrawEachMapOnce) {
    Counted();
    support::Click(F().SpeedButton1);  // "Toda area"
    EXPECT_EQ(Counted(), (Draws{1, 1})) << "full extent";

    support::CopySample("naturalearth_lowres", home_.DriveC() + "/amostra", "mundo");
    dialogs_.openFileNames.push_back("C:\\amostra\\mundo.shp");
    support::Click(F().SpeedButton3);  // open a theme
    EXPECT_EQ(Counted(), (Draws{1, 1})) << "opening a theme";
}

TEST_F(DrawsPerAction, WmsLayersShownAndZoomInOverThePictureDrawEachMapOnce) {
    TForm24& wmsWindow = *windows_.Form24;
    wmsWindow.ListBox1->addItem(wms_->WmsUrl());
    wmsWindow.AddLayerEntry("0*Países,paises", true);
    wmsWindow.RadioGroup1->SetItemIndex(1);  // "Atual": the view as it is
    wmsWindow.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&wmsWindow));
    Counted();
    const int getMaps = wms_->Server().RequestLines().filter("request=GetMap").size();

    support::Click(wmsWindow.SpeedButton1);  // "Exibe mapa layer selecionado (s)"
    EXPECT_EQ(Counted(), (Draws{1, 1})) << "showing the checked WMS layers";
    EXPECT_EQ(wms_->Server().RequestLines().filter("request=GetMap").size(), getMaps + 1);
    EXPECT_EQ(F().RemoteSource.PictureMode, 1) << Messages().join("|").toStdString();

    support::Click(F().SpeedButton2);  // zoom in, over the WMS picture
    EXPECT_EQ(Counted(), (Draws{1, 1})) << "zoom in over the WMS picture";
    EXPECT_EQ(wms_->Server().RequestLines().filter("request=GetMap").size(), getMaps + 2);
}

TEST_F(DrawsPerAction, BuiltInSourceRefreshAfterAZoomDrawsEachMapOnce) {
    F().Conexes1Click();
    TForm23& sources = *windows_.Form23;
    sources.RadioGroup2->SetItemIndex(2);  // geology
    sources.RadioGroup2Click();
    support::Click(sources.SpeedButton37);  // connect
    ASSERT_EQ(F().RemoteSource.PictureMode, 1) << Messages().join("|").toStdString();
    Counted();

    support::Click(F().SpeedButton2);  // zoom in: the geology picture is fetched anew
    EXPECT_EQ(Counted(), (Draws{1, 1})) << "built-in source refresh";
    EXPECT_EQ(F().RemoteSource.PictureMode, 1) << Messages().join("|").toStdString();
}

}  // namespace
}  // namespace viewer_tests
