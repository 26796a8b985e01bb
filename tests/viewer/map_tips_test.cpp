// Map tips: the field chooser, the one-second lookup and the tip box over the main map.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <ostream>

#include "make_window.h"
#include "mapcontrol/factories.h"
#include "mapcontrol/layers.h"
#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "navigation_fixture.h"
#include "support/shapefile_writer.h"
#include "support/test_data.h"
#include "viewer/dialogs/map_tip_window.h"
#include "viewer/model/map_tip.h"
#include "viewer/speed_button.h"

namespace viewer_tests {
namespace {

// Shown when the chooser is confirmed with a field the theme does not have.
const QString kChooseFieldMessage = "Selecione um campo para mensagem";

// ---- The lookup alone, on made shapefiles ------------------------------------------------------

class FeatureTipLookup : public testing::Test {
  protected:
    // Writes a shapefile with one text field NOME, 20 wide, and adds it as a layer of map_; each
    // feature pairs a WKT geometry with its NOME value.
    std::shared_ptr<mapcontrol::MapLayer> Layer(
        const QString& name, OGRwkbGeometryType type,
        const std::vector<support::ShapeFeature>& features) {
        const QString path = dir_.filePath(name + ".shp");
        EXPECT_TRUE(support::WriteShapefile(path, type, {{"NOME", OFTString, 20}}, features));
        auto layer = mapcontrol::CreateMapLayer();
        layer->SetFile(path);
        EXPECT_TRUE(map_.Layers().Add(layer));
        return layer;
    }

