// The label window: the text-size table, placing labels and taking them away.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "mapcontrol/label_placer.h"
#include "mapcontrol/layers.h"
#include "mapcontrol/map_layer.h"
#include "theme_windows_fixture.h"
#include "viewer/dialogs/label_window.h"
#include "viewer/model/labels.h"

namespace viewer_tests {
namespace {

// The ten listed sizes map exactly; the sizes in between take the smaller neighbour's divisor (3
// gives 600 like 2, and 13 gives 300 like 12), anything below 1 gives 650 and anything above 16
// gives 50.
TEST(LabelSizes, DivisorTableWithTheNearestSizeForOthers) {
    struct Case {
        int size;
        int divisor;
    };
    const Case cases[] = {{1, 650},  {2, 600},  {4, 550},  {6, 500},  {8, 450}, {10, 400},
                          {12, 300}, {14, 200}, {15, 150}, {16, 50},  {3, 600}, {5, 550},
                          {9, 450},  {13, 300}, {0, 650},  {-4, 650}, {40, 50}};
    for (const Case& c : cases) {
        EXPECT_EQ(labels::TextSizeDivisor(c.size), c.divisor) << c.size;
    }
}

TEST(LabelSizes, SizeEightOnANineDegreeExtentIsTwoHundredthsHigh) {
    // Size 8 has divisor 450, so 9.0 / 450 = 0.02; TextSizeOf also trims the spaces around " 8 ".
    EXPECT_DOUBLE_EQ(labels::LabelHeight(9.0, 8), 0.02);
    EXPECT_EQ(labels::TextSizeOf("15"), 15);
    EXPECT_EQ(labels::TextSizeOf(" 8 "), 8);
}

class LabelWindowTest : public ThemeWindowsFixture {
  protected:
    // Returns null while the layer's renderer is not a LabelPlacer, that is, before any labels are
    // placed.
    std::shared_ptr<mapcontrol::LabelPlacer> Placer(const mapcontrol::MapLayer& layer) {
        return std::dynamic_pointer_cast<mapcontrol::LabelPlacer>(layer.Renderer());
    }

