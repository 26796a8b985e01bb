// The classification window on real layers: opening, both classifications, their messages and
// refusals, the colour swatches and leaving.
#include <QLineEdit>
#include <QListWidget>

#include "mapcontrol/class_breaks_renderer.h"
#include "mapcontrol/error.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/value_map_renderer.h"
#include "sorted_calls.h"
#include "theme_windows_fixture.h"
#include "viewer/dialogs/classification_window.h"
#include "viewer/model/classification.h"
#include "viewer/picture_box.h"

using mapcontrol::Bgr;

namespace viewer_tests {
namespace {

// Tests run the classification dialog against themes built by the fixture's shapefile helper,
// calling its click handlers directly. They check the renderer left on the layer, the host's
// recorded calls and flags, and the messages the fixture's dialogs collect. A typical test adds a
// theme and fills the field lists with OpenForSelectedTheme. It then puts a field name in Edit1
// and clicks SpeedButton1 for unique values, or puts one in Edit2 and clicks SpeedButton2 for
// statistical breaks. Host calls are cleared after opening, so only the classification's own calls
// are compared.
class ClassificationWindowTest : public ThemeWindowsFixture {
  protected:
    // Gathers each row's text in list order, so a whole list compares as one value.
    QStringList Items(const QListWidget* list) const {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) texts << list->item(i)->text();
        return texts;
    }
    // Gives null when the layer holds another kind of renderer, so ASSERT_TRUE on the result
    // checks the classification kind as well as its presence.
    std::shared_ptr<mapcontrol::ClassBreaksRenderer> Breaks(const mapcontrol::MapLayer& l) {
        return std::dynamic_pointer_cast<mapcontrol::ClassBreaksRenderer>(l.Renderer());
    }
    std::shared_ptr<mapcontrol::ValueMapRenderer> Values(const mapcontrol::MapLayer& l) {
        return std::dynamic_pointer_cast<mapcontrol::ValueMapRenderer>(l.Renderer());
    }

