/*
 * Checks the drawing side of the map control. It covers colour packing and default class colours,
 * and symbols that change type. It covers value map renderers, which class features by the exact
 * text of a field, and class breaks renderers, which class numbers against breaks. It also covers
 * label placers with an optional background renderer, the Strings list of distinct texts, and the
 * factory functions. A layer asks its renderer for each feature's symbol through SymbolOf, and a
 * renderer can also plan the symbols of many features at once; the tests require both paths to
 * agree. Renderers stay live: changing their values, field or counts after SetRenderer changes the
 * answers without setting the renderer again.
 */
#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>

#include "mapcontrol/factories.h"
#include "model_support.h"

using namespace mapcontrol;
using modeltest::OpenLayer;
using modeltest::Square;

namespace {

// Five squares with ROCHA granito, basalto, granito, NULL, "Granito" and TEOR 1, 2.5, 3, 7, NULL.
class ModelRendererFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        // Features are indexed 0 to 4 in row order; the NULL ROCHA of feature 3 and the NULL TEOR
        // of feature 4 let tests see how NULLs are classed.
        const QString path = modeltest::WriteShapefile(
            dir_.path(), "r.shp", wkbPolygon, {{"ROCHA", OFTString, 20}, {"TEOR", OFTReal, 8, 1}},
            {{Square(0, 0, 1), {"granito", "1"}},
             {Square(2, 0, 1), {"basalto", "2.5"}},
             {Square(4, 0, 1), {"granito", "3"}},
             {Square(6, 0, 1), {std::nullopt, "7"}},
             {Square(8, 0, 1), {"Granito", std::nullopt}}});
        layer_ = OpenLayer(path);
    }

    QTemporaryDir dir_;
    std::shared_ptr<MapLayer> layer_;
};

}  // namespace

TEST(ModelColors, BgrOrderAndQColorRoundTrip) {
    // Colours pack as 0x00BBGGRR with red in the low byte, so pure red is 0x0000ff; Bgr takes red,
    // green, blue in that order, giving 0x0202ff for (255, 2, 2).
    EXPECT_EQ(FromQColor(QColor(255, 0, 0)), 0x0000ffu);
    EXPECT_EQ(FromQColor(QColor(0, 0, 255)), 0xff0000u);
    EXPECT_EQ(ToQColor(0x00336699u), QColor(0x99, 0x66, 0x33));
    EXPECT_EQ(Bgr(255, 2, 2), 0x0202ffu);
}

TEST(ModelColors, DefaultColoursAreDeterministicDistinctAndNeverPureRed) {
    QSet<quint32> seen;
    // Each colour is computed twice to show it depends only on the index. Every colour must keep
    // the top byte clear and avoid pure red, and only the first 60 must be pairwise distinct.
    for (int i = 0; i < 5000; ++i) {
        const quint32 c = DefaultClassColor(i);
        ASSERT_NE(c, Bgr(255, 0, 0)) << i;
        ASSERT_EQ(c, DefaultClassColor(i));
        ASSERT_EQ(c & 0xff000000u, 0u);
        if (i < 60)
            seen.insert(c);
    }
    EXPECT_EQ(seen.size(), 60);
    EXPECT_NE(DefaultClassColor(0), DefaultClassColor(1));
}

TEST(ModelSymbol, TypeChangeKeepsColourAndMovesDefaultSize) {
    auto symbol = CreateSymbol();
    symbol->SetColor(Bgr(10, 20, 30));
    symbol->SetStyle(9);  // dark grey fill
    symbol->SetSymbolType(Symbol::Marker);
    // The colour survives a change of type, while the size moves to the new type's default: 7 for
    // markers, later 1 for lines, where style 3 is kept.
    EXPECT_EQ(symbol->Color(), Bgr(10, 20, 30));
    EXPECT_EQ(symbol->Style(), 0);  // markers have no style 9
    EXPECT_EQ(symbol->Size(), 7);
    symbol->SetStyle(3);
    symbol->SetSymbolType(Symbol::Line);
    EXPECT_EQ(symbol->Style(), 3);
    EXPECT_EQ(symbol->Size(), 1);
}