    // Built from host_'s map and host_ as its collaborators; the base class members are
    // constructed before this one, so host_ already exists.
    TForm13 form_{host_.map, host_, host_, host_, host_};
};

TEST_F(LabelWindowTest, OpeningListsTheFieldsAndEmptiesTheBox) {
    AddTheme(MakeShapefile("areas", wkbPolygon, {{1, "a"}}));
    form_.Edit1->setText("velho");
    // Opening clears the leftover text in Edit1 and lists the theme's two fields; clicking row 1
    // copies "NOME" into the box, and the host sees only EndMapTip.
    ASSERT_TRUE(form_.OpenForSelectedTheme());
    EXPECT_TRUE(form_.isVisible());
    EXPECT_EQ(form_.Edit1->text(), "");
    ASSERT_EQ(form_.ListBox1->count(), 2);
    form_.ListBox1->setCurrentRow(1);
    form_.ListBox1Click();
    EXPECT_EQ(form_.Edit1->text(), "NOME");
    EXPECT_EQ(host_.calls, QStringList{"EndMapTip"});
}

// The field box and the size box each have a caption beside them.
TEST_F(LabelWindowTest, BothBoxesHaveCaptions) {
    QStringList captions;
    for (const QLabel* label : form_.findChildren<QLabel*>()) {
        // Captions are found by their buddy widget, so a caption not attached to either box is not
        // counted.
        if (label->buddy() == form_.Edit1 || label->buddy() == form_.ComboBox1) {
            EXPECT_FALSE(label->text().trimmed().isEmpty());
            captions << label->text();
        }
    }
    EXPECT_EQ(captions, (QStringList{"Campo do texto", "Tamanho do texto"}));
}

TEST_F(LabelWindowTest, OpeningRefusesNoSelectionAndImageThemes) {
    EXPECT_FALSE(form_.OpenForSelectedTheme());
    AddTheme(MakeShapefile("areas", wkbPolygon, {{1, "a"}}));
    // Changing the selected theme to a TIF path makes the second open fail with the
    // not-a-shapefile message; the first open fails with the select-a-theme message because
    // nothing was selected.
    host_.themes[0] = {"C:\\dados\\foto.TIF", true};
    EXPECT_FALSE(form_.OpenForSelectedTheme());
    EXPECT_EQ(dialogs_.messages,
              (std::vector<QString>{labels::kSelectThemeMessage, labels::kNotShapefileMessage}));
    EXPECT_FALSE(form_.isVisible());
}

TEST_F(LabelWindowTest, PlacedLabelsDrawOverTheRendererTheThemeHad) {
    const auto layer = AddTheme(MakeShapefile("areas", wkbPolygon, {{1, "a"}, {2, "b"}}));
    const auto before = layer->Renderer();
    // The extent is 9 wide, so the default size 8 gives a symbol height of 9 / 450 = 0.02.
    host_.map.SetExtent(mapcontrol::Rectangle{0, 9, 9, 0});  // left, right, top, bottom
    form_.OpenForSelectedTheme();
    form_.Edit1->setText("NOME");
    const double width = host_.map.Extent().Width();
    form_.SpeedButton1Click();
    const auto placer = Placer(*layer);
    ASSERT_TRUE(placer);
    EXPECT_EQ(placer->Field(), "NOME");
    // The placer keeps the theme's previous renderer and draws it beneath the labels.
    EXPECT_EQ(placer->BackgroundRenderer(), before);
    EXPECT_TRUE(placer->DrawBackground());
    EXPECT_FALSE(placer->AllowOverlap());
    EXPECT_FALSE(placer->MaskLabels());
    EXPECT_TRUE(placer->PlaceOn());
    EXPECT_DOUBLE_EQ(placer->DefaultSymbol()->Height(), width / 450);
    EXPECT_EQ(placer->DefaultSymbol()->Color(), 0u);
    EXPECT_FALSE(form_.isVisible());

    // Placed again (after a zoom, say): the new labels replace the old ones.
    form_.OpenForSelectedTheme();
    form_.Edit1->setText("VALOR");
    form_.ComboBox1->setCurrentText("15");
    form_.SpeedButton1Click();
    ASSERT_TRUE(Placer(*layer));
    // Placed again at size 15, the background is still the original renderer and not the first
    // placer, and the height is 9 / 150 = 0.06.
    EXPECT_EQ(Placer(*layer)->BackgroundRenderer(), before);
    EXPECT_DOUBLE_EQ(Placer(*layer)->DefaultSymbol()->Height(), width / 150);
}

TEST_F(LabelWindowTest, AnEmptyFieldBoxOnlyClosesTheWindow) {
    const auto layer = AddTheme(MakeShapefile("areas", wkbPolygon, {{1, "a"}}));
    const auto before = layer->Renderer();
    form_.OpenForSelectedTheme();
    // Edit1 is empty after opening, so the press leaves the renderer unchanged and only hides the
    // window.
    form_.SpeedButton1Click();
    EXPECT_EQ(layer->Renderer(), before);
    EXPECT_FALSE(form_.isVisible());
}

TEST_F(LabelWindowTest, AnUnknownFieldIsGivenToTheLabelPlacerAsTyped) {
    const auto layer = AddTheme(MakeShapefile("areas", wkbPolygon, {{1, "a"}}));
    form_.OpenForSelectedTheme();
    // The field name is not checked against the table.
    form_.Edit1->setText("SEM_CAMPO");
    form_.SpeedButton1Click();
    ASSERT_TRUE(Placer(*layer));
    EXPECT_EQ(Placer(*layer)->Field(), "SEM_CAMPO");
    host_.map.Refresh();  // draws without labels, and without failing
}

TEST_F(LabelWindowTest, RemoveTextTakesOffTheLabelsOnly) {
    // Removal is passed on to the host, which records it as RemoveLabels.
    form_.SpeedButton2Click();
    EXPECT_EQ(host_.calls, QStringList{"RemoveLabels"});
}

// Every labelled theme gets back the renderer under its labels, whatever it was; the others
// keep theirs.
TEST_F(LabelWindowTest, RemovedLabelsLeaveTheRenderersTheyWereDrawnOver) {
    const auto labelled = AddTheme(MakeShapefile("areas", wkbPolygon, {{1, "a"}, {2, "b"}}));
    const auto plain = AddTheme(MakeShapefile("outras", wkbPolygon, {{3, "c"}}));
    const auto classes = labelled->Renderer();
    const auto own = plain->Renderer();
    labels::PlaceLabels(*labelled, "NOME", 0.1);
    // Placing labels twice wraps the first placer; removing them must still give back the class
    // renderer.
    labels::PlaceLabels(*labelled, "NOME", 0.2);  // placed again after a zoom
    ASSERT_NE(labelled->Renderer(), classes);

    labels::RemoveLabels(host_.map.Layers());
    EXPECT_EQ(labelled->Renderer(), classes);
    EXPECT_EQ(plain->Renderer(), own);
}

}  // namespace
}  // namespace viewer_tests
