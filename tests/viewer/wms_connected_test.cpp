// The main window's questions to the WMS window go through the connected remote sources.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "viewer/radio_group.h"
#include "viewer/remote/connected_sources.h"
#include "viewer/remote/wms_window.h"
#include "viewer/simplefrm/viewer_windows.h"
#include "viewer_fixture.h"

namespace viewer_tests {
namespace {

class WmsConnected : public ViewerFixture {
  protected:
    void SetUp() override { MakeForm(); }
    remote::ConnectedSources Sources() {
        return remote::ConnectedSources(
            {Form().Navigation, Form().RemoteSource, Form().Identify, *Form().Map1, *Form().Map2,
             *Form().Image1, Form(), Form(), Form(), Form(), Form(), Form()},
            windows_.ForRemoteSources());
    }
};

TEST_F(WmsConnected, WithoutTheWindowTheLocalShapeAnswersAndThereIsNoBox) {
    ASSERT_FALSE(windows_.Form24.Available());
    const remote::ConnectedSources sources = Sources();
    EXPECT_EQ(sources.WmsIdentifyChoice(), 1);
    EXPECT_FALSE(sources.WmsWindowBoxTexts().has_value());
}

TEST_F(WmsConnected, TheWindowGivesItsIdentifyChoiceAndItsBoxAsTyped) {
    TForm24 window(windows_.ForWmsWindow());
    windows_.Form24 = &window;
    const remote::ConnectedSources sources = Sources();
    window.RadioGroup2->SetItemIndex(0);
    window.Edit2->setText("5.2");
    window.Edit3->setText("-33,7");
    window.Edit4->setText("-34.8");
    window.Edit5->setText("-73.9");
    EXPECT_EQ(sources.WmsIdentifyChoice(), 0);
    EXPECT_EQ(sources.WmsWindowBoxTexts(), (remote::WmsBoxTexts{"-73.9", "-34.8", "5.2", "-33,7"}));
}

}  // namespace
}  // namespace viewer_tests

namespace viewer_tests {
namespace {

class SourceLegendAfterTheLegend : public ViewerFixture {
  protected:
    void SetUp() override { MakeForm(); }
};

// The themes' legend, built or refused, brings the map generator's legend window along only
// while the map generator's picture is the chosen source.
TEST_F(SourceLegendAfterTheLegend, ComesOnlyWithTheMapGeneratorAsTheSource) {
    for (const int source : {-1, 0, 1, 2, 6}) {
        Remote().calls.clear();
        Remote().sourceChoice = source;
        Form().SpeedButton18Click();
        EXPECT_EQ(Remote().Count("ShowSourceLegendWindow"), source == 0 ? 1 : 0) << source;
    }
}

}  // namespace
}  // namespace viewer_tests