    // host_ lives in the base fixture, so it is built before this form and outlives it; the same
    // host object fills every host role.
    TForm4 form_{host_.classification, host_.map, host_, host_, host_, host_};
};

// The shapefile has a numeric field VALOR and a text field NOME. ListBox1 lists both in field
// order, ListBox2 only the numeric one, and the swatches show the host's start and end ramp
// colours.
TEST_F(ClassificationWindowTest, OpeningListsAllFieldsAndTheNumericOnes) {
    AddTheme(MakeShapefile("pontos", wkbPoint, {{1, "a"}}));
    ASSERT_TRUE(form_.OpenForSelectedTheme());
    EXPECT_TRUE(form_.isVisible());
    EXPECT_EQ(Items(form_.ListBox1), (QStringList{"VALOR", "NOME"}));
    EXPECT_EQ(Items(form_.ListBox2), (QStringList{"VALOR"}));
    EXPECT_EQ(form_.Image1->Picture().pixelColor(10, 10), QColor(255, 255, 128));
    EXPECT_EQ(form_.Image2->Picture().pixelColor(10, 10), QColor(255, 128, 0));
    EXPECT_EQ(host_.calls, QStringList{"EndMapTip"});
    EXPECT_TRUE(dialogs_.messages.empty());
}

// The first open has no theme and clears the stale "old" row. The second replaces the theme entry
// with a .tif and is refused as not a shape file. Each refusal ends the tool once and leaves the
// window hidden.
TEST_F(ClassificationWindowTest, OpeningRefusesNoSelectionAndImageThemes) {
    form_.ListBox1->addItem("old");
    EXPECT_FALSE(form_.OpenForSelectedTheme());
    AddTheme(MakeShapefile("pontos", wkbPoint, {{1, "a"}}));
    host_.themes[0] = {"C:\\dados\\foto.tif", true};
    EXPECT_FALSE(form_.OpenForSelectedTheme());
    EXPECT_EQ(dialogs_.messages, (std::vector<QString>{"Selecione um tema",
                                                       "O tema selecionado não é arquivo shape"}));
    EXPECT_EQ(host_.calls, (QStringList{"EndClassificationTool", "EndClassificationTool"}));
    EXPECT_EQ(form_.ListBox1->count(), 0);
    EXPECT_FALSE(form_.isVisible());
}

// Row 1 of ListBox1 is NOME and row 0 of ListBox2 is VALOR; each click copies its list's selection
// into its own box.
TEST_F(ClassificationWindowTest, ClickingAFieldPutsItsNameInTheBox) {
    AddTheme(MakeShapefile("pontos", wkbPoint, {{1, "a"}}));
    form_.OpenForSelectedTheme();
    form_.ListBox1->setCurrentRow(1);
    form_.ListBox1Click();
    form_.ListBox2->setCurrentRow(0);
    form_.ListBox2Click();
    EXPECT_EQ(form_.Edit1->text(), "NOME");
    EXPECT_EQ(form_.Edit2->text(), "VALOR");
}

// Values 0 and 10 give three breaks in equal steps of (10 - 0) / 2 = 5, and three breaks give four
// symbols, 0 to 3.
TEST_F(ClassificationWindowTest, StatisticsOfZeroAndTenBreakAtZeroFiveAndTen) {
    const auto layer = AddTheme(MakeShapefile("pontos", wkbPolygon, {{0, "a"}, {10, "b"}}));
    form_.OpenForSelectedTheme();
    host_.calls.clear();
    form_.Edit2->setText("VALOR");
    form_.SpeedButton2Click();

    const auto breaks = Breaks(*layer);
    ASSERT_TRUE(breaks);
    EXPECT_EQ(breaks->Field(), "VALOR");
    ASSERT_EQ(breaks->BreakCount(), 3);
    EXPECT_EQ(breaks->Break(0), 0);
    EXPECT_EQ(breaks->Break(1), 5);
    EXPECT_EQ(breaks->Break(2), 10);
    EXPECT_EQ(host_.classification.ClassBreakValues,
              (std::vector<double>{0, 0, 5, 10}));  // cells 1 to 3
    // Symbol type 2 on this polygon theme, against 0 for points in the next test.
    EXPECT_EQ(breaks->SymbolType(), 2);
    // The ramp runs from the start colour in the first class to the end colour in the last.
    EXPECT_EQ(breaks->Symbol(0)->Color(), Bgr(255, 255, 128));
    EXPECT_EQ(breaks->Symbol(3)->Color(), Bgr(255, 128, 0));
    // Success sets theme 0's statistical flag and TransparencyOn; the refusal tests check that
    // both stay unset.
    EXPECT_TRUE(host_.statistical[0]);
    EXPECT_EQ(host_.classification.TransparencyOn, 1);
    // Sorted compares the calls as a set; only ClearLegend before BuildLegendIfShown is pinned
    // below.
    EXPECT_EQ(Sorted(host_.calls),
              Sorted({"RaiseTransparencyButton", "ClearLegend", "MarkExtentChanged",
                      "EndClassificationTool", "BuildLegendIfShown"}));
    // A legend emptied after it was built again would stay empty.
    EXPECT_LT(host_.calls.indexOf("ClearLegend"), host_.calls.indexOf("BuildLegendIfShown"));
}

// A point theme gets symbol type 0, and its first class keeps DefaultClassColor(0) instead of the
// ramp's start colour.
TEST_F(ClassificationWindowTest, PointThemesKeepTheControlsColoursInsteadOfTheRamp) {
    const auto layer = AddTheme(MakeShapefile("pontos", wkbPoint, {{0, "a"}, {10, "b"}}));
    form_.OpenForSelectedTheme();
    form_.Edit2->setText("VALOR");
    form_.SpeedButton2Click();
    const auto breaks = Breaks(*layer);
    ASSERT_TRUE(breaks);
    EXPECT_EQ(breaks->SymbolType(), 0);
    EXPECT_EQ(breaks->Symbol(0)->Color(), mapcontrol::DefaultClassColor(0));
}

// The limit lies between 150 and 151. With 151 the message comes, and the renderer, the flag,
// TransparencyOn and the host calls all stay as they were.
TEST_F(ClassificationWindowTest, TooManyBreaksAreRefusedAndChangeNothing) {
    const auto layer = AddTheme(MakeShapefile("iguais", wkbPolygon, {{3, "a"}, {3, "b"}}));
    // Compared by identity later: a refused classification must leave this very renderer object in
    // place.
    const auto before = layer->Renderer();
    form_.OpenForSelectedTheme();
    host_.calls.clear();
    form_.Edit2->setText("VALOR");
    form_.Edit3->setText("151");  // equal values: one break per step
    form_.SpeedButton2Click();
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{classification::kTooManyClassesMessage});
    EXPECT_EQ(layer->Renderer(), before);
    EXPECT_FALSE(host_.statistical[0]);
    EXPECT_EQ(host_.classification.TransparencyOn, 0);
    EXPECT_TRUE(host_.calls.isEmpty());

