// The symbol editors: how they read their boxes, which class they change, and their refusals.
#include <QComboBox>
#include <QLineEdit>

#include "mapcontrol/error.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/value_map_renderer.h"
#include "theme_windows_fixture.h"
#include "value_renderer_fixture.h"
#include "viewer/dialogs/point_symbol_window.h"
#include "viewer/dialogs/polygon_symbol_window.h"
#include "viewer/dialogs/shape_preview.h"
#include "viewer/dialogs/symbol_target.h"
#include "viewer/model/symbol_choices.h"
#include "viewer/radio_group.h"
#include "viewer/state/symbol_editors.h"

using mapcontrol::Bgr;

namespace viewer_tests {
namespace {

// A name must match an entry exactly, accented and upper case. Trailing blanks are ignored but
// leading ones are not, and any other text gives no style.
TEST(SymbolChoices, LineStylesFromTheirNamesTrimmedAndExact) {
    struct Case {
        QString text;
        std::optional<int> style;
    };
    const Case cases[] = {{"SOLIDA", 0},
                          {"TRACEJADA", 1},
                          {"PONTILHADA", 2},
                          {"TRAÇO PONTO", 3},
                          {"TRAÇO TRAÇO PONTO ", 4},
                          {"TRAÇO TRAÇO PONTO", 4},
                          {"SOLIDA   ", 0},
                          {" SOLIDA", std::nullopt},
                          {"solida", std::nullopt},
                          {"TRACO PONTO", std::nullopt},
                          {"", std::nullopt}};
    for (const Case& c : cases) {
        EXPECT_EQ(symbols::LineStyleCode(c.text), c.style) << c.text.toStdString();
    }
    // Every entry of the list names its own position.
    for (int i = 0; i < symbols::kLineStyleNames.size(); ++i) {
        EXPECT_EQ(symbols::LineStyleCode(symbols::kLineStyleNames[i]), i);
    }
}

// Unlike line styles, a marker name with a trailing blank is refused. SizeOf reads the leading
// number after any blanks and gives 0 when there is none.
TEST(SymbolChoices, MarkersAndSizes) {
    EXPECT_EQ(symbols::MarkerStyleCode("CIRCULO"), 0);
    EXPECT_EQ(symbols::MarkerStyleCode("CRUZ"), 3);
    EXPECT_EQ(symbols::MarkerStyleCode("cruz"), std::nullopt);
    EXPECT_EQ(symbols::MarkerStyleCode("CRUZ "), std::nullopt);
    EXPECT_EQ(symbols::SizeOf("6"), 6);
    EXPECT_EQ(symbols::SizeOf("x"), 0);
    EXPECT_EQ(symbols::SizeOf(" 8x"), 8);
    EXPECT_EQ(symbols::SizeOf(""), 0);
}

// With the second argument 2, the lookup finds the checked theme at position 1 and counts one
// checked theme. ClassOfLegendEntry maps entry n to class n - 1, and the heading (0) and no
// selection (-1) give no class.
TEST(SymbolChoices, ThemeInQuestionAndLegendClass) {
    const std::vector<ThemeEntry> one = {{"a.shp", false}, {"b.shp", true}, {"c.shp", false}};
    EXPECT_EQ(symbols::FindThemeInQuestion(one, 2).position, 1);
    EXPECT_EQ(symbols::FindThemeInQuestion(one, 2).checkedCount, 1);
    const std::vector<ThemeEntry> two = {{"a.shp", true}, {"b.shp", true}};
    EXPECT_EQ(symbols::FindThemeInQuestion(two, 0).position, 0);
    EXPECT_EQ(symbols::FindThemeInQuestion(two, 0).checkedCount, 2);
    EXPECT_EQ(symbols::ClassOfLegendEntry(3), 2);
    EXPECT_EQ(symbols::ClassOfLegendEntry(0), std::nullopt);
    EXPECT_EQ(symbols::ClassOfLegendEntry(-1), std::nullopt);
}

class SymbolEditorsTest : public ThemeWindowsFixture {
  protected:
    // Installs a value renderer on the NOME field with three classes, a, b and c, all at style 0.
    // The tests pass 0 for markers, 1 for lines and 2 for fills.
    std::shared_ptr<mapcontrol::ValueMapRenderer> Classify(mapcontrol::MapLayer& layer,
                                                           int symbolType) {
        auto renderer = MakeValueRenderer("NOME", {"a", "b", "c"}, symbolType,
                                          [](int, mapcontrol::Symbol& s) { s.SetStyle(0); });
        layer.SetRenderer(renderer);
        return renderer;
    }

