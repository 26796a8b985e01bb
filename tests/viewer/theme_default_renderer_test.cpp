/*
 * Checks ApplyDefaultRenderer and DefaultSymbolType. Each test writes a shapefile with two text
 * fields into a temporary folder, opens it as a map layer, and inspects the value-map renderer put
 * on it: which field it classes, its classes and their order, and the symbols they draw with.
 * Polygons, lines and points are each checked for their own symbol type. One test builds hundreds
 * of unique values to check that symbols are made only when a class asks for one. A last test
 * repeats the field and first-value checks on a sample shapefile and is skipped when that file is
 * absent.
 */
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "mapcontrol/attribute_table.h"
#include "mapcontrol/factories.h"
#include "support/shapefile_writer.h"
#include "support/test_data.h"
#include "viewer/model/default_renderer.h"

namespace {

// One feature to write: its geometry as WKT text and the two text values that go into NOME and
// CLASSE.
struct Feature {
    QString wkt;
    QString first;  // value of the first field
    QString last;   // value of the last field
};

// Writes a small shapefile with two text fields ("NOME", "CLASSE") through OGR.
QString WriteShapefile(const QString& folder, const QString& name, OGRwkbGeometryType type,
                       const std::vector<Feature>& features) {
    // The shapefile's main file path; the layer is later opened from this path.
    const QString path = folder + "/" + name + ".shp";
    std::vector<support::ShapeFeature> rows;
    for (const Feature& f : features) {
        // Each row pairs the geometry text with its field values in field order, so first fills
        // NOME and last fills CLASSE.
        rows.push_back({f.wkt.toStdString(), {f.first.toStdString(), f.last.toStdString()}});
    }
    // EXPECT rather than ASSERT: a failed write is recorded, the path is still returned, and the
    // test goes on to fail when the layer is opened.
    EXPECT_TRUE(support::WriteShapefile(path, type, {{"NOME"}, {"CLASSE"}}, rows));
    return path;
}

// Creates a layer for the file and opens it; on failure the layer's own error text is added to the
// test output, and the layer is returned either way.
std::shared_ptr<mapcontrol::MapLayer> OpenLayer(const QString& path) {
    auto layer = mapcontrol::CreateMapLayer();
    layer->SetFile(path);
    EXPECT_TRUE(layer->Open()) << layer->LastError().toStdString();
    return layer;
}

// Copies the class values in renderer index order, so comparing the result with a list checks the
// order of the classes as well as the values.
QStringList ValuesOf(const mapcontrol::ValueMapRenderer& renderer) {
    QStringList values;
    for (int i = 0; i < renderer.ValueCount(); ++i) {
        values << renderer.Value(i);
    }
    return values;
}

// Each test gets its own temporary folder, which QTemporaryDir removes when the fixture is
// destroyed.
class DefaultRendererTest : public testing::Test {
  protected:
    QTemporaryDir dir_;
};

// Granito, Arenito, Granito, Basalto in CLASSE give three classes: the repeated Granito adds none,
// and the rest keep the order in which features first show them.
TEST_F(DefaultRendererTest, LastFieldFirstMetOrderAllBlue) {
    const QString path = WriteShapefile(dir_.path(), "pol", wkbPolygon,
                                        {{"POLYGON((0 0,1 0,1 1,0 0))", "a", "Granito"},
                                         {"POLYGON((1 0,2 0,2 1,1 0))", "b", "Arenito"},
                                         {"POLYGON((2 0,3 0,3 1,2 0))", "c", "Granito"},
                                         {"POLYGON((3 0,4 0,4 1,3 0))", "d", "Basalto"}});
    auto layer = OpenLayer(path);
    auto renderer = ApplyDefaultRenderer(*layer);
    ASSERT_TRUE(renderer);
    // The returned renderer is the very object installed on the layer, not a copy.
    EXPECT_EQ(layer->Renderer(), renderer);
    EXPECT_EQ(renderer->Field(), QStringLiteral("CLASSE"));
    EXPECT_EQ(ValuesOf(*renderer), (QStringList{"Granito", "Arenito", "Basalto"}));
    EXPECT_EQ(renderer->SymbolType(), mapcontrol::Symbol::Fill);
    for (int i = 0; i < renderer->ValueCount(); ++i) {
        EXPECT_EQ(renderer->Symbol(i)->Color(), mapcontrol::Bgr(0, 0, 255)) << i;
        EXPECT_EQ(renderer->Symbol(i)->SymbolType(), mapcontrol::Symbol::Fill) << i;
    }
}

// Two lines with the same CLASSE value collapse into a single class drawn with a line symbol.
TEST_F(DefaultRendererTest, EqualValuesGiveOneBlueClass) {
    const QString path = WriteShapefile(
        dir_.path(), "ln", wkbLineString,
        {{"LINESTRING(0 0,1 1)", "a", "Falha"}, {"LINESTRING(1 1,2 0)", "b", "Falha"}});
    auto layer = OpenLayer(path);
    auto renderer = ApplyDefaultRenderer(*layer);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(ValuesOf(*renderer), QStringList{"Falha"});
    EXPECT_EQ(renderer->SymbolType(), mapcontrol::Symbol::Line);
    EXPECT_EQ(renderer->Symbol(0)->Color(), kDefaultThemeColor);
}

// With no features there are no values, yet the field is still taken from the table's columns, so
// CLASSE is chosen.
TEST_F(DefaultRendererTest, EmptyTableGivesNoClasses) {
    const QString path = WriteShapefile(dir_.path(), "vazio", wkbPoint, {});
    auto layer = OpenLayer(path);
    auto renderer = ApplyDefaultRenderer(*layer);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->ValueCount(), 0);
    EXPECT_EQ(renderer->Field(), QStringLiteral("CLASSE"));
}

