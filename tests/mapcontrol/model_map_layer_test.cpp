/*
 * Exercises the map layer model end to end: how a layer names itself from a file path, how Open
 * refuses missing, non-shapefile, truncated or folder paths, and what an opened shapefile reports
 * as shape type, records in FID order, extent, geometry arrays and symbol. Layers come either from
 * sample files looked up through QUINTARA_SAMPLE_OR_SKIP or from fixtures written by
 * modeltest::WriteShapefile into a QTemporaryDir, and are opened with OpenLayer or with
 * CreateMapLayer, SetFile and Open. Spatial queries go through FeaturesIn and are checked against
 * a bounds scan made before the index exists and against a brute-force bounds test. Other tests
 * pin lifetimes: shapes and recordsets stay usable after their layer is gone or reopened, and a
 * layer can be dropped while its index is still being built.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <future>
#include <random>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "mapcontrol/factories.h"
#include "mapcontrol/layer_data.h"
#include "model_support.h"
#include "support/test_data.h"

using namespace mapcontrol;
using modeltest::FeatureSpec;
using modeltest::FieldSpec;
using modeltest::OpenLayer;

namespace {

// Rewinds the recordset and collects one field as text per record, so the list follows the
// recordset's own order, which is FID order for nc.shp below.
QStringList Values(Recordset records, const QString& field) {
    QStringList values;
    for (records.MoveFirst(); !records.Eof(); records.MoveNext()) {
        values << records.Fields().Item(field).ValueAsString();
    }
    return values;
}

}  // namespace

// One path, with the name each layer kind is expected to derive from it.
struct NameCase {
    const char* path;
    const char* mapLayerName;
    const char* imageLayerName;
};

class ModelLayerName : public ::testing::TestWithParam<NameCase> {};

// The map layer drops everything from the first dot of the file name ("mapa.v2.shp" gives "mapa"),
// while the image layer keeps the whole file name; dots in folder names such as "v1.2" never
// count, and a bare name with no folder and no dot comes back unchanged.
TEST_P(ModelLayerName, CutsTheFileNameNeverTheFolder) {
    const NameCase& c = GetParam();
    auto shapes = CreateMapLayer();
    shapes->SetFile(c.path);
    EXPECT_EQ(shapes->Name(), QString(c.mapLayerName));
    auto image = CreateImageLayer();
    image->SetFile(c.path);
    EXPECT_EQ(image->Name(), QString(c.imageLayerName));
}

INSTANTIATE_TEST_SUITE_P(Paths, ModelLayerName,
                         ::testing::Values(NameCase{"/dados/geo.shp", "geo", "geo.shp"},
                                           NameCase{"/dados/v1.2/geo.shp", "geo", "geo.shp"},
                                           NameCase{"/dados/mapa.v2.shp", "mapa", "mapa.v2.shp"},
                                           NameCase{"/dados/Foto Aérea.TIF", "Foto Aérea",
                                                    "Foto Aérea.TIF"},
                                           NameCase{"semfolder", "semfolder", "semfolder"}));

// Four paths that must all fail to open: one that does not exist, a text file named .shp, a
// four-byte .sid file, and the temporary folder itself. Each failure must leave the layer closed,
// with an error message and an empty recordset already at Eof.
TEST(ModelMapLayer, OpenReturnsFalseForWhatItCannotRead) {
    QTemporaryDir dir;
    QFile garbage(dir.path() + "/lixo.shp");
    ASSERT_TRUE(garbage.open(QIODevice::WriteOnly));
    garbage.write("not a shapefile at all, just text");
    garbage.close();
    QFile sid(dir.path() + "/ortofoto.sid");
    ASSERT_TRUE(sid.open(QIODevice::WriteOnly));
    sid.write("MSID");
    sid.close();
    for (const QString& path :
         {dir.path() + "/missing.shp", garbage.fileName(), sid.fileName(), dir.path()}) {
        auto layer = CreateMapLayer();
        layer->SetFile(path);
        EXPECT_FALSE(layer->Open()) << path.toStdString();
        EXPECT_FALSE(layer->IsOpen());
        EXPECT_FALSE(layer->LastError().isEmpty());
        EXPECT_EQ(layer->Records().Count(), 0);
        EXPECT_TRUE(layer->Records().Eof());
    }
}

TEST(ModelMapLayer, ShapefileCutShortIsRefusedWhole) {
    QUINTARA_SAMPLE_OR_SKIP(path, "nc.shp");
    QTemporaryDir dir;
    // Drops the four characters of ".shp", so ".../nc.shp" becomes ".../nc" and the .shx and .dbf
    // can be copied beside it.
    const QString stem = path.left(path.size() - 4);
    for (const char* ext : {".shp", ".shx", ".dbf"}) {
        ASSERT_TRUE(QFile::copy(stem + ext, dir.path() + "/nc" + ext));
    }
    QFile shp(dir.path() + "/nc.shp");
    // Keeps only the first third of the .shp, so records listed in the .shx run past the end of
    // the file; the layer must refuse the whole file rather than open the records that remain, and
    // name the file in its error.
    ASSERT_TRUE(shp.resize(QFileInfo(path).size() / 3));
    auto layer = CreateMapLayer();
    layer->SetFile(shp.fileName());
    EXPECT_FALSE(layer->Open());
    EXPECT_FALSE(layer->IsOpen());
    EXPECT_TRUE(layer->LastError().contains("nc.shp")) << layer->LastError().toStdString();
    EXPECT_EQ(layer->Records().Count(), 0);
}

// The map never uses the coordinate system, so the .prj is not even opened: a FIFO in its place
// (which blocks whoever opens it for reading) does not hold the layer up.
TEST(ModelMapLayer, TheProjectionFileIsNeverOpened) {
    QUINTARA_SAMPLE_OR_SKIP(path, "nc.shp");
    QTemporaryDir dir;
    const QString stem = path.left(path.size() - 4);
    for (const char* ext : {".shp", ".shx", ".dbf"}) {
        ASSERT_TRUE(QFile::copy(stem + ext, dir.path() + "/nc" + ext));
    }
    const QByteArray fifo = QFile::encodeName(dir.path() + "/nc.prj");
    // A named pipe at the .prj path: any open of it for reading blocks until some process opens it
    // for writing.
    ASSERT_EQ(mkfifo(fifo.constData(), 0600), 0);
    auto layer = CreateMapLayer();
    layer->SetFile(dir.path() + "/nc.shp");
    // Open runs on its own thread, so a blocked open shows up as a timeout here instead of hanging
    // the test.
    auto opened = std::async(std::launch::async, [&] { return layer->Open(); });
    if (opened.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
        ADD_FAILURE() << "the layer waits for its .prj";
        // Opening the FIFO for writing releases a reader blocked in open, and closing it gives
        // that reader end of file; without this, opened.get() and the future's destructor would
        // wait forever.
        const int writer = open(fifo.constData(), O_WRONLY);  // lets the reader go on
        close(writer);
    }
    EXPECT_TRUE(opened.get());
    // nc.shp holds 100 counties, so a count of 100 shows the records were read despite the FIFO.
    EXPECT_EQ(layer->Records().Count(), 100);
}

TEST(ModelMapLayer, NorthCarolinaCountiesInFidOrder) {
    QUINTARA_SAMPLE_OR_SKIP(path, "nc.shp");
    auto layer = OpenLayer(path);
    EXPECT_EQ(layer->LayerType(), 0);
    EXPECT_EQ(layer->ShapeType(), 23);
    EXPECT_EQ(layer->Name(), "nc");
    Recordset records = layer->Records();
    EXPECT_EQ(records.Count(), 100);
    const QStringList names = Values(records, "NAME");
    // With records in FID order, the first county is Ashe and the last is Brunswick.
    EXPECT_EQ(names.first(), "Ashe");
    EXPECT_EQ(names.last(), "Brunswick");
    const Rectangle e = layer->Extent();
    EXPECT_NEAR(e.left, -84.3239, 1e-3);
    EXPECT_NEAR(e.right, -75.4570, 1e-3);
    EXPECT_NEAR(e.bottom, 33.8820, 1e-3);
    EXPECT_NEAR(e.top, 36.5896, 1e-3);
}

TEST(ModelMapLayer, ShapeTypesOfTheSampleLayers) {
    QUINTARA_SAMPLE_OR_SKIP(cities, "naturalearth_cities.shp");
    QUINTARA_SAMPLE_OR_SKIP(world, "naturalearth_lowres.shp");
    EXPECT_EQ(OpenLayer(cities)->ShapeType(), 21);
    EXPECT_EQ(OpenLayer(world)->ShapeType(), 23);
    EXPECT_EQ(OpenLayer(world)->Geometry().kind, FeatureGeometry::Polygons);
}

TEST(ModelMapLayer, MultipointAndLineFixturesMapToTheirShapeTypes) {
    QTemporaryDir dir;
    const QString points = modeltest::WriteShapefile(
        dir.path(), "mp.shp", wkbMultiPoint, {{"ID", OFTInteger}},
        {{"MULTIPOINT((0 0),(1 1),(2 0))", {"1"}}, {"MULTIPOINT((5 5))", {"2"}}});
    const QString lines = modeltest::WriteShapefile(
        dir.path(), "ln.shp", wkbLineString, {{"ID", OFTInteger}},
        {{"LINESTRING(0 0,10 0)", {"1"}}, {"MULTILINESTRING((0 1,1 1),(2 2,3 3))", {"2"}}});
    auto mp = OpenLayer(points);
    EXPECT_EQ(mp->ShapeType(), 25);
    EXPECT_EQ(mp->ShapeOf(0).Kind(), ShapeKind::MultiPoint);
    // The first multipoint of the fixture has its three points in a single part.
    EXPECT_EQ(mp->ShapeOf(0).Part(0).size(), 3u);
    auto ln = OpenLayer(lines);
    EXPECT_EQ(ln->ShapeType(), 22);
    EXPECT_EQ(ln->ShapeOf(1).PartCount(), 2);
    const FeatureGeometry& g = ln->Geometry();
    EXPECT_EQ(g.FeatureCount(), 2u);
    // featurePartStart holds the first part of each feature plus an end marker: feature 0 owns
    // part 0 and feature 1 owns parts 1 and 2, hence {0, 1, 3}.
    EXPECT_EQ(g.featurePartStart, (LayerArray<uint32_t>{0, 1, 3}));
    // partStart counts vertices, not coordinates: three parts of two vertices each start at 0, 2
    // and 4 and end at 6.
    EXPECT_EQ(g.partStart, (LayerArray<uint32_t>{0, 2, 4, 6}));
}

class ModelFeaturesIn : public ::testing::TestWithParam<const char*> {};

// A view of part of a layer before its index is ready scans the bounds; the index, once built in
// the background, finds the same features.
TEST_P(ModelFeaturesIn, AViewBeforeTheIndexScansAndFindsTheSame) {
    QUINTARA_SAMPLE_OR_SKIP(path, GetParam());
    auto layer = OpenLayer(path);
    Rectangle part = layer->Extent();
    part.ScaleRectangle(0.3);
    LayerData unindexed;
    // Copying only the geometry gives a LayerData with no index, so FeaturesIn has to scan the
    // feature bounds.
    unindexed.geometry = layer->Data()->geometry;
    std::vector<int> scanned;
    unindexed.FeaturesIn(part, scanned);
    EXPECT_FALSE(unindexed.IndexBuilt());
    layer->Data()->Index();
    EXPECT_TRUE(layer->Data()->IndexBuilt());
    std::vector<int> indexed;
    layer->Data()->FeaturesIn(part, indexed);
    // Only the indexed result is sorted, so the scan is expected to return features in ascending
    // order on its own.
    std::sort(indexed.begin(), indexed.end());
    EXPECT_FALSE(scanned.empty());
    EXPECT_EQ(scanned, indexed);
}

// A layer dropped while its index is still being built stops the build and waits for it.
TEST(ModelMapLayer, DroppingALayerWhileItsIndexIsBuiltIsSafe) {
    for (int round = 0; round < 20; ++round) {
        // Each round builds 200000 points on a 1000-wide grid (i = 1234 lies at x 234, y 1),
        // starts the background index and drops the only shared_ptr at once; twenty rounds catch
        // the build at different stages.
        auto data = std::make_shared<LayerData>();
        FeatureGeometry& g = data->geometry;
        // singlePoints with cleared part tables stores one xy pair per feature and no parts.
        g.singlePoints = true;
        g.partStart.clear();
        g.featurePartStart.clear();
        const size_t n = 200000;
        for (size_t i = 0; i < n; ++i) {
            g.xy.push_back(static_cast<double>(i % 1000));
            g.xy.push_back(static_cast<double>(i / 1000));
        }
        g.hasGeometry.assign(n, 1);
        data->StartIndex();
        // Dropping the last reference right after StartIndex makes destruction meet a build still
        // in progress.
        data.reset();
    }
}

// Small windows test the index leaf by leaf, large ones take whole subtrees and the whole layer.
TEST_P(ModelFeaturesIn, MatchesTheBoundsAndIsAscending) {
    QUINTARA_SAMPLE_OR_SKIP(path, GetParam());
    auto layer = OpenLayer(path);
    const FeatureGeometry& g = layer->Geometry();
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(-200, 200);
    std::uniform_real_distribution<double> y(-100, 100);
    std::vector<int> found;
    for (int i = 0; i < 300; ++i) {
        const double x0 = x(random), y0 = y(random);
        // The first 200 rectangles grow by at most 0.25 of a random extent (up to 50 by 25 units)
        // and probe the index leaf by leaf; the last 100 grow by 2 (up to 400 by 200) and take
        // whole subtrees.
        const double grow = i < 200 ? 0.25 : 2.0;
        // Rectangle takes left, right, top, bottom, so the top is y0 plus a positive height and
        // the bottom is y0.
        const Rectangle area{x0, x0 + std::abs(x(random)) * grow, y0 + std::abs(y(random)) * grow,
                             y0};
        layer->FeaturesIn(area, found);
        std::vector<int> expected;
        // The brute-force answer: each feature with geometry whose bounds intersect the area, in
        // ascending feature order, which FeaturesIn must match exactly.
        for (size_t f = 0; f < g.FeatureCount(); ++f) {
            if (g.hasGeometry[f] && g.Bounds(f).Intersects(area)) {
                expected.push_back(static_cast<int>(f));
            }
        }
        ASSERT_EQ(found, expected) << "rectangle " << i;
    }
    // A window far larger than both samples' coordinates is expected to return every feature.
    layer->FeaturesIn(Rectangle{-1000, 1000, 1000, -1000}, found);
    EXPECT_EQ(found.size(), g.FeatureCount());
}

INSTANTIATE_TEST_SUITE_P(
    SampleLayers, ModelFeaturesIn,
    ::testing::Values("naturalearth_lowres.shp", "naturalearth_cities.shp"), [](const auto& info) {
        // Names each instance by the file name up to its first dot, so "naturalearth_lowres.shp"
        // becomes naturalearth_lowres.
        return std::string(info.param).substr(0, std::string(info.param).find('.'));
    });

TEST(ModelMapLayer, PointsKeepNoBoundsButAnswerWithThePoint) {
    QUINTARA_SAMPLE_OR_SKIP(cities, "naturalearth_cities.shp");
    auto layer = OpenLayer(cities);
    const FeatureGeometry& g = layer->Geometry();
    // A point layer keeps no bounds array; Bounds(f) then gives a zero-size rectangle at the
    // feature's point.
    EXPECT_TRUE(g.bounds.empty());
    const Shape first = layer->ShapeOf(0);
    const Rectangle b = g.Bounds(0);
    EXPECT_EQ(b.left, first.Part(0)[0].x);
    EXPECT_EQ(b.right, first.Part(0)[0].x);
    EXPECT_EQ(b.top, first.Part(0)[0].y);
    EXPECT_EQ(b.bottom, first.Part(0)[0].y);
}

TEST(ModelMapLayer, ShapesOutliveTheirRecordSetAndLayer) {
    QTemporaryDir dir;
    const QString path =
        modeltest::WriteShapefile(dir.path(), "sq.shp", wkbPolygon, {{"ID", OFTInteger}},
                                  {{modeltest::Square(0, 0, 10), {"1"}}});
    // Declared outside the block so the shape is read only after its recordset and layer are
    // destroyed.
    Shape shape;
    {
        auto layer = OpenLayer(path);
        Recordset records = layer->Records();
        shape = records.Fields().Item("Shape").ShapeValue();
        // Looking up "shape" in lower case also finds the Shape column, and its variant holds a
        // Shape; the square of side 10 gives area 100.
        EXPECT_EQ(records.Fields().Item("shape").Value().value<Shape>().area(), 100);
    }
    EXPECT_DOUBLE_EQ(shape.area(), 100);
    EXPECT_DOUBLE_EQ(shape.extent().right, 10);
}

TEST(ModelMapLayer, RecordSetsStayValidAfterTheLayerIsReopenedOnAnotherFile) {
    QUINTARA_SAMPLE_OR_SKIP(nc, "nc.shp");
    QUINTARA_SAMPLE_OR_SKIP(world, "naturalearth_lowres.shp");
    auto layer = OpenLayer(nc);
    // Taken from nc before the layer is reopened on the world file; it must still read nc's first
    // record while the layer itself now holds the 177 world features.
    Recordset records = layer->Records();
    layer->SetFile(world);
    ASSERT_TRUE(layer->Open());
    EXPECT_EQ(records.Fields().Item("NAME").ValueAsString(), "Ashe");
    EXPECT_EQ(layer->Records().Count(), 177);
}

TEST(ModelMapLayer, MemoryStaysWithinTwiceTheShpSize) {
    QTemporaryDir dir;
    std::vector<FeatureSpec> features;
    // 3000 rings on a 60-column grid with spacing 3 (feature 61 is centred at 3, 3), each of
    // radius 1, so no two touch.
    for (int i = 0; i < 3000; ++i) {
        // A 40-sided ring per feature, like a digitised geological unit.
        std::string wkt = "POLYGON((";
        for (int k = 0; k <= 40; ++k) {
            // k % 40 makes the 41st vertex repeat the first, which closes the ring.
            const double a = 2 * M_PI * (k % 40) / 40;
            wkt += std::to_string(i % 60 * 3 + std::cos(a)) + " " +
                   std::to_string(i / 60 * 3 + std::sin(a)) + (k < 40 ? "," : "))");
        }
        features.push_back({wkt, {std::to_string(i)}});
    }
    const QString path = modeltest::WriteShapefile(dir.path(), "units.shp", wkbPolygon,
                                                   {{"ID", OFTInteger}}, features);
    auto layer = OpenLayer(path);
    const qint64 shpBytes = QFileInfo(path).size();
    EXPECT_EQ(layer->FeatureCount(), 3000);
    // The layer's in-memory size, as MemoryBytes reports it, must not exceed twice the .shp file
    // size.
    EXPECT_LE(layer->Data()->MemoryBytes(), static_cast<size_t>(2 * shpBytes));
}

TEST(ModelMapLayer, OwnSymbolFollowsTheShapeTypeAndDrawsWithoutRenderer) {
    QUINTARA_SAMPLE_OR_SKIP(cities, "naturalearth_cities.shp");
    auto layer = OpenLayer(cities);
    // Without a renderer, a point layer's own symbol is a marker, and SymbolOf a feature returns
    // that same symbol object.
    EXPECT_EQ(layer->Symbol()->SymbolType(), Symbol::Marker);
    EXPECT_EQ(layer->SymbolOf(0), layer->Symbol());
}