    // Both editors are built with this state, so it must be declared above them. A colour chosen
    // through one form is then seen by the other.
    SymbolEditorState state_;
    TForm9 form9_{state_, host_.map, host_, host_, host_};
    TForm11 form11_{state_, host_.map, host_, host_, host_};
};

// Legend entry 2 selects class 1. The name with a trailing blank resolves to style 4, the colour
// is stored as Bgr, class 0 keeps style 0, the legend is rebuilt once, and the window hides.
TEST_F(SymbolEditorsTest, LineStyleSizeAndColourGoToTheClassOfTheLegendEntry) {
    const auto layer = AddTheme(MakeShapefile("linhas", wkbLineString, {{1, "a"}, {2, "b"}}));
    const auto renderer = Classify(*layer, 1);
    host_.legendEntry = 2;  // class 1
    state_.SymbolColor = QColor(10, 20, 30);
    form9_.ComboBox1->setCurrentText("TRAÇO TRAÇO PONTO ");
    form9_.show();
    form9_.SpeedButton5Click();
    EXPECT_EQ(renderer->Symbol(1)->Style(), 4);
    EXPECT_EQ(renderer->Symbol(1)->Color(), Bgr(10, 20, 30));
    EXPECT_EQ(renderer->Symbol(0)->Style(), 0);
    EXPECT_EQ(state_.SymbolStyleCode, "4");
    EXPECT_EQ(state_.SymbolSize, 6);
    EXPECT_EQ(host_.calls, QStringList{"BuildLegend"});
    EXPECT_FALSE(form9_.isVisible());

    // A name typed over the box that names no style keeps the last run's style.
    form9_.ComboBox1->setCurrentText("ONDULADA");
    // The typed name matches nothing, so this run applies the style 4 left by the previous run,
    // now to class 0.
    host_.legendEntry = 1;
    form9_.SpeedButton5Click();
    EXPECT_EQ(renderer->Symbol(0)->Style(), 4);
}

// No style name has matched yet, so the symbol keeps its style 2, while the colour is still
// applied.
TEST_F(SymbolEditorsTest, BeforeAnyStyleMatchesNoStyleIsSet) {
    const auto layer = AddTheme(MakeShapefile("linhas", wkbLineString, {{1, "a"}}));
    const auto renderer = Classify(*layer, 1);
    renderer->Symbol(0)->SetStyle(2);
    host_.legendEntry = 1;
    form9_.SpeedButton5Click();
    EXPECT_EQ(renderer->Symbol(0)->Style(), 2);
    EXPECT_EQ(renderer->Symbol(0)->Color(), Bgr(0, 0, 0));  // black before any colour choice
}

// Legend entry 3 selects class 2. The triangle button shows its name in Edit1 and sets style 2.
// The size comes from ComboBox2 by the SizeOf rules, and the symbol type stays a marker.
TEST_F(SymbolEditorsTest, MarkersTakeStyleAndSizeFromTheBoxes) {
    const auto layer = AddTheme(MakeShapefile("pontos", wkbPoint, {{1, "a"}}));
    const auto renderer = Classify(*layer, 0);
    host_.legendEntry = 3;
    form9_.SpeedButton2Click();  // "TRIANGULO"
    EXPECT_EQ(form9_.Edit1->text(), "TRIANGULO");
    struct Case {
        const char* size;
        int expected;
    };
    for (const Case c : {Case{"6", 6}, Case{"x", 0}, Case{" 8x", 8}}) {
        form9_.ComboBox2->setCurrentText(c.size);
        form9_.SpeedButton5Click();
        EXPECT_EQ(renderer->Symbol(2)->Size(), c.expected) << c.size;
        EXPECT_EQ(renderer->Symbol(2)->Style(), 2);
        EXPECT_EQ(renderer->Symbol(2)->SymbolType(), 0);
    }
}

TEST_F(SymbolEditorsTest, PureRedFromEitherColourDialogIsStoredOffTransparent) {
    // Each colour dialog call takes the next queued colour. Both editors store pure red as (255,
    // 2, 2) in the shared state and in their previews.
    dialogs_.colors = {QColor(255, 0, 0), QColor(255, 0, 0)};
    form9_.SpeedButton4Click();
    EXPECT_EQ(state_.SymbolColor, QColor(255, 2, 2));
    EXPECT_EQ(form9_.Shape1->BrushColor(), QColor(255, 2, 2));
    state_.SymbolColor = Qt::black;
    form11_.SpeedButton1Click();
    EXPECT_EQ(state_.SymbolColor, QColor(255, 2, 2));
    EXPECT_EQ(form11_.Shape1->BrushColor(), QColor(255, 2, 2));
}

TEST_F(SymbolEditorsTest, PolygonFillStyleOutlineAndPreviewColour) {
    const auto layer = AddTheme(MakeShapefile("areas", wkbPolygon, {{1, "a"}}));
    const auto renderer = Classify(*layer, 2);
    host_.legendEntry = 1;
    dialogs_.colors = {QColor(0, 128, 0)};
    form11_.SpeedButton1Click();
    // RadioGroup1's index is the fill style and Edit1 the outline size. RadioGroup2 at index 1
    // leaves the outline off.
    form11_.RadioGroup1->SetItemIndex(6);
    form11_.RadioGroup2->SetItemIndex(1);
    form11_.Edit1->setText("3");
    form11_.SpeedButton2Click();
    const auto symbol = renderer->Symbol(0);
    EXPECT_EQ(symbol->Color(), Bgr(0, 128, 0));
    EXPECT_EQ(symbol->Style(), 6);
    EXPECT_FALSE(symbol->Outline());
    EXPECT_EQ(symbol->Size(), 3);
    EXPECT_EQ(host_.calls, QStringList{"BuildLegend"});
}

// Every refusal must leave the styles at 0, make no host calls and record no style code.
TEST_F(SymbolEditorsTest, TheRefusalsChangeNothing) {
    const auto areas = AddTheme(MakeShapefile("areas", wkbPolygon, {{1, "a"}}));
    const auto lines = AddTheme(MakeShapefile("linhas", wkbLineString, {{1, "a"}}));
    const auto fills = Classify(*areas, 2);
    const auto strokes = Classify(*lines, 1);
    form9_.ComboBox1->setCurrentText("PONTILHADA");
    form11_.RadioGroup1->SetItemIndex(4);
    host_.legendEntry = 1;

    // Two themes checked.
    form9_.SpeedButton5Click();
    form11_.SpeedButton2Click();
    // One checked, but classified by statistics.
    host_.themes[1].checked = false;
    // Only the areas theme stays checked, but it is marked as classified by statistics.
    host_.statistical[0] = true;
    form9_.SpeedButton5Click();
    // The heading or no legend entry selected.
    host_.statistical[0] = false;
    host_.themes[0].checked = false;
    host_.themes[1].checked = true;
    // Entry 0 is the legend heading and -1 is no selection; neither names a class.
    for (int entry : {0, -1}) {
        host_.legendEntry = entry;
        form9_.SpeedButton5Click();
        form11_.SpeedButton2Click();
    }
    EXPECT_EQ(strokes->Symbol(0)->Style(), 0);
    EXPECT_EQ(fills->Symbol(0)->Style(), 0);
    EXPECT_TRUE(host_.calls.isEmpty());
    EXPECT_TRUE(state_.SymbolStyleCode.isEmpty());
}

// The label placer wraps the value renderer as its background. The edit reaches the background's
// class 1, and the layer still keeps the placer as its renderer.
TEST_F(SymbolEditorsTest, ALabelledThemeIsEditedThroughItsBackgroundClasses) {
    const auto layer = AddTheme(MakeShapefile("areas", wkbPolygon, {{1, "a"}}));
    const auto renderer = Classify(*layer, 2);
    auto placer = mapcontrol::CreateLabelPlacer();
    placer->SetBackgroundRenderer(renderer);
    layer->SetRenderer(placer);
    host_.legendEntry = 2;
    form11_.RadioGroup1->SetItemIndex(7);
    form11_.SpeedButton2Click();
    EXPECT_EQ(renderer->Symbol(1)->Style(), 7);
    EXPECT_EQ(renderer->Symbol(1)->Color(), Bgr(255, 255, 255));  // the preview is white
    EXPECT_EQ(layer->Renderer(), placer);
}

TEST_F(SymbolEditorsTest, AClassBeyondTheRendererIsReported) {
    const auto layer = AddTheme(MakeShapefile("areas", wkbPolygon, {{1, "a"}}));
    Classify(*layer, 2);
    // Entry 9 selects class 8, but Classify made only three classes, so the apply throws.
    host_.legendEntry = 9;
    EXPECT_THROW(form11_.SpeedButton2Click(), mapcontrol::MapControlError);
}

}  // namespace
}  // namespace viewer_tests
