// The transparency switch on the sample project, pressed as a user presses it: turning it off
// gives the see-through theme its look back and leaves the classes and symbols the user gave
// the other themes, in the legend and on the map. Pictures of both are left among the artefacts.

#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include "make_window.h"
#include "mapcontrol/layers.h"
#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/value_map_renderer.h"
#include "support/test_data.h"
#include "user_input.h"
#include "viewer/dialogs/classification_window.h"
#include "viewer/dialogs/point_symbol_window.h"
#include "viewer/dialogs/polygon_symbol_window.h"
#include "viewer/model/theme_list.h"
#include "viewer/speed_button.h"
#include "viewer_fixture.h"

namespace viewer_tests {
namespace {

constexpr int kThemeTab = 0;
constexpr int kLegendTab = 1;

class TransparencyKeepsWork : public ViewerFixture {
  protected:
    void SetUp() override {
        TForm1& form = MakeForm();
        form4_ =
            MakeWindow(windows_.Form4, form.Classification, *form.Map1, form, form, form, form);
        form9_ = MakeWindow(windows_.Form9, form.SymbolEditors, *form.Map1, form, form, form);
        form11_ = MakeWindow(windows_.Form11, form.SymbolEditors, *form.Map1, form, form, form);
        if (!OpenSampleProject()) {
            GTEST_SKIP() << "sample project missing";
        }
        form.setWindowState(Qt::WindowNoState);
        ShowAndSettle(QSize(1024, 768));
    }
    void TearDown() override {
        form11_.reset();
        form9_.reset();
        form4_.reset();
    }

    TForm1& F() { return Form(); }
    int Row(const QString& file) {
        for (int row = 0; row < F().Themes().Count(); ++row) {
            if (F().Themes().At(row).path.endsWith("\\" + file)) {
                return row;
            }
        }
        ADD_FAILURE() << "no theme " << file.toStdString();
        return 0;
    }
    std::shared_ptr<mapcontrol::ValueMapRenderer> ValuesOf(const QString& layer) {
        const auto found =
            std::dynamic_pointer_cast<mapcontrol::MapLayer>(F().Map1->Layers().Item(layer));
        return found ? std::dynamic_pointer_cast<mapcontrol::ValueMapRenderer>(found->Renderer())
                     : nullptr;
    }
    // Clicks every theme's check box but that of `kept`.
    void ClickOtherCheckBoxes(int kept) {
        for (int row = 0; row < F().CheckListBox1->count(); ++row) {
            if (row != kept) {
                ClickListCheckBox(F().CheckListBox1, row);
            }
        }
        WaitForMapsDrawn();
    }
    // The legend tab (which builds the legend) and the map, once drawn.
    std::pair<QImage, QImage> LegendAndMap() {
        ClickTab(F().PageControl1, kLegendTab);
        WaitForMapsDrawn();
        return {F().ListBox1->grab().toImage(), F().Map1->LastImage()};
    }

    std::unique_ptr<TForm4> form4_;
    std::unique_ptr<TForm9> form9_;
    std::unique_ptr<TForm11> form11_;
};

TEST_F(TransparencyKeepsWork, ClassesAndSymbolsOfTheOtherThemesStayAfterTwoPresses) {
    // The census sectors classified by TIPO in the classification window.
    ClickListRow(F().CheckListBox1, Row("olinda1.shp"));
    support::Click(F().SpeedButton9);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form4_.get()));
    const auto field = form4_->ListBox1->findItems("TIPO", Qt::MatchExactly);
    ASSERT_EQ(field.size(), 1);
    ClickListRow(form4_->ListBox1, form4_->ListBox1->row(field.front()));
    support::Click(form4_->SpeedButton1);
    ASSERT_TRUE(ValuesOf("olinda1"));
    ASSERT_EQ(ValuesOf("olinda1")->Field(), "TIPO");

    // The cities as blue squares, from their class in the legend with only them shown.
    const int cities = Row("cidades.shp");
    ClickOtherCheckBoxes(cities);
    ClickTab(F().PageControl1, kLegendTab);
    ClickListRow(F().ListBox1, 1);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form9_.get()));
    support::Click(form9_->SpeedButton6);  // "QUADRADO"
    dialogs_.colors.push_back(QColor(0, 0, 255));
    support::Click(form9_->SpeedButton4);  // "CÔR"
    support::Click(form9_->SpeedButton5);  // "Executa "
    ClickTab(F().PageControl1, kThemeTab);
    ClickOtherCheckBoxes(cities);
    ASSERT_EQ(ValuesOf("cidades")->Symbol(0)->Style(), 1);

    const auto [legend, map] = LegendAndMap();
    EXPECT_TRUE(legend.save(support::ArtifactsFolder() + "/transparency_legend_before.png"));

    // Transparency on and off with the countries of the world selected.
    ClickTab(F().PageControl1, kThemeTab);
    ClickListRow(F().CheckListBox1, Row("naturalearth_lowres.shp"));
    support::Click(F().SpeedButton21);
    WaitForMapsDrawn();
    ASSERT_EQ(F().Classification.TransparencyOn, 1);
    EXPECT_NE(F().Map1->LastImage(), map);  // the countries drawn as outlines
    support::Click(F().SpeedButton21);
    ASSERT_EQ(F().Classification.TransparencyOn, 0);

    const auto [legendAfter, mapAfter] = LegendAndMap();
    EXPECT_TRUE(legendAfter.save(support::ArtifactsFolder() + "/transparency_legend_after.png"));
    EXPECT_TRUE(mapAfter.save(support::ArtifactsFolder() + "/transparency_map_after.png"));
    EXPECT_EQ(legendAfter, legend);
    EXPECT_EQ(mapAfter, map);
    EXPECT_EQ(ValuesOf("olinda1")->Field(), "TIPO");
    EXPECT_EQ(ValuesOf("cidades")->Symbol(0)->Color(), mapcontrol::Bgr(0, 0, 255));
    EXPECT_TRUE(Messages().isEmpty()) << Messages().join('\n').toStdString();
}

// A statistics classification is taken off by the next press, as before, and only on its theme:
// the theme gets the look it had, the others keep theirs.
TEST_F(TransparencyKeepsWork, StatisticsAreTakenOffTheirThemeOnly) {
    const auto olinda = ValuesOf("olinda1");
    const auto world = ValuesOf("naturalearth_lowres");
    ClickListRow(F().CheckListBox1, Row("nc.shp"));
    const auto counties = ValuesOf("nc");
    support::Click(F().SpeedButton9);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form4_.get()));
    ClickTab(form4_->PageControl1, 1);  // "ESTATISTICA"
    const auto field = form4_->ListBox2->findItems("AREA", Qt::MatchExactly);
    ASSERT_EQ(field.size(), 1);
    ClickListRow(form4_->ListBox2, form4_->ListBox2->row(field.front()));
    support::Click(form4_->SpeedButton2);
    ASSERT_EQ(F().Themes().Statistical(Row("nc.shp")), 1);
    ASSERT_EQ(ValuesOf("nc"), nullptr);  // class breaks

    support::Click(F().SpeedButton21);
    EXPECT_EQ(F().Classification.TransparencyOn, 0);
    EXPECT_EQ(ValuesOf("nc"), counties);
    EXPECT_EQ(F().Themes().Statistical(Row("nc.shp")), 0);
    EXPECT_EQ(ValuesOf("olinda1"), olinda);
    EXPECT_EQ(ValuesOf("naturalearth_lowres"), world);
}

}  // namespace
}  // namespace viewer_tests