    // 150 steps of equal values give 150 equal breaks, which is allowed.
    dialogs_.messages.clear();
    form_.Edit3->setText("150");
    form_.SpeedButton2Click();
    EXPECT_TRUE(dialogs_.messages.empty());
    ASSERT_TRUE(Breaks(*layer));
    EXPECT_EQ(Breaks(*layer)->BreakCount(), 150);
}

// With no field, the choose-field message is shown. A text field makes the map control throw
// MapControlError, and the throw leaves the renderer, the flag and the host calls unchanged.
TEST_F(ClassificationWindowTest, StatisticsNeedAFieldAndANumericOne) {
    const auto layer = AddTheme(MakeShapefile("pontos", wkbPolygon, {{0, "a"}}));
    const auto before = layer->Renderer();
    form_.OpenForSelectedTheme();
    host_.calls.clear();
    form_.SpeedButton2Click();
    EXPECT_EQ(dialogs_.messages,
              std::vector<QString>{"Escolha o campo para realizar a operação estatística"});
    form_.Edit2->setText("NOME");
    EXPECT_THROW(form_.SpeedButton2Click(), mapcontrol::MapControlError);
    EXPECT_EQ(layer->Renderer(), before);
    EXPECT_FALSE(host_.statistical[0]);
    EXPECT_TRUE(host_.calls.isEmpty());
}

// NOME holds Sé, Alto, Sé, Bom. The repeat is dropped and the rest keep their first-met order, not
// sorted order. Unique values also clear the statistical flag set here, and no
// RaiseTransparencyButton call is made.
TEST_F(ClassificationWindowTest, UniqueValuesInFirstMetOrderWithCirclesForPoints) {
    const auto layer = AddTheme(
        MakeShapefile("pontos", wkbPoint, {{1, "Sé"}, {2, "Alto"}, {3, "Sé"}, {4, "Bom"}}));
    host_.statistical[0] = true;
    form_.OpenForSelectedTheme();
    host_.calls.clear();
    form_.Edit1->setText("NOME");
    form_.SpeedButton1Click();
    const auto values = Values(*layer);
    ASSERT_TRUE(values);
    EXPECT_EQ(values->Field(), "NOME");
    ASSERT_EQ(values->ValueCount(), 3);
    EXPECT_EQ(values->Value(0), "Sé");
    EXPECT_EQ(values->Value(1), "Alto");
    EXPECT_EQ(values->Value(2), "Bom");
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(values->Symbol(i)->SymbolType(), 0);
        EXPECT_EQ(values->Symbol(i)->Style(), 0);
        // The class colours for each point value come from the control's default list by index,
        // not from the ramp.
        EXPECT_EQ(values->Symbol(i)->Color(), mapcontrol::DefaultClassColor(i));
    }
    EXPECT_FALSE(host_.statistical[0]);
    EXPECT_EQ(Sorted(host_.calls), Sorted({"ClearLegend", "MarkExtentChanged",
                                           "EndClassificationTool", "BuildLegendIfShown"}));
    EXPECT_LT(host_.calls.indexOf("ClearLegend"), host_.calls.indexOf("BuildLegendIfShown"));
}

// The form is never opened: SpeedButton1Click works from Edit1's text alone, and the second click
// classifies the newly added lines theme.
TEST_F(ClassificationWindowTest, UniqueValuesGivePolygonsSolidFillsAndLinesLineSymbols) {
    const auto polygons = AddTheme(MakeShapefile("areas", wkbPolygon, {{1, "a"}, {2, "b"}}));
    form_.Edit1->setText("NOME");
    form_.SpeedButton1Click();
    ASSERT_TRUE(Values(*polygons));
    // Polygon value maps take symbol type 2 with style 0; lines take type 1.
    EXPECT_EQ(Values(*polygons)->SymbolType(), 2);
    EXPECT_EQ(Values(*polygons)->Symbol(1)->Style(), 0);

    const auto lines = AddTheme(MakeShapefile("linhas", wkbLineString, {{1, "a"}}));
    form_.SpeedButton1Click();
    ASSERT_TRUE(Values(*lines));
    EXPECT_EQ(Values(*lines)->SymbolType(), 1);
}

