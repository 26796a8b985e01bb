// Classification, transparency, the original palette, the symbol editors and labels on the real
// main window with its child windows (offscreen), on the North Carolina counties; pictures of
// the classified map and of the classification window are left among the artefacts.

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>

#include "make_window.h"
#include "mapcontrol/class_breaks_renderer.h"
#include "mapcontrol/label_placer.h"
#include "mapcontrol/layers.h"
#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/value_map_renderer.h"
#include "support/test_data.h"
#include "viewer/dialogs/classification_window.h"
#include "viewer/dialogs/label_window.h"
#include "viewer/dialogs/point_symbol_window.h"
#include "viewer/dialogs/polygon_symbol_window.h"
#include "viewer/model/classification.h"
#include "viewer/model/theme_list.h"
#include "viewer/model/transparency.h"
#include "viewer/radio_group.h"
#include "viewer/speed_button.h"
#include "viewer_fixture.h"

namespace viewer_tests {
namespace {

// Each test gets the main form plus the classification, point, polygon and label windows, all
// built over the same map and form state.
class ClassificationFormTest : public ViewerFixture {
  protected:
    void SetUp() override {
        // Every test here needs the sample shapefiles, so without them the whole suite is skipped
        // rather than failed.
        if (support::ExistingSample("nc.shp").isEmpty()) {
            GTEST_SKIP() << "sample data missing";
        }
        support::CopySamples(home_.DriveC() + "/amostra");
        TForm1& form = MakeForm();
        form4_ =
            MakeWindow(windows_.Form4, form.Classification, *form.Map1, form, form, form, form);
        form9_ = MakeWindow(windows_.Form9, form.SymbolEditors, *form.Map1, form, form, form);
        form11_ = MakeWindow(windows_.Form11, form.SymbolEditors, *form.Map1, form, form, form);
        form13_ = MakeWindow(windows_.Form13, *form.Map1, form, form, form, form);
        // Cleared so that each test's expected messages count only what its own steps raise.
        dialogs_.messages.clear();
    }
    // The child windows are released in reverse order of creation; each was given the main form
    // and its map.
    void TearDown() override {
        form13_.reset();
        form11_.reset();
        form9_.reset();
        form4_.reset();
    }

    TForm1& F() { return Form(); }

    // Adds the theme and selects it, as the user clicks a theme before working on it.
    bool Add(const QString& file) {
        // Add queues the path as the open dialog's answer, presses the add-theme button and
        // selects row 0. The newest theme lands in row 0, so it is the one selected, and success
        // means the list grew by exactly one.
        const int before = F().CheckListBox1->count();
        dialogs_.openFileNames.push_back("C:\\amostra\\" + file);
        F().SpeedButton3Click();
        F().SelectTheme(0);
        return F().CheckListBox1->count() == before + 1;
    }
    std::shared_ptr<mapcontrol::MapLayer> Layer(const QString& name) const {
        // A null result means no layer of that name exists, or the layer is not a MapLayer.
        return std::dynamic_pointer_cast<mapcontrol::MapLayer>(form_->Map1->Layers().Item(name));
    }
    template <typename Renderer>
    std::shared_ptr<Renderer> RendererOf(const QString& name) const {
        // Null unless the layer's current renderer is of the asked type, which is how the tests
        // tell which kind of look is active.
        return std::dynamic_pointer_cast<Renderer>(Layer(name)->Renderer());
    }
    QStringList Legend() const {
        QStringList texts;
        for (int i = 0; i < form_->ListBox1->count(); ++i)
            texts << form_->ListBox1->item(i)->text();
        return texts;
    }
    void ShowLegend() {
        // The button is set down before the legend is built, so the build runs with the legend
        // switch pressed.
        F().SpeedButton18->SetDown(true);
        F().BuildLegend();
    }
    // The classification tool pressed, the statistics of AREA in five classes.
    void ClassifyAreaByStatistics() {
        // Pressing the tool opens the classification window. AREA in Edit2 and SpeedButton2 then
        // apply the statistics classification. A failed assertion here only leaves this helper, so
        // the calling test goes on.
        F().SpeedButton9->SetDown(true);
        F().SpeedButton9Click();
        ASSERT_TRUE(form4_->isVisible());
        form4_->Edit2->setText("AREA");
        form4_->SpeedButton2Click();
    }