// Points get marker symbols of style 0, in the default theme colour.
TEST_F(DefaultRendererTest, PointsGetCircleMarkers) {
    const QString path = WriteShapefile(dir_.path(), "pt", wkbPoint,
                                        {{"POINT(0 0)", "a", "1"}, {"POINT(1 1)", "b", "2"}});
    auto layer = OpenLayer(path);
    auto renderer = ApplyDefaultRenderer(*layer);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->SymbolType(), mapcontrol::Symbol::Marker);
    for (int i = 0; i < renderer->ValueCount(); ++i) {
        EXPECT_EQ(renderer->Symbol(i)->Style(), 0);
        EXPECT_EQ(renderer->Symbol(i)->SymbolType(), mapcontrol::Symbol::Marker);
        EXPECT_EQ(renderer->Symbol(i)->Color(), kDefaultThemeColor);
    }
}

// A last field unique to each feature (an ID) gives one class per feature, all drawn with one
// symbol; a class's own symbol is made when asked for, blue like the others, and draws that
// class alone.
TEST_F(DefaultRendererTest, UniqueLastFieldSharesOneSymbolUntilAClassIsAskedFor) {
    // 300 points whose last field runs 5000 to 5299, so every feature is its own class and class
    // 299 holds "5299".
    std::vector<Feature> features;
    for (int i = 0; i < 300; ++i) {
        features.push_back(
            {QString::fromStdString(support::PointWkt(i, 0)), "p", QString::number(5000 + i)});
    }
    auto layer = OpenLayer(WriteShapefile(dir_.path(), "ids", wkbPoint, features));
    auto renderer = ApplyDefaultRenderer(*layer);
    ASSERT_TRUE(renderer);
    ASSERT_EQ(renderer->ValueCount(), 300);
    EXPECT_EQ(renderer->Value(299), "5299");
    // Indices of every feature, 0 to 299, for the symbol plan to cover the whole layer.
    std::vector<int> all(300);
    for (int f = 0; f < 300; ++f) all[static_cast<size_t>(f)] = f;
    mapcontrol::SymbolPlan plan;
    // Planning all 300 features yields one symbol object, because no class has yet asked for its
    // own.
    renderer->PlanSymbols(*layer, all, plan);
    ASSERT_EQ(plan.symbols.size(), 1u);
    EXPECT_EQ(plan.symbols[0]->Color(), kDefaultThemeColor);
    EXPECT_EQ(plan.symbols[0]->SymbolType(), mapcontrol::Symbol::Marker);

    // Asking for class 120's symbol creates it, starting from the default colour and style 0.
    const auto own = renderer->Symbol(120);
    EXPECT_EQ(own->Color(), kDefaultThemeColor);
    EXPECT_EQ(own->Style(), 0);
    // After recolouring, the layer hands this same object out for feature 120 while feature 119
    // keeps the default, and replanning then gives two symbols: the shared one and class 120's.
    own->SetColor(mapcontrol::Bgr(0, 128, 0));
    EXPECT_EQ(layer->SymbolOf(120), own);
    EXPECT_EQ(layer->SymbolOf(119)->Color(), kDefaultThemeColor);
    renderer->PlanSymbols(*layer, all, plan);
    EXPECT_EQ(plan.symbols.size(), 2u);
}

// A shape type code and the symbol type DefaultSymbolType is expected to return for it.
struct SymbolTypeCase {
    int shapeType;
    int symbolType;
};

// Lets gtest show a case by its shape type in test names and failure output.
void PrintTo(const SymbolTypeCase& c, std::ostream* os) {
    *os << "shape type " << c.shapeType;
}

class DefaultSymbolTypeTest : public testing::TestWithParam<SymbolTypeCase> {};

TEST_P(DefaultSymbolTypeTest, ByShapeKind) {
    EXPECT_EQ(DefaultSymbolType(GetParam().shapeType), GetParam().symbolType);
}

// Shape type 23 expects symbol type 2, 22 expects 1, and both 21 and 25 expect 0.
INSTANTIATE_TEST_SUITE_P(Kinds, DefaultSymbolTypeTest,
                         testing::Values(SymbolTypeCase{23, 2}, SymbolTypeCase{22, 1},
                                         SymbolTypeCase{21, 0}, SymbolTypeCase{25, 0}));

// Runs on the nc.shp sample and is skipped when it is missing; the field must be the name of the
// table's last column.
TEST(DefaultRendererSampleTest, CountiesColouredByTheirLastField) {
    const QString path = support::SamplePath("nc.shp");
    if (!QFile::exists(path)) {
        GTEST_SKIP() << "sample data missing";
    }
    auto layer = OpenLayer(path);
    auto renderer = ApplyDefaultRenderer(*layer);
    ASSERT_TRUE(renderer);
    const auto& table = layer->Table();
    EXPECT_EQ(renderer->Field(), table.Column(table.FieldCount() - 1).name);
    EXPECT_GT(renderer->ValueCount(), 1);
    // Class 0 must equal feature 0's last-field value, which holds only if classes keep the order
    // in which features first show them.
    EXPECT_EQ(renderer->Value(0), layer->ValueAsString(0, table.FieldCount() - 1));
}

}  // namespace