// Turning transparency off reloads every theme with its loaded renderer, so it has to come before
// the new classes are given, or it would take them away again: the order is the behaviour here.
TEST_F(ClassificationWindowTest, UniqueValuesRunTheTransparencySwitchFirst) {
    const auto layer = AddTheme(MakeShapefile("areas", wkbPolygon, {{1, "a"}}));
    // Transparency starts on, so the click has to switch it off before it builds the value map.
    host_.classification.TransparencyOn = 1;
    form_.Edit1->setText("NOME");
    form_.SpeedButton1Click();
    ASSERT_GE(host_.calls.size(), 2);
    EXPECT_EQ(host_.calls.mid(0, 2), (QStringList{"ClearLegend", "SwitchTransparency"}));
    EXPECT_EQ(host_.classification.TransparencyOn, 0);
    ASSERT_TRUE(Values(*layer));
    // The new field survives the switch, which shows it came after the reload.
    EXPECT_EQ(Values(*layer)->Field(), "NOME");
}

// An unknown field gives the same message as the class limit. The renderer stays the same object
// and the statistical flag stays set.
TEST_F(ClassificationWindowTest, UniqueValuesOnAnUnknownFieldGiveTheMessageAndKeepTheTheme) {
    const auto layer = AddTheme(MakeShapefile("areas", wkbPolygon, {{1, "a"}}));
    const auto before = layer->Renderer();
    host_.statistical[0] = true;
    form_.Edit1->setText("NAO_EXISTE");
    form_.SpeedButton1Click();
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{classification::kTooManyClassesMessage});
    EXPECT_EQ(layer->Renderer(), before);
    EXPECT_TRUE(host_.statistical[0]);
}

TEST_F(ClassificationWindowTest, PickedColoursPaintTheSwatchesAndFeedTheRamp) {
    const auto layer = AddTheme(MakeShapefile("areas", wkbPolygon, {{0, "a"}, {10, "b"}}));
    form_.OpenForSelectedTheme();
    // Consumed one per pick, in order: red for the start swatch, blue for the end; a third pick
    // finds none left.
    dialogs_.colors = {QColor(255, 0, 0), QColor(0, 0, 200)};
    form_.Image1Click();
    form_.Image2Click();
    // The picked red is stored and drawn as (255, 2, 2), not as picked.
    EXPECT_EQ(host_.classification.RampStartColor, QColor(255, 2, 2));
    EXPECT_EQ(form_.Image1->Picture().pixelColor(10, 10), QColor(255, 2, 2));
    EXPECT_EQ(host_.classification.RampEndColor, QColor(0, 0, 200));

    form_.Image1Click();  // cancelled: nothing changes
    EXPECT_EQ(host_.classification.RampStartColor, QColor(255, 2, 2));

    form_.Edit2->setText("VALOR");
    form_.SpeedButton2Click();
    ASSERT_TRUE(Breaks(*layer));
    // The ramp's ends take the stored colours: class 0 the start, class 3 the end.
    EXPECT_EQ(Breaks(*layer)->Symbol(0)->Color(), Bgr(255, 2, 2));
    EXPECT_EQ(Breaks(*layer)->Symbol(3)->Color(), Bgr(0, 0, 200));
}

// SpeedButton4 hides the window and empties both field lists. SpeedButton3 on the closed window
// still ends the tool again, so the tool is ended twice.
TEST_F(ClassificationWindowTest, LeavingRaisesTheToolAndEmptiesTheLists) {
    AddTheme(MakeShapefile("areas", wkbPolygon, {{1, "a"}}));
    form_.OpenForSelectedTheme();
    host_.calls.clear();
    form_.SpeedButton4Click();
    EXPECT_FALSE(form_.isVisible());
    EXPECT_EQ(form_.ListBox1->count(), 0);
    EXPECT_EQ(form_.ListBox2->count(), 0);
    form_.SpeedButton3Click();
    EXPECT_EQ(host_.calls, (QStringList{"EndClassificationTool", "EndClassificationTool"}));
}

}  // namespace
}  // namespace viewer_tests