TEST_F(ModelRendererFixture, ValueMapClassesByExactValueText) {
    auto renderer = CreateValueMapRenderer();
    renderer->SetField("ROCHA");
    renderer->SetValueCount(2);
    renderer->SetValue(0, "granito");
    renderer->SetValue(1, "basalto");
    layer_->SetRenderer(renderer);
    // Features 0 and 2 are both "granito" and get the same symbol object, that of class 0.
    EXPECT_EQ(layer_->SymbolOf(0), renderer->Symbol(0));
    EXPECT_EQ(layer_->SymbolOf(1), renderer->Symbol(1));
    EXPECT_EQ(layer_->SymbolOf(2), renderer->Symbol(0));
    EXPECT_EQ(layer_->SymbolOf(3), nullptr);  // NULL is "", no class
    EXPECT_EQ(layer_->SymbolOf(4), nullptr);  // "Granito": case differs
    // With the default symbol on, a value in no class gets DefaultSymbol instead of nullptr.
    renderer->SetUseDefault(true);
    EXPECT_EQ(layer_->SymbolOf(4), renderer->DefaultSymbol());
    // Reassigning class 1 reclassifies at once: feature 4 joins class 1, and feature 1, "basalto",
    // now falls to the default.
    renderer->SetValue(1, "Granito");
    EXPECT_EQ(layer_->SymbolOf(4), renderer->Symbol(1));
    EXPECT_EQ(layer_->SymbolOf(1), renderer->DefaultSymbol());
}

// The classes of the features are remembered between redraws: a new field, fewer classes, a
// reopened layer or another layer sharing the renderer must still get their own.
TEST_F(ModelRendererFixture, ValueMapFollowsFieldValuesAndLayers) {
    auto renderer = CreateValueMapRenderer();
    renderer->SetField("ROCHA");
    renderer->SetValueCount(2);
    renderer->SetValue(0, "granito");
    renderer->SetValue(1, "basalto");
    layer_->SetRenderer(renderer);
    EXPECT_EQ(layer_->SymbolOf(1), renderer->Symbol(1));
    // Changing the field reclassifies: feature 1's TEOR reads "2.5" and matches class 0, while
    // class 1 still holds "basalto", which no TEOR text matches.
    renderer->SetField("TEOR");
    renderer->SetValue(0, "2.5");
    EXPECT_EQ(layer_->SymbolOf(1), renderer->Symbol(0));
    // Feature 0's TEOR of 1 reads with its declared decimal and matches neither value.
    EXPECT_EQ(layer_->SymbolOf(0), nullptr);
    renderer->SetField("ROCHA");
    renderer->SetValueCount(1);
    renderer->SetValue(0, "basalto");
    EXPECT_EQ(layer_->SymbolOf(1), renderer->Symbol(0));
    // After the file is read again, feature 1 (basalto) keeps class 0 and feature 2 (granito) has
    // no class.
    ASSERT_TRUE(layer_->Open());  // the same file read again
    EXPECT_EQ(layer_->SymbolOf(1), renderer->Symbol(0));
    EXPECT_EQ(layer_->SymbolOf(2), nullptr);
    const QString other =
        modeltest::WriteShapefile(dir_.path(), "o.shp", wkbPolygon, {{"ROCHA", OFTString, 20}},
                                  {{Square(0, 0, 1), {"granito"}}, {Square(2, 0, 1), {"granito"}}});
    auto second = OpenLayer(other);
    second->SetRenderer(renderer);
    // Feature 1 of the second layer is "granito", which has no class, though it shares the
    // renderer; layer_ keeps its own answer afterwards.
    EXPECT_EQ(second->SymbolOf(1), nullptr);
    EXPECT_EQ(layer_->SymbolOf(1), renderer->Symbol(0));
    EXPECT_EQ(second->SymbolOf(5), nullptr);  // beyond the layer
}

// The symbols of many features at once (as a drawing plans them) are those given one by one:
// texts, reals and integers, NULLs, values in no class, with and without the default symbol.
struct PlanCase {
    const char* field;
    // Class values in class order, compared with each feature's field text.
    std::vector<QString> values;
    bool useDefault;
    std::vector<int> classes;  // of features 0..5: -1 none, -2 the default symbol
};

class ValueMapPlan : public ::testing::TestWithParam<PlanCase> {};

