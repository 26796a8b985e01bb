/*
 * Checks the map layer's three searches (by shape, by distance and by attribute expression)
 * against small polygon, line and point shapefiles written for each test, then against sample
 * data. The fixture writes four squares into a temporary folder in SetUp and opens one layer on
 * them. Each test reads back the ID field of the found records, in order, through Ids. Parameter
 * tables drive the point and expression cases. A seeded random run compares the point and distance
 * searches with OGR's own Intersects and Distance on the world map.
 */
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <random>

#include "mapcontrol/factories.h"
#include "mapreaders/ogr_shape.h"
#include "model_support.h"
#include "support/test_data.h"

using namespace mapcontrol;
using modeltest::OpenLayer;
using modeltest::Square;

namespace {

// Rewinds with MoveFirst before walking to Eof, so the IDs start at the first record wherever the
// cursor stood; the order is the recordset's own.
std::vector<int> Ids(Recordset records) {
    std::vector<int> ids;
    for (records.MoveFirst(); !records.Eof(); records.MoveNext()) {
        ids.push_back(records.Fields().Item("ID").Value().toInt());
    }
    return ids;
}

// Squares: 1 = (0,0)-(10,10), 2 = (5,5)-(15,15) overlapping 1, 3 = (10,0)-(20,10) sharing
// 1's right edge, 4 = (30,0)-(40,10) with a hole (33,3)-(37,7).
class ModelSearchFixture : public ::testing::Test {
  protected:
    // Square(x0, y0, size) spans (x0,y0)-(x0+size,y0+size), so Square(5, 5, 10) is block 2 at
    // (5,5)-(15,15). Features go in FID order 0 to 3 with IDs 1 to 4. The fourth is written as WKT
    // because Square cannot give a ring with a hole.
    void SetUp() override {
        const QString path = modeltest::WriteShapefile(
            dir_.path(), "blocos.shp", wkbPolygon,
            {{"ID", OFTInteger, 5}, {"ROCHA", OFTString, 20}},
            {{Square(0, 0, 10), {"1", "granito"}},
             {Square(5, 5, 10), {"2", "basalto"}},
             {Square(10, 0, 10), {"3", "granito"}},
             {"POLYGON((30 0,40 0,40 10,30 10,30 0),(33 3,33 7,37 7,37 3,33 3))",
              {"4", "gnaisse"}}});
        // OpenLayer already records a failed open as a test failure, with the layer's message.
        layer_ = OpenLayer(path);
    }

    QTemporaryDir dir_;
    // Declared after dir_, so it is destroyed first and the layer is released before the folder
    // and its files are removed.
    std::shared_ptr<MapLayer> layer_;
};

}  // namespace

// One point-search case: name becomes the test's name suffix, and ids holds the expected IDs in
// FID order.
struct PointCase {
    const char* name;
    Point point;
    std::vector<int> ids;
};

class ModelSearchShape : public ModelSearchFixture,
                         public ::testing::WithParamInterface<PointCase> {};

TEST_P(ModelSearchShape, FindsThePolygonsHoldingThePointInFidOrder) {
    const PointCase& c = GetParam();
    // A point on a boundary counts as inside. (10,2) lies on the x = 10 edge shared by blocks 1
    // and 3 and finds both, while (35,5) in block 4's hole finds nothing.
    EXPECT_EQ(Ids(layer_->SearchShape(c.point, 12, "")), c.ids);
}