    QTemporaryDir dir_;
    mapcontrol::Map map_;
};

TEST_F(FeatureTipLookup, OverlappingPolygonsGiveTheLaterRecord) {
    const auto layer =
        Layer("sobrepostos", wkbPolygon,
              {{support::PolygonWkt({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), {"primeiro"}},
               {support::PolygonWkt({{5, 5}, {15, 5}, {15, 15}, {5, 15}}), {"segundo"}}});
    // (7,7) lies in both squares and gets the second record; (2,2) lies only in the first and is
    // found with the field name in lower case; (20,20) lies in neither and gives an empty string.
    EXPECT_EQ(viewer::FeatureTipValue(*layer, {7, 7}, "NOME", 0.1), "segundo");
    EXPECT_EQ(viewer::FeatureTipValue(*layer, {2, 2}, "nome", 0.1), "primeiro");
    EXPECT_EQ(viewer::FeatureTipValue(*layer, {20, 20}, "NOME", 0.1), "");
    // A name the table lacks finds nothing instead of failing.
    EXPECT_EQ(viewer::FeatureTipValue(*layer, {7, 7}, "ALTURA", 0.1), "");
}

TEST_F(FeatureTipLookup, PointsWithinTheDistance) {
    const auto layer =
        Layer("pontos", wkbPoint,
              {{support::PointWkt(0, 0), {"origem"}}, {support::PointWkt(5, 5), {"longe"}}});
    // The last argument is the search distance: (0.5,0) is 0.5 from the origin point and finds it,
    // while (2.5,2.5) is about 3.54 from both points and finds nothing.
    EXPECT_EQ(viewer::FeatureTipValue(*layer, {0.5, 0}, "NOME", 1), "origem");
    EXPECT_EQ(viewer::FeatureTipValue(*layer, {2.5, 2.5}, "NOME", 1), "");
}

TEST(TipBox, EightPixelsACharacterAndSixMore) {
    // Ten characters give 10 × 8 + 6 = 86; "Brazil" gives 6 × 8 + 6 = 54.
    EXPECT_EQ(viewer::TipBoxWidth("0123456789"), 86);
    EXPECT_EQ(viewer::TipBoxWidth("Brazil"), 54);
}

// ---- The tip on the main window -------------------------------------------------------------

class MapTipForm : public NavigationFixture {
  protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        // The chooser window is made and registered in windows_ before the form is shown at 1024 ×
        // 768.
        form8_ = MakeWindow(windows_.Form8, F().Modes, F());
        ShowAndSettle(QSize(1024, 768));
    }

    // The pixel of the main map at a map point.
    QPoint PixelOf(double x, double y) {
        // Linear over the current extent: x at e.left gives pixel 0 and x at e.right the map's
        // width, while y is flipped, so e.top gives row 0.
        const mapcontrol::Rectangle e = F().Map1->Extent();
        return QPoint(static_cast<int>((x - e.left) / e.Width() * F().Map1->width()),
                      static_cast<int>((e.top - y) / e.Height() * F().Map1->height()));
    }

    // The countries theme chosen and the chooser confirmed with `field`.
    bool ArmOnCountries(const QString& field) {
        // Returns false when the sample project is missing, so callers skip.
        if (!OpenSampleProject()) {
            return false;
        }
        F().SelectTheme(4);  // naturalearth_lowres
        F().SpeedButton19->SetDown(true);
        F().SpeedButton19Click();
        // The field is typed into the chooser, and SpeedButton1Click confirms it, which arms the
        // tip.
        form8_->ComboBox1->setEditText(field);
        form8_->SpeedButton1Click();
        return true;
    }

    // One period of the tip timer ends: its own signal, as the event loop sends it.
    void Tick() {
        // Sending the signal directly runs the tip handler at once, without waiting the 1000 ms
        // period.
        ASSERT_TRUE(QMetaObject::invokeMethod(F().Timer1, "timeout", Qt::DirectConnection));
    }

    // Registered in windows_.Form8 by SetUp and kept here to drive the chooser.
    std::unique_ptr<TForm8> form8_;
};

TEST_F(MapTipForm, ChooserOffersTheThemesFieldsAndWaitsForTheConfirm) {
    if (!OpenSampleProject()) {
        GTEST_SKIP() << "sample data missing";
    }
    F().SelectTheme(4);
    F().SpeedButton19->SetDown(true);
    F().SpeedButton19Click();
    // With a shape theme, pressing the button opens the chooser with the theme's fields and an
    // empty field text, and starts no timer yet.
    EXPECT_TRUE(form8_->isVisible());
    form8_->grab().save(support::ArtifactsFolder() + "/map_tip_field_chooser.png");
    EXPECT_FALSE(F().SpeedButton19->Down());  // the chooser presses it again
    EXPECT_GE(form8_->ComboBox1->findText("name"), 0);
    EXPECT_EQ(form8_->FieldText(), "");
    EXPECT_FALSE(F().Timer1->isActive());
    EXPECT_EQ(F().Modes.FeatureTipArmed, 0);
}

TEST_F(MapTipForm, ConfirmWithoutAKnownFieldIsRefused) {
    if (!OpenSampleProject()) {
        GTEST_SKIP() << "sample data missing";
    }
    F().SelectTheme(4);
    F().SpeedButton19->SetDown(true);
    F().SpeedButton19Click();
    // An empty field and one the countries table lacks are refused the same way.
    for (const char* typed : {"", "nome_do_pais"}) {
        dialogs_.messages.clear();
        form8_->ComboBox1->setEditText(typed);
        form8_->SpeedButton1Click();
        EXPECT_EQ(dialogs_.messages, std::vector<QString>{kChooseFieldMessage}) << typed;
        EXPECT_TRUE(form8_->isVisible()) << typed;
        EXPECT_FALSE(F().SpeedButton19->Down()) << typed;
        EXPECT_FALSE(F().Timer1->isActive()) << typed;
    }
}

TEST_F(MapTipForm, FirstLookupAtTheTimersTickAndMovesDoNotRestartIt) {
    if (!ArmOnCountries("name")) {
        GTEST_SKIP() << "sample data missing";
    }
    EXPECT_FALSE(form8_->isVisible());
    EXPECT_TRUE(F().SpeedButton19->Down());
    EXPECT_EQ(F().Modes.FeatureTipArmed, 1);
    EXPECT_EQ(F().Modes.FeatureTipField, "name");
    ASSERT_TRUE(F().Timer1->isActive());
    EXPECT_EQ(F().Timer1->interval(), 1000);
    // Kept to show that mouse moves over the map do not restart the timer.
    const int timer = F().Timer1->timerId();

    const QPoint brazil = PixelOf(-52, -10);
    // Two moves a pixel apart, both before any tick.
    Hover(F().Map1, brazil);
    Hover(F().Map1, brazil + QPoint(1, 1));
    EXPECT_EQ(F().Timer1->timerId(), timer);  // still the same running period
    EXPECT_TRUE(F().Edit5->isHidden());       // nothing before the tick

    Tick();
    EXPECT_FALSE(F().Edit5->isHidden());
    EXPECT_EQ(F().Edit5->text(), "Brazil");
    // 54 is TipBoxWidth("Brazil").
    EXPECT_EQ(F().Edit5->width(), 54);
    F().grab().save(support::ArtifactsFolder() + "/map_tip_over_country.png");

    // Over the sea the box shrinks to nothing and keeps its text.
    Hover(F().Map1, PixelOf(-30, -30));
    // Over the sea the lookup finds nothing.
    Tick();
    EXPECT_EQ(F().Edit5->width(), 0);
    EXPECT_EQ(F().Edit5->text(), "Brazil");
}

TEST_F(MapTipForm, VoltaDisarms) {
    if (!ArmOnCountries("name")) {
        GTEST_SKIP() << "sample data missing";
    }
    // SpeedButton2 on the chooser disarms the tip: the button comes up, the timer stops and the
    // mode is cleared.
    form8_->SpeedButton2Click();
    EXPECT_FALSE(F().SpeedButton19->Down());
    EXPECT_FALSE(F().Timer1->isActive());
    EXPECT_EQ(F().Modes.FeatureTipArmed, 0);
}

TEST_F(MapTipForm, RefusalsLeaveTheButtonUp) {
    // No project or theme is open in this test.
    F().SpeedButton19->SetDown(true);
    F().SpeedButton19Click();
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{"Selecione um tema"});
    EXPECT_FALSE(F().SpeedButton19->Down());
    EXPECT_FALSE(form8_->isVisible());