TEST_P(ValueMapPlan, GivesEachFeatureItsSymbolFor) {
    QTemporaryDir dir;
    // The six features mix a NULL, an empty text, repeated values and "xisto", which no case
    // lists, so each case meets matched, unmatched and NULL values.
    const QString path = modeltest::WriteShapefile(
        dir.path(), "p.shp", wkbPolygon,
        {{"ROCHA", OFTString, 20}, {"TEOR", OFTReal, 8, 1}, {"N", OFTInteger, 5}},
        {{Square(0, 0, 1), {"granito", "1", "4"}},
         {Square(2, 0, 1), {"basalto", "2.5", "7"}},
         {Square(4, 0, 1), {"granito", "3", "4"}},
         {Square(6, 0, 1), {std::nullopt, "7", std::nullopt}},
         {Square(8, 0, 1), {"", std::nullopt, "-2"}},
         {Square(9, 0, 1), {"xisto", "2.5", "7"}}});
    auto layer = OpenLayer(path);
    auto renderer = CreateValueMapRenderer();
    renderer->SetField(GetParam().field);
    renderer->SetValueCount(static_cast<int>(GetParam().values.size()));
    for (size_t i = 0; i < GetParam().values.size(); ++i)
        renderer->SetValue(static_cast<int>(i), GetParam().values[i]);
    renderer->SetUseDefault(GetParam().useDefault);
    // First each feature's one-by-one symbol is checked against the expected class table.
    for (int f = 0; f < 6; ++f) {
        const int cls = GetParam().classes[static_cast<size_t>(f)];
        EXPECT_EQ(renderer->SymbolFor(*layer, f), cls == -2   ? renderer->DefaultSymbol()
                                                  : cls == -1 ? nullptr
                                                              : renderer->Symbol(cls))
            << "feature " << f;
    }
    // Then the same renderer plans all features, a subset and an empty list, and each planned
    // entry must match SymbolFor for that feature.
    for (const std::vector<int>& features :
         {std::vector<int>{0, 1, 2, 3, 4, 5}, std::vector<int>{1, 3, 5}, std::vector<int>{}}) {
        SymbolPlan plan;
        renderer->PlanSymbols(*layer, features, plan);
        ASSERT_EQ(plan.Size(), features.size());
        for (size_t i = 0; i < features.size(); ++i) {
            SCOPED_TRACE(features[i]);
            const std::shared_ptr<Symbol> expected = renderer->SymbolFor(*layer, features[i]);
            // A plan keeps its symbols in plan.symbols and, per position, an index into that list
            // or kNone when the feature gets no symbol.
            if (expected == nullptr) {
                EXPECT_EQ(plan.Which(i), SymbolPlan::kNone);
            } else {
                ASSERT_LT(plan.Which(i), plan.symbols.size());
                EXPECT_EQ(plan.symbols[plan.Which(i)], expected);
            }
        }
    }
}

// TEOR reals compare by text with their one declared decimal, so feature 3's 7 matches "7.0" and
// feature 4's NULL matches "". In the first N case, feature 3's NULL matches "" (class 2), -2
// matches class 1 and 7 falls to the default. The unknown field NONE sends every feature to the
// default.
INSTANTIATE_TEST_SUITE_P(
    Fields, ValueMapPlan,
    ::testing::Values(PlanCase{"ROCHA", {"granito", "basalto"}, false, {0, 1, 0, -1, -1, -1}},
                      PlanCase{"ROCHA", {"", "granito"}, true, {1, -2, 1, 0, 0, -2}},
                      PlanCase{"TEOR", {"2.5", "7.0", ""}, false, {-1, 0, -1, 1, 2, 0}},
                      PlanCase{"N", {"4", "-2", ""}, true, {0, -2, 0, 2, 1, -2}},
                      PlanCase{"N", {"7", "4"}, false, {1, 0, 1, -1, -1, 0}},
                      PlanCase{"NONE", {"4"}, true, {-2, -2, -2, -2, -2, -2}}));

TEST_F(ModelRendererFixture, ValueMapSymbolsAreLiveAndSurviveGrowth) {
    auto renderer = CreateValueMapRenderer();
    renderer->SetValueCount(2);
    const auto first = renderer->Symbol(0);
    first->SetColor(Bgr(1, 2, 3));
    // Growing from 2 to 5 classes keeps the existing symbol objects, so a held pointer and its
    // colour stay valid; new symbols take DefaultClassColor of their index.
    renderer->SetValueCount(5);
    EXPECT_EQ(renderer->Symbol(0), first);
    EXPECT_EQ(renderer->Symbol(0)->Color(), Bgr(1, 2, 3));
    EXPECT_EQ(renderer->Symbol(4)->Color(), DefaultClassColor(4));
    // Index 5 is past the five classes and yields nullptr.
    EXPECT_EQ(renderer->Symbol(5), nullptr);
    EXPECT_EQ(renderer->SymbolType(), Symbol::Fill);
    // The renderer's symbol type is applied to every class symbol and leaves their colours alone.
    renderer->SetSymbolType(Symbol::Line);
    EXPECT_EQ(renderer->Symbol(0)->SymbolType(), Symbol::Line);
    EXPECT_EQ(renderer->Symbol(0)->Color(), Bgr(1, 2, 3));
    EXPECT_EQ(renderer->Symbol(3)->Color(), DefaultClassColor(3));
    // Two renderers of the same size get the same colours.
    auto other = CreateValueMapRenderer();
    other->SetValueCount(5);
    EXPECT_EQ(other->Symbol(3)->Color(), renderer->Symbol(3)->Color());
}