    std::unique_ptr<TForm4> form4_;
    std::unique_ptr<TForm9> form9_;
    std::unique_ptr<TForm11> form11_;
    std::unique_ptr<TForm13> form13_;
};

TEST_F(ClassificationFormTest, ReclassifyNeedsASelectedShapefileTheme) {
    // The empty-map click must add nothing, so the list below holds only the refusals of the two
    // later presses: first with no selection, then with the raster selected.
    F().SpeedButton9Click();  // nothing on the map: no message
    ASSERT_TRUE(Add("geomatrix.tif"));
    F().CheckListBox1->clearSelection();
    F().SpeedButton9->SetDown(true);
    F().SpeedButton9Click();
    F().SelectTheme(0);
    F().SpeedButton9->SetDown(true);
    F().SpeedButton9Click();
    EXPECT_EQ(dialogs_.messages, (std::vector<QString>{classification::kSelectThemeMessage,
                                                       classification::kNotShapefileMessage}));
    // Both refusals put the tool button back up and keep the classification window hidden.
    EXPECT_FALSE(F().SpeedButton9->Down());
    EXPECT_FALSE(form4_->isVisible());
}

TEST_F(ClassificationFormTest, StatisticsInFiveClassesShowTheRampInTheLegend) {
    ASSERT_TRUE(Add("nc.shp"));
    ShowLegend();
    ClassifyAreaByStatistics();
    const auto breaks = RendererOf<mapcontrol::ClassBreaksRenderer>("nc");
    ASSERT_TRUE(breaks);
    // Four breaks make five classes, which is why the legend below has six rows: the theme name,
    // an open lower class, three inner ones and an open upper class.
    EXPECT_EQ(breaks->BreakCount(), 4);
    // The statistics classification marks row 0 as statistical and sets TransparencyOn, yet the
    // transparency button stays up.
    EXPECT_EQ(F().Themes().Statistical(0), 1);
    EXPECT_EQ(F().Classification.TransparencyOn, 1);
    EXPECT_FALSE(F().SpeedButton21->Down());
    EXPECT_FALSE(F().SpeedButton9->Down());
    const QStringList legend = Legend();
    ASSERT_EQ(legend.size(), 6);
    EXPECT_EQ(legend[0], "nc");
    EXPECT_TRUE(legend[1].startsWith("<"));
    EXPECT_TRUE(legend[5].startsWith(">"));
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(ClassificationFormTest, UniqueValuesAfterStatisticsGiveEveryThemeItsLookBackFirst) {
    ASSERT_TRUE(Add("nc.shp"));
    ClassifyAreaByStatistics();
    form4_->Edit1->setText("NAME");
    form4_->SpeedButton1Click();
    // Unique values undo the statistics state: both flags return to 0. NAME gives one class per
    // county value, 100 in all, so the legend has 101 rows with the theme name.
    EXPECT_EQ(F().Classification.TransparencyOn, 0);
    EXPECT_EQ(F().Themes().Statistical(0), 0);
    const auto values = RendererOf<mapcontrol::ValueMapRenderer>("nc");
    ASSERT_TRUE(values);
    EXPECT_EQ(values->Field(), "NAME");
    EXPECT_EQ(values->ValueCount(), 100);
    ShowLegend();
    EXPECT_EQ(Legend().size(), 101);
    EXPECT_TRUE(dialogs_.messages.empty());
}

// Switching on replaces the look with a FIPS value map whose first symbol has style 1. Switching
// off must restore the very same layer and renderer objects, checked by pointer equality rather
// than by content.
TEST_F(ClassificationFormTest, TransparencySwitchOnThenOffGivesTheThemeItsLookBack) {
    ASSERT_TRUE(Add("nc.shp"));
    const auto loaded = Layer("nc");
    const auto look = loaded->Renderer();
    F().SpeedButton21->SetDown(true);
    F().SpeedButton21Click();
    EXPECT_EQ(F().Classification.TransparencyOn, 1);
    const auto seeThrough = RendererOf<mapcontrol::ValueMapRenderer>("nc");
    ASSERT_TRUE(seeThrough);
    EXPECT_EQ(seeThrough->Field(), "FIPS");
    EXPECT_EQ(seeThrough->Symbol(0)->Style(), 1);

    F().SpeedButton21Click();
    EXPECT_EQ(F().Classification.TransparencyOn, 0);
    EXPECT_FALSE(F().SpeedButton21->Down());
    EXPECT_EQ(Layer("nc"), loaded);
    EXPECT_EQ(loaded->Renderer(), look);
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(ClassificationFormTest, TransparencySwitchRefusalsAndTheButtonAlone) {
    ASSERT_TRUE(Add("nc.shp"));
    ASSERT_TRUE(Add("geomatrix.tif"));
    F().SelectTheme(0);  // the picture
    F().SpeedButton21->SetDown(true);
    F().SpeedButton21Click();
    // With the raster selected the switch refuses with this message and lifts its button.
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{kNoShapefileThemeMessage});
    EXPECT_FALSE(F().SpeedButton21->Down());

    // On, then pressed with nothing selected: only the button comes up.
    F().SelectTheme(1);
    F().SpeedButton21->SetDown(true);
    F().SpeedButton21Click();
    F().CheckListBox1->clearSelection();
    F().SpeedButton21->SetDown(true);
    F().SpeedButton21Click();
    // A press with nothing selected keeps transparency on, lifts the button and raises no new
    // message.
    EXPECT_EQ(F().Classification.TransparencyOn, 1);
    EXPECT_FALSE(F().SpeedButton21->Down());
    EXPECT_EQ(dialogs_.messages.size(), 1u);

    // With transparency on, the picture selected turns it off.
    F().SelectTheme(0);
    // Once transparency is on, the raster selection no longer refuses: the click turns it off
    // silently, leaving the message count at one.
    F().SpeedButton21Click();
    EXPECT_EQ(F().Classification.TransparencyOn, 0);
    EXPECT_EQ(dialogs_.messages.size(), 1u);
}

// SpeedButton14 clears the statistical flag and QuerySelectionActive and empties the legend.
// TransparencyOn is not touched, and the theme gets a value-map renderer again.
TEST_F(ClassificationFormTest, OriginalPaletteForgetsTheStatisticsClassification) {
    ASSERT_TRUE(Add("nc.shp"));
    ShowLegend();
    ClassifyAreaByStatistics();
    F().Navigation.QuerySelectionActive = 1;
    F().SpeedButton14Click();
    EXPECT_EQ(F().Themes().Statistical(0), 0);
    EXPECT_EQ(F().Navigation.QuerySelectionActive, 0);
    EXPECT_EQ(F().Classification.TransparencyOn, 1);  // left as it was
    EXPECT_TRUE(RendererOf<mapcontrol::ValueMapRenderer>("nc"));
    EXPECT_TRUE(Legend().isEmpty());
    F().BuildLegend();
    EXPECT_EQ(Legend().size(), 99);  // a value-map theme again: 98 values of NWBIR79
}

// Legend row 0 is the theme name, so row r maps to symbol r - 1: row 3 edits symbol 2. A polygon
// theme opens form11_ only. Choosing style 5 and applying sets that symbol, hides the editor and
// rebuilds the legend.
TEST_F(ClassificationFormTest, LegendClassOpensThePolygonEditorWhichChangesThatClass) {
    ASSERT_TRUE(Add("nc.shp"));
    ShowLegend();
    F().ListBox1->setCurrentRow(3);
    F().ListBox1Click();
    EXPECT_TRUE(form11_->isVisible());
    EXPECT_FALSE(form9_->isVisible());
    form11_->RadioGroup1->SetItemIndex(5);
    form11_->SpeedButton2Click();
    EXPECT_EQ(RendererOf<mapcontrol::ValueMapRenderer>("nc")->Symbol(2)->Style(), 5);
    EXPECT_FALSE(form11_->isVisible());
    EXPECT_EQ(Legend().size(), 99);  // rebuilt
}

// For a point theme the legend click opens form9_ rather than form11_.
TEST_F(ClassificationFormTest, LegendClassOfACityThemeOpensThePointEditor) {
    ASSERT_TRUE(Add("naturalearth_cities.shp"));
    ShowLegend();
    F().ListBox1->setCurrentRow(1);
    F().ListBox1Click();
    EXPECT_TRUE(form9_->isVisible());
    EXPECT_FALSE(form11_->isVisible());
}

// The label window lists the theme's fields, NAME among them. Applying wraps the current renderer
// in a LabelPlacer that keeps that same object as its background. Text height is the map extent's
// width over 450, so a width of 4.5 gives 0.01. SpeedButton2 removes the text and leaves the value
// map in place.
TEST_F(ClassificationFormTest, LabelsFromNameAndRemoveTextGivesTheClassesBack) {
    ASSERT_TRUE(Add("nc.shp"));
    const auto classes = Layer("nc")->Renderer();
    F().SpeedButton34Click();
    ASSERT_TRUE(form13_->isVisible());
    EXPECT_EQ(form13_->ListBox1->item(4)->text(), "NAME");
    form13_->Edit1->setText("NAME");
    form13_->SpeedButton1Click();
    const auto placer = RendererOf<mapcontrol::LabelPlacer>("nc");
    ASSERT_TRUE(placer);
    EXPECT_EQ(placer->BackgroundRenderer(), classes);
    EXPECT_DOUBLE_EQ(placer->DefaultSymbol()->Height(), F().Map1->Extent().Width() / 450);

    form13_->SpeedButton2Click();
    EXPECT_TRUE(RendererOf<mapcontrol::ValueMapRenderer>("nc"));
}

// The menu actions must reach the same state as the buttons: the Ctrl key on the theme list both
// presses the transparency button and applies the FIPS value map. Retornaapaletadecoresoriginal1
// then clears the statistical flag as SpeedButton14 does.
TEST_F(ClassificationFormTest, MenuEntriesAndTheCtrlKeyRunTheSameCommands) {
    ASSERT_TRUE(Add("nc.shp"));
    F().Cor1->trigger();  // "Reclassificar"
    EXPECT_TRUE(F().SpeedButton9->Down());
    EXPECT_TRUE(form4_->isVisible());
    F().Label8->trigger();  // "Texto"
    EXPECT_TRUE(form13_->isVisible());

    F().CheckListBox1KeyDown(Qt::Key_Control);  // the transparency switch, its button pressed
    EXPECT_TRUE(F().SpeedButton21->Down());
    EXPECT_EQ(F().Classification.TransparencyOn, 1);
    EXPECT_EQ(RendererOf<mapcontrol::ValueMapRenderer>("nc")->Field(), "FIPS");

    ClassifyAreaByStatistics();
    F().Retornaapaletadecoresoriginal1->trigger();
    EXPECT_EQ(F().Themes().Statistical(0), 0);
    EXPECT_TRUE(RendererOf<mapcontrol::ValueMapRenderer>("nc"));
    EXPECT_TRUE(dialogs_.messages.empty());
}

// The window is given its normal state and a fixed 1024 by 768 size so the saved pictures have a
// stable layout. Labels are added over the statistics classes, and the legend still shows the six
// class rows under the label renderer.
TEST_F(ClassificationFormTest, PicturesOfTheClassifiedMapAndOfTheWindow) {
    ASSERT_TRUE(Add("nc.shp"));
    F().setWindowState(Qt::WindowNoState);
    ShowAndSettle(QSize(1024, 768));
    ClassifyAreaByStatistics();
    F().SpeedButton34Click();
    form13_->Edit1->setText("NAME");
    form13_->ComboBox1->setCurrentText("16");  // large enough to read on the whole state
    form13_->SpeedButton1Click();
    F().PageControl1->setCurrentIndex(1);  // the legend tab builds the legend
    // Event processing lets the tab change build the legend and the widgets paint before the check
    // and the grab.
    QCoreApplication::processEvents();
    ASSERT_EQ(Legend().size(), 6);
    EXPECT_TRUE(F().grab().save(support::ArtifactsFolder() + "/classified_nc_labels.png"));

    F().SpeedButton9->SetDown(true);
    F().SpeedButton9Click();
    form4_->PageControl1->setCurrentIndex(1);
    form4_->Edit2->setText("AREA");
    QCoreApplication::processEvents();
    EXPECT_TRUE(form4_->grab().save(support::ArtifactsFolder() + "/classification_window.png"));
    form9_->show();
    form11_->show();
    QCoreApplication::processEvents();
    EXPECT_TRUE(form9_->grab().save(support::ArtifactsFolder() + "/point_line_symbol_editor.png"));
    EXPECT_TRUE(form11_->grab().save(support::ArtifactsFolder() + "/polygon_symbol_editor.png"));
}

}  // namespace
}  // namespace viewer_tests
