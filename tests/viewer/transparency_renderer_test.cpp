// The see-through renderer of the transparency switch.
#include <gtest/gtest.h>

#include "mapcontrol/map_layer.h"
#include "mapcontrol/value_map_renderer.h"
#include "theme_windows_fixture.h"
#include "viewer/model/transparency.h"

using mapcontrol::Bgr;

namespace viewer_tests {
namespace {

// Uses ThemeWindowsFixture as it is, for AddTheme, MakeShapefile and CopySampleTheme.
class TransparencyRendererTest : public ThemeWindowsFixture {};

// Three polygons with texts "a", "b", "a" give one value per distinct text on NOME. Each value
// gets an outline symbol of type 2 and style 1.
TEST_F(TransparencyRendererTest, PolygonsBecomeOutlinesKeyedOnTheLastTextField) {
    const auto layer = AddTheme(MakeShapefile("areas", wkbPolygon, {{1, "a"}, {2, "b"}, {3, "a"}}));
    const auto renderer = ApplyTransparentRenderer(*layer);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(layer->Renderer(), renderer);
    EXPECT_EQ(renderer->Field(), "NOME");
    ASSERT_EQ(renderer->ValueCount(), 2);
    EXPECT_EQ(renderer->Value(0), "a");
    EXPECT_EQ(renderer->Value(1), "b");
    EXPECT_EQ(renderer->Symbol(0)->SymbolType(), 2);
    EXPECT_EQ(renderer->Symbol(1)->Style(), 1);
}

// Each value of a point theme gets a symbol of type 0 and style 0 in Bgr(255, 0, 0).
TEST_F(TransparencyRendererTest, PointsBecomePureRedCircles) {
    const auto layer = AddTheme(MakeShapefile("pontos", wkbPoint, {{1, "a"}, {2, "b"}}));
    const auto renderer = ApplyTransparentRenderer(*layer);
    ASSERT_TRUE(renderer);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(renderer->Symbol(i)->SymbolType(), 0);
        EXPECT_EQ(renderer->Symbol(i)->Style(), 0);
        EXPECT_EQ(renderer->Symbol(i)->Color(), Bgr(255, 0, 0));
    }
}

// Needs the sample nc.shp and is skipped without it.
TEST_F(TransparencyRendererTest, KeyedOnTheLastTextFieldOfARealTable) {
    QUINTARA_SAMPLE_OR_SKIP(sample, "nc.shp");
    const auto layer = AddTheme(CopySampleTheme("nc"));
    // nc's text fields are NAME and FIPS, among numbers before and after them.
    EXPECT_EQ(ApplyTransparentRenderer(*layer)->Field(), "FIPS");
}

// With numbers only, the first field VALOR is keyed, and the repeated 1.5 leaves two distinct
// values.
TEST_F(TransparencyRendererTest, AllNumericFieldsKeyOnTheFirst) {
    const auto layer =
        AddTheme(MakeShapefile("numeros", wkbPolygon, {{1.5, ""}, {2, ""}, {1.5, ""}}, false));
    const auto renderer = ApplyTransparentRenderer(*layer);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->Field(), "VALOR");
    EXPECT_EQ(renderer->ValueCount(), 2);
}

}  // namespace
}  // namespace viewer_tests