TEST_F(ModelRendererFixture, ValueMapFromStringsOfAllRecords) {
    // As the theme loader does: the distinct values in first-met order become the classes.
    auto values = CreateStrings();
    for (Recordset r = layer_->Records(); !r.Eof(); r.MoveNext()) {
        values->Add(r.Fields().Item("ROCHA").ValueAsString());
    }
    ASSERT_EQ(values->Count(), 4);
    EXPECT_EQ(values->Item(0), "granito");
    EXPECT_EQ(values->Item(1), "basalto");
    // Feature 3's NULL reads as "" and becomes a class of its own, so every feature, NULL
    // included, gets a symbol.
    EXPECT_EQ(values->Item(2), "");
    EXPECT_EQ(values->Item(3), "Granito");
    auto renderer = CreateValueMapRenderer();
    renderer->SetField("ROCHA");
    renderer->SetValueCount(values->Count());
    for (int i = 0; i < values->Count(); ++i) renderer->SetValue(i, values->Item(i));
    layer_->SetRenderer(renderer);
    for (int f = 0; f < layer_->FeatureCount(); ++f) EXPECT_NE(layer_->SymbolOf(f), nullptr);
    EXPECT_EQ(layer_->SymbolOf(3), renderer->Symbol(2));
}

TEST(ModelStrings, KeepsEachTextOnceInFirstMetOrder) {
    Strings strings;
    // Add reports whether the text was new. Comparison is exact, so "B" and "a " differ from "b"
    // and "a", and "" is kept like any other text.
    EXPECT_TRUE(strings.Add("b"));
    EXPECT_TRUE(strings.Add("a"));
    EXPECT_FALSE(strings.Add("b"));
    EXPECT_TRUE(strings.Add("B"));
    EXPECT_TRUE(strings.Add("a "));
    EXPECT_TRUE(strings.Add(""));
    EXPECT_EQ(strings.Count(), 5);
    EXPECT_EQ(strings.Item(0), "b");
    EXPECT_EQ(strings.Item(2), "B");
    // Indices outside 0..Count-1, such as 5 and -1, give an empty string.
    EXPECT_EQ(strings.Item(5), "");
    EXPECT_EQ(strings.Item(-1), "");
}

TEST(ModelStrings, ManyValues) {
    Strings strings;
    for (int round = 0; round < 3; ++round) {
        // Three rounds of 200000 adds repeat 150000 distinct numbers; the count stays 150000 and
        // "149999" keeps its first-met position.
        for (int i = 0; i < 200000; ++i) strings.Add(QString::number(i % 150000));
    }
    EXPECT_EQ(strings.Count(), 150000);
    EXPECT_EQ(strings.Item(149999), "149999");
}

TEST(ModelClassBreaks, ValueAtOrBelowABreakIsItsClassElseTheLast) {
    auto renderer = CreateClassBreaksRenderer();
    renderer->SetBreakCount(3);
    renderer->SetBreak(0, 10);
    renderer->SetBreak(1, 20);
    renderer->SetBreak(2, 30);
    // A value at or below break i is class i, and above the last break it is class 3: 10 is class
    // 0 but 10.0001 is class 1, and 30.5 is class 3.
    const std::vector<std::pair<double, int>> cases = {{-1e9, 0}, {10, 0}, {10.0001, 1}, {20, 1},
                                                       {25, 2},   {30, 2}, {30.5, 3},    {1e9, 3}};
    for (const auto& [value, cls] : cases) EXPECT_EQ(renderer->ClassOf(value), cls) << value;
    // Three breaks give four symbols, 0 to 3; index 4 is nullptr.
    EXPECT_EQ(renderer->Symbol(3) != nullptr, true);
    EXPECT_EQ(renderer->Symbol(4), nullptr);
}

