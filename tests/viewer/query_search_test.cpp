// The query search on the sample data: expressions with numbers and texts, "like", and / or,
// accented values and apostrophes, a syntax error, the report lines, the extent of the matches
// and their yellow drawing on a map.

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>

#include "mapcontrol/factories.h"
#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "support/qt_printers.h"
#include "support/test_data.h"
#include "viewer/model/query_expression.h"
#include "viewer/model/query_search.h"

namespace {

// Runs real searches on sample shapefiles named through QUINTARA_SAMPLE_OR_SKIP, so the expected
// counts depend on those files' contents. Every search goes through SearchAndDrawSelection, whose
// result carries the match count, the report lines when asked for, and the extent of the matches;
// its last argument is a draw callback, left empty except in the map test, where it paints each
// match. OpenSample turns a failed open into a test failure showing the layer's error text, but
// still returns the layer. One test checks the yellow symbols chosen for selections without any
// data.
std::shared_ptr<mapcontrol::MapLayer> OpenSample(const QString& path) {
    auto layer = mapcontrol::CreateMapLayer();
    layer->SetFile(path);
    EXPECT_TRUE(layer->Open()) << layer->LastError().toStdString();
    return layer;
}

// Asks for no report and passes no drawing callback, so only the count is used.
int CountOf(const mapcontrol::MapLayer& layer, const QString& expression) {
    return viewer::SearchAndDrawSelection(layer, expression, false, {}).count;
}

struct ExpressionCase {
    const char* name;
    QString expression;
    int count;
};

TEST(QuerySearch, ExpressionsOnTheCounties) {
    QUINTARA_SAMPLE_OR_SKIP(path, "nc.shp");
    const auto nc = OpenSample(path);
    // A broken expression, an unknown field and an empty expression all give a count of zero
    // rather than an error.
    const ExpressionCase cases[] = {
        {"number", "BIR74 > 10000", 6},
        {"text", "NAME = " + viewer::QueryValueText("Wake", false), 1},
        {"like", "NAME like 'W%'", 7},
        {"and", "BIR74 > 10000 and SID74 > 20", 4},
        {"or", "NAME = 'Wake' or NAME = 'Durham'", 2},
        {"brackets", "(BIR74 < 1000 or BIR74 > 20000) and NAME like '%a%'", 16},
        {"syntax error", "NAME = ", 0},
        {"unknown field", "CONDADO = 'Wake'", 0},
        {"empty", "", 0},
    };
    for (const ExpressionCase& c : cases) {
        // Each failure names its case, since one test holds all of them.
        EXPECT_EQ(CountOf(*nc, c.expression), c.count) << c.name;
    }
}

TEST(QuerySearch, AccentedValuesAndApostrophesOnTheCensusSectors) {
    QUINTARA_SAMPLE_OR_SKIP(path, "olinda1.shp");
    const auto olinda = OpenSample(path);
    // Builds the expression with QueryValueText, as the window does, so apostrophes reach the
    // search already doubled.
    const auto equals = [](const QString& value) {
        return "NM_BAIR = " + viewer::QueryValueText(value, false);
    };
    const ExpressionCase cases[] = {
        {"accented", equals("Jardim Atlântico"), 51},
        {"accent first", equals("Águas Compridas"), 20},
        {"apostrophe doubled", equals("Caixa D'Água"), 17},
        {"like", "NM_BAIR like 'Jardim%'", 72},
        {"number", "V014 > 1000", 119},
        // Typed by hand without doubling, the apostrophe ends the text: a syntax error.
        {"apostrophe typed bare", "NM_BAIR = 'Caixa D'Água'", 0},
        // A value cannot reach outside its text: it is compared as a whole.
        {"value with an operator", equals("x' or NM_BAIR like '%"), 0},
    };
    for (const ExpressionCase& c : cases) {
        EXPECT_EQ(CountOf(*olinda, c.expression), c.count) << c.name;
    }
}

TEST(QuerySearch, DistinctValuesOfAnAccentedField) {
    QUINTARA_SAMPLE_OR_SKIP(path, "olinda1.shp");
    const auto olinda = OpenSample(path);
    // FieldValues gathers the field text of every record; DistinctSortedValues then drops repeats
    // and orders them.
    const QStringList values =
        viewer::DistinctSortedValues(viewer::FieldValues(*olinda, "NM_BAIR"));
    // 31 districts and the sectors without one (empty text).
    ASSERT_EQ(values.size(), 32) << values.join(" / ").toStdString();
    // The empty text of sectors without a district sorts first, and the accented "Águas" precedes
    // "Aguazinha".
    EXPECT_EQ(values.mid(0, 4),
              QStringList({"", "Águas Compridas", "Aguazinha", "Alto da Bondade"}));
    EXPECT_TRUE(values.contains("Caixa D'Água"));
    EXPECT_EQ(values.back(), "Vila Popular");
    // An unknown field gives an empty list rather than failing.
    EXPECT_TRUE(viewer::FieldValues(*olinda, "NAO_EXISTE").isEmpty());
}

TEST(QuerySearch, ReportHasEveryFieldOfEachMatchInTableOrder) {
    QUINTARA_SAMPLE_OR_SKIP(path, "nc.shp");
    const auto nc = OpenSample(path);
    const viewer::QuerySearchResult result =
        viewer::SearchAndDrawSelection(*nc, "NAME = 'Wake' or NAME = 'Durham'", true, {});
    ASSERT_EQ(result.count, 2);
    // 14 fields and the separator per record.
    ASSERT_EQ(result.reportLines.size(), 30);
    EXPECT_EQ(result.reportLines[0], "AREA : 0.077000000000000");
    EXPECT_EQ(result.reportLines[4], "NAME : Durham");
    EXPECT_EQ(result.reportLines[5], "FIPS : 37063");
    EXPECT_EQ(result.reportLines[14], QString(85, u'-'));
    EXPECT_EQ(result.reportLines[19], "NAME : Wake");
    EXPECT_EQ(result.reportLines[29], QString(85, u'-'));

    EXPECT_TRUE(
        viewer::SearchAndDrawSelection(*nc, "NAME = 'Wake'", false, {}).reportLines.isEmpty());
}

TEST(QuerySearch, ExtentOfTheMatchesAndOfOnePoint) {
    QUINTARA_SAMPLE_OR_SKIP(nc, "nc.shp");
    QUINTARA_SAMPLE_OR_SKIP(cities, "naturalearth_cities.shp");
    const auto counties = OpenSample(nc);
    const viewer::QuerySearchResult wake =
        viewer::SearchAndDrawSelection(*counties, "NAME = 'Wake'", false, {});
    const mapcontrol::Rectangle bounds =
        counties->ShapeOf(counties->SearchExpression("NAME = 'Wake'").FeatureIndices().front())
            .extent();
    EXPECT_DOUBLE_EQ(wake.extent.XMin(), bounds.left);
    EXPECT_DOUBLE_EQ(wake.extent.XMax(), bounds.right);
    EXPECT_DOUBLE_EQ(wake.extent.YMin(), bounds.bottom);
    EXPECT_DOUBLE_EQ(wake.extent.YMax(), bounds.top);

    const auto places = OpenSample(cities);
    const viewer::QuerySearchResult brasilia =
        viewer::SearchAndDrawSelection(*places, "name = 'Brasília'", false, {});
    ASSERT_EQ(brasilia.count, 1);
    // A single city is a zero-size extent; only the written lines widen it into a 0.4 square
    // centred on the point, so its centre x equals XMin.
    const auto box = viewer::ResultRectangle(viewer::ResultExtentLines(brasilia.extent));
    ASSERT_TRUE(box.has_value());
    EXPECT_NEAR(box->Width(), 0.4, 1e-9);
    EXPECT_NEAR(box->Height(), 0.4, 1e-9);
    EXPECT_NEAR(box->Center().x, brasilia.extent.XMin(), 1e-9);

    EXPECT_TRUE(
        viewer::SearchAndDrawSelection(*places, "name = 'Atlantis'", false, {}).extent.IsEmpty());
}

TEST(QuerySearch, SelectionSymbolsAreYellowByShapeType) {
    // All three symbols share the colour Bgr(255, 255, 0); code 23 gives a fill of style 0, 22 a
    // line of style 1 and size 5, 21 a marker of style 0.
    const auto yellow = mapcontrol::Bgr(255, 255, 0);
    const mapcontrol::Symbol polygon = viewer::SelectionSymbol(23);
    EXPECT_EQ(polygon.SymbolType(), mapcontrol::Symbol::Fill);
    EXPECT_EQ(polygon.Style(), 0);
    EXPECT_EQ(polygon.Color(), yellow);
    const mapcontrol::Symbol line = viewer::SelectionSymbol(22);
    EXPECT_EQ(line.SymbolType(), mapcontrol::Symbol::Line);
    EXPECT_EQ(line.Style(), 1);
    EXPECT_EQ(line.Size(), 5);
    EXPECT_EQ(line.Color(), yellow);
    const mapcontrol::Symbol point = viewer::SelectionSymbol(21);
    EXPECT_EQ(point.SymbolType(), mapcontrol::Symbol::Marker);
    EXPECT_EQ(point.Style(), 0);
    EXPECT_EQ(point.Color(), yellow);
}

TEST(QuerySearch, MatchesAreDrawnInYellowOverTheLayer) {
    QUINTARA_SAMPLE_OR_SKIP(path, "nc.shp");
    mapcontrol::Map map;
    map.resize(800, 300);
    const auto nc = OpenSample(path);
    ASSERT_TRUE(map.Layers().Add(nc));
    // The connection must exist before Refresh so the selection is drawn over the layer in the
    // same pass, through map.DrawShape with the symbol the search chose.
    QObject::connect(&map, &mapcontrol::Map::AfterLayerDraw, &map, [&](int) {
        viewer::SearchAndDrawSelection(
            *nc, "NAME = 'Wake'", false,
            [&](const mapcontrol::Shape& s, const mapcontrol::Symbol& y) { map.DrawShape(s, y); });
    });
    map.Refresh();
    const QImage image = map.LastImage();
    const mapcontrol::Rectangle extent = map.Extent();
    // Maps a map coordinate to a pixel of the last image; y is flipped because image rows grow
    // downward, so y = extent.top gives row 0.
    const auto pixel = [&](double x, double y) {
        const int px = static_cast<int>((x - extent.left) / extent.Width() * image.width());
        const int py = static_cast<int>((extent.top - y) / extent.Height() * image.height());
        return QColor(image.pixel(px, py)).toRgb();
    };
    // A point inside the match must be yellow and a point in another county must not be, so only
    // matches are painted.
    EXPECT_EQ(pixel(-78.65, 35.79), QColor(255, 255, 0));  // Raleigh, in Wake
    EXPECT_NE(pixel(-80.84, 35.23), QColor(255, 255, 0));  // Charlotte, in Mecklenburg
}

}  // namespace