INSTANTIATE_TEST_SUITE_P(Points, ModelSearchShape,
                         ::testing::Values(PointCase{"InsideOne", {2, 2}, {1}},
                                           PointCase{"InTwoOverlapping", {7, 7}, {1, 2}},
                                           PointCase{"OnSharedEdge", {10, 2}, {1, 3}},
                                           PointCase{"OnCorner", {0, 0}, {1}},
                                           PointCase{"OnOuterEdgeOfSecond", {15, 12}, {2}},
                                           PointCase{"InHole", {35, 5}, {}},
                                           PointCase{"OnHoleEdge", {33, 5}, {4}},
                                           PointCase{"BetweenHoleAndOuter", {31, 5}, {4}},
                                           PointCase{"Outside", {25, 5}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ModelSearchFixture, SearchShapeWithAnExpressionKeepsOnlyMatchingRecords) {
    // (7,7) lies in blocks 1 and 2; the expression drops block 1, whose ROCHA is granito.
    EXPECT_EQ(Ids(layer_->SearchShape(Point{7, 7}, 12, "ROCHA = 'basalto'")), std::vector<int>{2});
}

TEST_F(ModelSearchFixture, SearchShapeWithAPolygonFindsTheFeaturesItMeets) {
    const Shape box = Shape::FromRectangle({16, 31, 9, 8});
    // The result keeps FID order, 3 before 4, as the point searches do.
    EXPECT_EQ(Ids(layer_->SearchShape(box, 12, "")), (std::vector<int>{3, 4}));
}

TEST_F(ModelSearchFixture, SearchByDistanceMeasuresToTheOutline) {
    // From (25,5), block 3's right edge x = 20 and block 4's left edge x = 30 are both exactly 5
    // away. A limit of 5 finds both and 4.99 finds none, so the limit is inclusive.
    EXPECT_EQ(Ids(layer_->SearchByDistance(Point{25, 5}, 5, "")), (std::vector<int>{3, 4}));
    EXPECT_EQ(Ids(layer_->SearchByDistance(Point{25, 5}, 4.99, "")), std::vector<int>{});
    // Inside the hole the nearest outline is the hole's.
    EXPECT_EQ(Ids(layer_->SearchByDistance(Point{35, 5}, 2, "")), std::vector<int>{4});
}

struct ExpressionCase {
    const char* name;
    const char* expression;
    std::vector<int> ids;
};

class ModelSearchExpression : public ModelSearchFixture,
                              public ::testing::WithParamInterface<ExpressionCase> {};

// Bad, empty or blank expressions, and an unknown field, give an empty recordset rather than an
// error, as the table shows.
TEST_P(ModelSearchExpression, FiltersThroughOgrAndFailsToAnEmptySet) {
    const ExpressionCase& c = GetParam();
    Recordset records = layer_->SearchExpression(c.expression);
    EXPECT_EQ(Ids(records), c.ids);
    // Count is checked after Ids walked the records, so it must not depend on where the cursor
    // stands.
    EXPECT_EQ(records.Count(), static_cast<int>(c.ids.size()));
}

INSTANTIATE_TEST_SUITE_P(
    Expressions, ModelSearchExpression,
    ::testing::Values(ExpressionCase{"Text", "ROCHA = 'granito'", {1, 3}},
                      ExpressionCase{"Number", "ID > 1 AND ID < 4", {2, 3}},
                      ExpressionCase{"Like", "ROCHA LIKE 'g%'", {1, 3, 4}},
                      ExpressionCase{"NoMatch", "ROCHA = 'calcario'", {}},
                      ExpressionCase{"SyntaxError", "ROCHA = = 'granito'", {}},
                      ExpressionCase{"UnknownField", "COR = 'verde'", {}},
                      ExpressionCase{"Unterminated", "ROCHA = 'granito", {}},
                      ExpressionCase{"SqlInjectionAttempt", "1=1; DROP TABLE blocos", {}},
                      ExpressionCase{"Empty", "", {}}, ExpressionCase{"Blank", "   ", {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ModelSearch, LinesAndPointsByDistance) {
    QTemporaryDir dir;
    const QString lines = modeltest::WriteShapefile(
        dir.path(), "falhas.shp", wkbLineString, {{"ID", OFTInteger}},
        {{"LINESTRING(0 0,10 0)", {"1"}}, {"LINESTRING(0 3,10 3)", {"2"}}});
    auto faults = OpenLayer(lines);
    EXPECT_EQ(Ids(faults->SearchByDistance(Point{5, 1}, 1, "")), std::vector<int>{1});
    EXPECT_EQ(Ids(faults->SearchByDistance(Point{5, 1}, 0.9, "")), std::vector<int>{});
    EXPECT_EQ(Ids(faults->SearchByDistance(Point{5, 1.5}, 1.5, "")), (std::vector<int>{1, 2}));
    // Past the end the distance is to the end point.
    EXPECT_EQ(Ids(faults->SearchByDistance(Point{13, 4}, 3.2, "")), std::vector<int>{2});

    const QString points = modeltest::WriteShapefile(
        dir.path(), "furos.shp", wkbPoint, {{"ID", OFTInteger}},
        {{"POINT(0 0)", {"1"}}, {"POINT(3 4)", {"2"}}, {"POINT(100 100)", {"3"}}});
    auto holes = OpenLayer(points);
    // (3,4) is sqrt(9+16) = 5 from the origin, so it is found at 5 but not at 4.99; the point at
    // the origin is at distance 0.
    EXPECT_EQ(Ids(holes->SearchByDistance(Point{0, 0}, 5, "")), (std::vector<int>{1, 2}));
    // The expression narrows the two points within 5 down to ID 2.
    EXPECT_EQ(Ids(holes->SearchByDistance(Point{0, 0}, 5, "ID = 2")), std::vector<int>{2});
    EXPECT_EQ(Ids(holes->SearchByDistance(Point{0, 0}, 4.99, "")), std::vector<int>{1});
}

TEST(ModelSearch, CountryAtAPointOfTheWorldMap) {
    QUINTARA_SAMPLE_OR_SKIP(path, "naturalearth_lowres.shp");
    auto world = OpenLayer(path);
    Recordset brazil = world->SearchShape(Point{-50, -10}, 12, "");
    ASSERT_EQ(brazil.Count(), 1);
    EXPECT_EQ(brazil.Fields().Item("name").ValueAsString(), "Brazil");
    EXPECT_EQ(world->SearchShape(Point{-30, -30}, 12, "").Count(), 0);  // South Atlantic
    // A country with islands: a point on Sicily belongs to Italy.
    Recordset sicily = world->SearchShape(Point{14.0, 37.5}, 12, "");
    ASSERT_EQ(sicily.Count(), 1);
    EXPECT_EQ(sicily.Fields().Item("name").ValueAsString(), "Italy");
}

TEST(ModelSearch, CitiesNearAPoint) {
    QUINTARA_SAMPLE_OR_SKIP(path, "naturalearth_cities.shp");
    auto cities = OpenLayer(path);
    // Brasília is at about (-47.92, -15.78).
    Recordset near = cities->SearchByDistance(Point{-47.9, -15.8}, 0.5, "");
    ASSERT_EQ(near.Count(), 1);
    EXPECT_EQ(near.Fields().Item("name").ValueAsString(), "Brasília");
}

TEST(ModelSearch, CountyByExpressionOnRealData) {
    QUINTARA_SAMPLE_OR_SKIP(path, "nc.shp");
    auto nc = OpenLayer(path);
    Recordset records = nc->SearchExpression("NAME = 'Wake'");
    ASSERT_EQ(records.Count(), 1);
    EXPECT_EQ(records.Fields().Item("FIPS").ValueAsString(), "37183");
    EXPECT_EQ(nc->SearchExpression("BIR74 > 10000").Count(), 6);
}

// The same query runs twice to show that a repeated query still answers. After SetFile and Open on
// the world map, the NAME query finds nothing and the world file's lowercase name field answers,
// so no result or field of nc carries over.
TEST(ModelSearch, ReopeningOnAnotherFileForgetsTheLastQuery) {
    QUINTARA_SAMPLE_OR_SKIP(nc, "nc.shp");
    QUINTARA_SAMPLE_OR_SKIP(world, "naturalearth_lowres.shp");
    auto layer = OpenLayer(nc);
    EXPECT_EQ(layer->SearchExpression("NAME = 'Ashe'").Count(), 1);
    EXPECT_EQ(layer->SearchExpression("NAME = 'Ashe'").Count(), 1);
    layer->SetFile(world);
    ASSERT_TRUE(layer->Open());
    EXPECT_EQ(layer->SearchExpression("NAME = 'Ashe'").Count(), 0);
    EXPECT_EQ(layer->SearchExpression("name = 'Chile'").Count(), 1);
}

TEST(ModelSearch, PointSearchAgreesWithGeosOnTheWorldMap) {
    QUINTARA_SAMPLE_OR_SKIP(path, "naturalearth_lowres.shp");
    auto world = OpenLayer(path);
    std::vector<std::unique_ptr<OGRGeometry>> countries;
    // Each feature's shape is converted once, by feature index, and reused for all 400 points.
    for (int f = 0; f < world->FeatureCount(); ++f) {
        countries.push_back(mapreaders::ToOgrGeometry(world->ShapeOf(f)));
    }
    // A fixed seed makes the 400 points the same on every run; y stays within -60 to 80.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> x(-180, 180);
    std::uniform_real_distribution<double> y(-60, 80);
    int hits = 0;
    for (int i = 0; i < 400; ++i) {
        const Point p{x(random), y(random)};
        const OGRPoint point(p.x, p.y);
        std::vector<int> expected;
        for (int f = 0; f < world->FeatureCount(); ++f) {
            // OGR's Intersects counts a point on the boundary as a hit, the rule the small squares
            // show for SearchShape.
            if (countries[static_cast<size_t>(f)]->Intersects(&point))
                expected.push_back(f);
        }
        // FeatureIndices must list the same features in ascending index order; the point is
        // printed on a failure.
        ASSERT_EQ(world->SearchShape(p).FeatureIndices(), expected) << p.x << " " << p.y;
        hits += static_cast<int>(expected.size());
        // By distance, every country within 2 degrees (GEOS distance) and no other.
        std::vector<int> near;
        for (int f = 0; f < world->FeatureCount(); ++f) {
            // The inclusive <= 2 matches the inclusive limit seen above at 5 against 4.99.
            if (countries[static_cast<size_t>(f)]->Distance(&point) <= 2)
                near.push_back(f);
        }
        ASSERT_EQ(world->SearchByDistance(p, 2).FeatureIndices(), near) << p.x << " " << p.y;
    }
    EXPECT_GT(hits, 50);  // the sample points did fall on land
}