TEST(ModelClassBreaks, GrowingOneAtATimeKeepsBreaksAndSymbols) {
    // The statistics window grows the count one break at a time, up to 150.
    auto renderer = CreateClassBreaksRenderer();
    // With no breaks there is still one symbol, index 0.
    renderer->SetBreakCount(0);
    std::vector<std::shared_ptr<Symbol>> symbols{renderer->Symbol(0)};
    for (int i = 0; i < 150; ++i) {
        renderer->SetBreakCount(renderer->BreakCount() + 1);
        renderer->SetBreak(renderer->BreakCount() - 1, i * 0.5);
        // Each added break adds a symbol at the new last index, and the earlier symbols stay the
        // same objects.
        symbols.push_back(renderer->Symbol(renderer->BreakCount()));
    }
    ASSERT_EQ(renderer->BreakCount(), 150);
    for (int i = 0; i < 150; ++i) ASSERT_DOUBLE_EQ(renderer->Break(i), i * 0.5);
    for (int i = 0; i <= 150; ++i) ASSERT_EQ(renderer->Symbol(i), symbols[i]) << i;
    // The last break is 149 * 0.5 = 74.5, so 74.6 lies above every break and goes to class 150.
    // The value 0.2 is above break 0 (0) and at or below break 1 (0.5), so it is class 1.
    EXPECT_EQ(renderer->ClassOf(74.6), 150);
    EXPECT_EQ(renderer->ClassOf(0.2), 1);
}

TEST(ModelClassBreaks, RampColorsRunsLinearlyOverAllSymbols) {
    auto renderer = CreateClassBreaksRenderer();
    renderer->SetBreakCount(4);  // five symbols
    // Five symbols share four equal steps, so each channel moves 50 per symbol: red runs 0 to 200,
    // blue 200 to 0, and green stays 100.
    renderer->RampColors(Bgr(0, 100, 200), Bgr(200, 100, 0));
    EXPECT_EQ(renderer->Symbol(0)->Color(), Bgr(0, 100, 200));
    EXPECT_EQ(renderer->Symbol(1)->Color(), Bgr(50, 100, 150));
    EXPECT_EQ(renderer->Symbol(2)->Color(), Bgr(100, 100, 100));
    EXPECT_EQ(renderer->Symbol(4)->Color(), Bgr(200, 100, 0));
    // With a single symbol, the ramp gives it the start colour.
    renderer->SetBreakCount(0);
    renderer->RampColors(Bgr(9, 9, 9), Bgr(200, 100, 0));
    EXPECT_EQ(renderer->Symbol(0)->Color(), Bgr(9, 9, 9));
}

TEST_F(ModelRendererFixture, ClassBreaksDrawByTheNumericField) {
    auto renderer = CreateClassBreaksRenderer();
    renderer->SetField("TEOR");
    renderer->SetBreakCount(2);
    renderer->SetBreak(0, 2.5);
    renderer->SetBreak(1, 5);
    renderer->SetSymbolType(Symbol::Fill);
    layer_->SetRenderer(renderer);
    // TEOR values 1 and 2.5 are at or below 2.5 (class 0); 3 is class 1; 7 exceeds both breaks
    // (class 2).
    EXPECT_EQ(layer_->SymbolOf(0), renderer->Symbol(0));
    EXPECT_EQ(layer_->SymbolOf(1), renderer->Symbol(0));
    EXPECT_EQ(layer_->SymbolOf(2), renderer->Symbol(1));
    EXPECT_EQ(layer_->SymbolOf(3), renderer->Symbol(2));
    EXPECT_EQ(layer_->SymbolOf(4), nullptr);  // NULL
}