    dialogs_.messages.clear();
    F().SpeedButton19Click();  // raising it asks for a theme too
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{"Selecione um tema"});

    dialogs_.messages.clear();
    // With the collector timer on, its message comes instead of the theme message, even though no
    // theme is chosen.
    F().RemoteSource.CollectorTimerOn = 1;
    F().SpeedButton19->SetDown(true);
    F().SpeedButton19Click();
    EXPECT_EQ(dialogs_.messages,
              std::vector<QString>{
                  "Esta função não é válida quando a conexão timer coletores esta ativa"});
    EXPECT_FALSE(form8_->isVisible());
}

TEST_F(MapTipForm, ImageThemeRefusedAndTheButtonComesUp) {
    if (!OpenSampleProject()) {
        GTEST_SKIP() << "sample data missing";
    }
    // Adds the image as theme 0, beside the project's themes.
    ASSERT_TRUE(F().ThemesOnMaps().Add("C:\\amostra\\geomatrix.tif").Added());
    F().SelectTheme(0);
    F().SpeedButton19->SetDown(true);
    F().SpeedButton19Click();
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{"O tema selecionado não é arquivo shape"});
    EXPECT_FALSE(F().SpeedButton19->Down());
    EXPECT_FALSE(form8_->isVisible());
    EXPECT_EQ(F().Modes.FeatureTipArmed, 0);
}

TEST_F(MapTipForm, TickWithTheButtonUpStopsTheTimer) {
    // The timer runs with SpeedButton19 up, so the next tick stops it instead of looking up a tip.
    F().Timer1->start();
    Tick();
    EXPECT_FALSE(F().Timer1->isActive());
}

// Commands that take the tip's features off the map, or end the tip mode with them, take the
// tip box away too: a box left on the map would name a country that is no longer there.
struct TipEndCase {
    // The case name, printed by PrintTo and used in the test name.
    const char* name;
    // Runs the command that should end the tip; the dialogs let a case script a file choice.
    void (*run)(TForm1& form, platform::ScopedScriptedDialogs& dialogs);
};

// Makes gtest print the case name in failures instead of the struct's raw bytes.
void PrintTo(const TipEndCase& c, std::ostream* os) {
    *os << c.name;
}

class MapTipBoxGoes : public MapTipForm, public testing::WithParamInterface<TipEndCase> {};

TEST_P(MapTipBoxGoes, WithTheThemesItDescribed) {
    if (!ArmOnCountries("name")) {
        GTEST_SKIP() << "sample data missing";
    }
    Hover(F().Map1, PixelOf(-52, -10));
    Tick();
    // The tip must be showing before the command runs, or the checks after it prove nothing.
    ASSERT_FALSE(F().Edit5->isHidden());
    ASSERT_EQ(F().Edit5->text(), "Brazil");

    GetParam().run(F(), dialogs_);

    EXPECT_TRUE(F().Edit5->isHidden());
    EXPECT_FALSE(F().Timer1->isActive());
}

INSTANTIATE_TEST_SUITE_P(
    Table, MapTipBoxGoes,
    testing::Values(TipEndCase{"NovoProjeto",
                               [](TForm1& form, platform::ScopedScriptedDialogs&) {
                                   form.NewMap1Click();
                               }},
                    TipEndCase{"AbrirProjeto",
                               [](TForm1& form, platform::ScopedScriptedDialogs& dialogs) {
                                   // The scripted open dialog answers with the sample project,
                                   // which the command then opens.
                                   dialogs.openFileNames.push_back("C:\\amostra\\amostra.jjj");
                                   form.Projeto1Click();
                                   // Checks that the open really loaded themes.
                                   ASSERT_GT(form.Map1->Layers().Count(), 0);
                               }},
                    TipEndCase{"ApagaTema",
                               [](TForm1& form, platform::ScopedScriptedDialogs&) {
                                   // Deletes theme 4, the countries theme the tip was armed on,
                                   // which leaves four themes.
                                   form.SelectTheme(4);
                                   form.SpeedButton17Click();
                                   ASSERT_EQ(form.CheckListBox1->count(), 4);
                               }}),
    [](const testing::TestParamInfo<TipEndCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace viewer_tests