TEST_F(ModelRendererFixture, LabelPlacerDrawsItsBackgroundOnlyWhenAsked) {
    auto background = CreateValueMapRenderer();
    background->SetField("ROCHA");
    background->SetValueCount(1);
    background->SetValue(0, "granito");
    auto labels = CreateLabelPlacer();
    labels->SetField("ROCHA");
    labels->SetBackgroundRenderer(background);
    labels->DefaultSymbol()->SetHeight(12.5);
    labels->DefaultSymbol()->SetColor(0);
    layer_->SetRenderer(labels);
    // A label placer gives features no symbol of its own: until the background is switched on
    // SymbolOf yields nullptr, then the background renderer's symbol.
    EXPECT_EQ(layer_->SymbolOf(0), nullptr);
    labels->SetDrawBackground(true);
    EXPECT_EQ(layer_->SymbolOf(0), background->Symbol(0));
    EXPECT_EQ(labels->LabelText(*layer_, 1), "basalto");
    EXPECT_EQ(labels->DefaultSymbol()->Height(), 12.5);
    // EffectiveRenderer resolves to the renderer that gives feature symbols: the background here,
    // a plain renderer itself, and nullptr for nullptr.
    EXPECT_EQ(EffectiveRenderer(labels), background);
    EXPECT_EQ(EffectiveRenderer(background), background);
    EXPECT_EQ(EffectiveRenderer(nullptr), nullptr);
    // FieldsUsed lists the label field and then the background's field, keeping the repeat.
    EXPECT_EQ(labels->FieldsUsed(), (QStringList{"ROCHA", "ROCHA"}));
}

TEST(ModelLabelPlacer, RefusesItselfAsBackground) {
    auto a = CreateLabelPlacer();
    auto b = CreateLabelPlacer();
    b->SetBackgroundRenderer(a);
    // A background that would close a cycle, through another placer or with itself, is refused and
    // leaves none set.
    a->SetBackgroundRenderer(b);  // would make a loop
    EXPECT_EQ(a->BackgroundRenderer(), nullptr);
    a->SetBackgroundRenderer(a);
    EXPECT_EQ(a->BackgroundRenderer(), nullptr);
    a->SetDrawBackground(true);
    EXPECT_EQ(EffectiveRenderer(b), a);
}

TEST(ModelLabelPlacer, AnchorsAtPointsLineMiddlesAndInsidePolygons) {
    QTemporaryDir dir;
    // The second point has an empty geometry text, so it has no anchor.
    auto points = OpenLayer(modeltest::WriteShapefile(dir.path(), "p.shp", wkbPoint, {},
                                                      {{"POINT(3 4)", {}}, {"", {}}}));
    auto lines = OpenLayer(modeltest::WriteShapefile(dir.path(), "l.shp", wkbLineString, {},
                                                     {{"LINESTRING(0 0,10 0,10 10)", {}}}));
    // A U shape: the centre of its bounds lies in the notch, outside the polygon.
    auto polygons = OpenLayer(
        modeltest::WriteShapefile(dir.path(), "u.shp", wkbPolygon, {},
                                  {{"POLYGON((0 0,10 0,10 10,8 10,8 2,2 2,2 10,0 10,0 0))", {}}}));
    Point anchor;
    ASSERT_TRUE(LabelPlacer::LabelAnchor(*points, 0, anchor));
    EXPECT_DOUBLE_EQ(anchor.x, 3);
    EXPECT_DOUBLE_EQ(anchor.y, 4);
    EXPECT_FALSE(LabelPlacer::LabelAnchor(*points, 1, anchor));
    // The line is 20 units long, and its anchor lies halfway along it, 10 units in, at the corner
    // (10, 0).
    ASSERT_TRUE(LabelPlacer::LabelAnchor(*lines, 0, anchor));
    EXPECT_DOUBLE_EQ(anchor.x, 10);
    EXPECT_DOUBLE_EQ(anchor.y, 0);
    ASSERT_TRUE(LabelPlacer::LabelAnchor(*polygons, 0, anchor));
    // The polygon's anchor must fall inside the shape, which a point search proves by finding the
    // one polygon.
    EXPECT_EQ(polygons->SearchShape(anchor).Count(), 1) << anchor.x << " " << anchor.y;
}

TEST(ModelFactories, EachCallMakesAFreshObject) {
    EXPECT_NE(CreateMapLayer(), CreateMapLayer());
    EXPECT_NE(CreateValueMapRenderer(), CreateValueMapRenderer());
    EXPECT_NE(CreateSymbol(), CreateSymbol());
    // Image layers report type 1 and map layers 0. A new map layer starts visible, and a new label
    // placer places labels with its background off.
    EXPECT_EQ(CreateImageLayer()->LayerType(), 1);
    EXPECT_EQ(CreateMapLayer()->LayerType(), 0);
    EXPECT_TRUE(CreateMapLayer()->Visible());
    auto labels = CreateLabelPlacer();
    EXPECT_FALSE(labels->DrawBackground());
    EXPECT_TRUE(labels->PlaceOn());
}
