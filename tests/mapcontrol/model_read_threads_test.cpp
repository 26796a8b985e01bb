// A shapefile read through OGR on several threads (runs of records, each through its own handle)
// gives exactly the layer read on one: features in record order, FIDs, geometry, columns and
// texts. The layer as the map opens it (geometry through shapelib, attributes through OGR) is that
// same layer, field by field and vertex by vertex, and damaged files are refused alike.

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <random>

#include "layer_compare.h"
#include "mapcontrol/layer_data.h"
#include "mapreaders/shapefile_reader.h"
#include "model_support.h"
#include "support/test_data.h"

using namespace mapcontrol;
using modeltest::ExpectSameExtentAndTable;
using modeltest::ExpectSameFeatures;
using support::PointWkt;
using support::ShapeFeature;
using support::ShapeField;

namespace {

// Thread counts that split the files into runs of unequal size; 64 is more than some made files
// hold.
constexpr int kThreadCounts[] = {2, 3, 7, 64};

// Uses EXPECT rather than ASSERT, so a failed read logs its error and returns null, and each
// caller asserts on the result.
std::shared_ptr<LayerData> Read(const QString& path, int threads) {
    QString error;
    auto data = mapreaders::ReadShapefileWithOgr(path, error, threads);
    EXPECT_TRUE(data) << error.toStdString();
    return data;
}

// one is the single-thread read, many the read on several threads; the geometry arrays must match
// element by element, and per feature the left and top of the bounds.
void ExpectSameLayer(const LayerData& one, const LayerData& many) {
    EXPECT_EQ(one.shapeType, many.shapeType);
    EXPECT_EQ(one.fids, many.fids);
    const FeatureGeometry& a = one.geometry;
    const FeatureGeometry& b = many.geometry;
    EXPECT_EQ(a.kind, b.kind);
    EXPECT_TRUE(a.xy == b.xy);
    EXPECT_EQ(a.partStart, b.partStart);
    EXPECT_EQ(a.featurePartStart, b.featurePartStart);
    EXPECT_EQ(a.partIsHole, b.partIsHole);
    EXPECT_EQ(a.hasGeometry, b.hasGeometry);
    ASSERT_EQ(a.bounds.size(), b.bounds.size());
    for (size_t f = 0; f < a.bounds.size(); ++f) {
        EXPECT_EQ(a.bounds[f].left, b.bounds[f].left);
        EXPECT_EQ(a.bounds[f].top, b.bounds[f].top);
    }
    ExpectSameExtentAndTable(one, many);
}

// Reads the file the way the map opens it and compares its features with the single-thread OGR
// layer.
void ExpectTheMapReadsAsOgr(const LayerData& ogr, const QString& path) {
    SCOPED_TRACE("as the map opens it");
    QString error;
    const auto ours = mapreaders::ReadShapefile(path, error);
    ASSERT_TRUE(ours) << error.toStdString();
    ExpectSameFeatures(ogr, *ours);
}

void ExpectSameOnAnyThreads(const QString& path) {
    // The single-thread OGR read is the reference both for the map's own reader and for every
    // thread count.
    const auto one = Read(path, 1);
    ASSERT_TRUE(one);
    ExpectTheMapReadsAsOgr(*one, path);
    for (const int threads : kThreadCounts) {
        SCOPED_TRACE(threads);
        const auto many = Read(path, threads);
        ASSERT_TRUE(many);
        ExpectSameLayer(*one, *many);
    }
}

// Squares 0.8 wide on a grid spaced 1 apart, so neighbouring features never overlap.
std::string Square(double x, double y) {
    return modeltest::Square(x, y, 0.8);
}

// Texts first seen in later runs of records, NULLs only in some runs, features without geometry
// here and there, numbers of every kind.
std::vector<ShapeFeature> MixedFeatures(int count, bool polygons) {
    std::vector<ShapeFeature> features;
    // Seed 11 gives the same real values in every run of the test.
    std::mt19937 random(11);
    for (int i = 0; i < count; ++i) {
        ShapeFeature f;
        const double x = i % 97;
        const double y = i / 97;
        // Each 41st feature from i = 5 (5, 46, 87, ...) has no geometry; the rest sit on a
        // 97-column grid.
        f.wkt = i % 41 == 5 ? "" : polygons ? Square(x, y) : PointWkt(x + 0.25, y + 0.5);
        const bool late = i > count / 2;
        // The first half gets names N0 to N6; past the middle come N100 to N112, texts first seen
        // only in later runs of records.
        f.values.push_back("N" + std::to_string(late ? i % 13 + 100 : i % 7));
        // NULLs appear only past the middle and only where i is a multiple of 5.
        f.values.push_back(late && i % 5 == 0 ? std::nullopt
                                              : std::optional<std::string>(std::to_string(i)));
        f.values.push_back(std::to_string(std::uniform_real_distribution<double>(0, 9)(random)));
        // Values from 10000000000 up do not fit in 32 bits, so BIG needs a 64-bit integer column.
        f.values.push_back(std::to_string(10000000000LL + i));
        features.push_back(std::move(f));
    }
    return features;
}

// Name, width and, for V, precision of each column, in the order MixedFeatures pushes its values.
const std::vector<ShapeField> kMixedFields = {{"NAME", OFTString, 10},
                                              {"N", OFTInteger, 9},
                                              {"V", OFTReal, 12, 4},
                                              {"BIG", OFTInteger64, 15}};

}  // namespace

class ReadThreadsOnSamples : public ::testing::TestWithParam<const char*> {};

TEST_P(ReadThreadsOnSamples, GiveTheLayerReadOnOneThread) {
    QUINTARA_SAMPLE_OR_SKIP(path, GetParam());
    ExpectSameOnAnyThreads(path);
}

INSTANTIATE_TEST_SUITE_P(Samples, ReadThreadsOnSamples,
                         ::testing::Values("nc.shp", "olinda1.shp", "naturalearth_lowres.shp",
                                           "naturalearth_cities.shp"));

struct MadeCase {
    const char* name;
    OGRwkbGeometryType type;
    int count;
};

class ReadThreadsOnMadeFiles : public ::testing::TestWithParam<MadeCase> {};

TEST_P(ReadThreadsOnMadeFiles, GiveTheLayerReadOnOneThread) {
    const MadeCase& c = GetParam();
    QTemporaryDir dir;
    std::vector<ShapeFeature> features = MixedFeatures(c.count, c.type == wkbPolygon);
    // Points and polygons keep MixedFeatures' geometry, empty records included; every other type
    // gets new geometry for each feature, so those files have no empty records.
    if (c.type != wkbPoint && c.type != wkbPolygon) {
        for (size_t i = 0; i < features.size(); ++i) {
            // x runs from 0 to 49 and x1 is x plus 0.5, so features differ while their shapes stay
            // small.
            const std::string x = std::to_string(static_cast<double>(i % 50));
            const std::string x1 = std::to_string(static_cast<double>(i % 50) + 0.5);
            switch (c.type) {
                case wkbMultiPoint:
                    features[i].wkt = "MULTIPOINT((" + x + " 1),(" + x1 + " 2))";
                    break;
                case wkbLineString:
                    features[i].wkt = "LINESTRING(0 0," + x + " 1,5 " + x1 + ")";
                    break;
                case wkbMultiLineString:
                    features[i].wkt = "MULTILINESTRING((0 0," + x + " 1),(5 5,6 " + x + "))";
                    break;
                case wkbPolygon25D:
                    features[i].wkt = "POLYGON Z((0 0 1,0 " + x1 + " 2," + x + " 9 3,0 0 1))";
                    break;
                default:
                    // Only wkbMultiPolygon reaches here: a square with a triangular hole plus a
                    // separate triangle.
                    features[i].wkt =
                        "MULTIPOLYGON(((0 0,0 9,9 9,9 0,0 0),(2 2,3 2,3 3,2 2)),"
                        "((20 20,20 " +
                        x1 + ",21 21,20 20)))";
                    break;
            }
        }
    }
    const QString path =
        modeltest::WriteShapefile(dir.path(), "made.shp", c.type, kMixedFields, features, "");
    ASSERT_FALSE(path.isEmpty());
    ExpectSameOnAnyThreads(path);
}

// Empty, OneFeature and FewerFeaturesThanThreads test how the records are split into runs at the
// edges.
INSTANTIATE_TEST_SUITE_P(
    Kinds, ReadThreadsOnMadeFiles,
    ::testing::Values(MadeCase{"Points", wkbPoint, 5000}, MadeCase{"Polygons", wkbPolygon, 3000},
                      MadeCase{"Multipoints", wkbMultiPoint, 2000},
                      MadeCase{"Lines", wkbLineString, 2000},
                      MadeCase{"PolygonsWithHeights", wkbPolygon25D, 2000},
                      MadeCase{"MultiLines", wkbMultiLineString, 2000},
                      MadeCase{"PolygonsWithHoles", wkbMultiPolygon, 2000},
                      MadeCase{"FewerFeaturesThanThreads", wkbPoint, 3},
                      MadeCase{"OneFeature", wkbPolygon, 1}, MadeCase{"Empty", wkbPoint, 0}),
    [](const ::testing::TestParamInfo<MadeCase>& info) { return std::string(info.param.name); });

// Records deleted (without packing the file) leave gaps in the FIDs, also at the borders of the
// runs of records.
TEST(ReadThreads, DeletedRecordsKeepTheirFidsAndOrder) {
    QTemporaryDir dir;
    const QString path = modeltest::WriteShapefile(dir.path(), "gaps.shp", wkbPoint, kMixedFields,
                                                   MixedFeatures(1000, false), "");
    ASSERT_FALSE(path.isEmpty());
    {
        // AUTO_REPACK=NO keeps deleted records in the file, so the reader must skip them and keep
        // the gaps in the FIDs.
        const char* const options[] = {"AUTO_REPACK=NO", nullptr};
        GDALDatasetUniquePtr dataset(GDALDataset::Open(
            path.toUtf8().constData(), GDAL_OF_VECTOR | GDAL_OF_UPDATE, nullptr, options, nullptr));
        ASSERT_TRUE(dataset);
        // Deletes two records at each end, 332 to 334 where a three-way split of 1000 records
        // meets, and 500 in the middle: 8 of 1000 leave 992, with first FID 2 and last 997.
        for (const GIntBig fid : {0, 1, 332, 333, 334, 500, 998, 999}) {
            ASSERT_EQ(dataset->GetLayer(0)->DeleteFeature(fid), OGRERR_NONE);
        }
    }
    const auto one = Read(path, 1);
    ASSERT_TRUE(one);
    ASSERT_EQ(one->FeatureCount(), 992);
    EXPECT_EQ(one->fids.front(), 2);
    EXPECT_EQ(one->fids.back(), 997);
    ExpectTheMapReadsAsOgr(*one, path);
    for (const int threads : kThreadCounts) {
        SCOPED_TRACE(threads);
        const auto many = Read(path, threads);
        ASSERT_TRUE(many);
        ExpectSameLayer(*one, *many);
    }
}

enum class Damage { CutShort, MiddleRecordOutside, MiddleRecordTooManyPoints };

// A damaged record refuses the layer whole, however many threads read it, and read as the map
// opens it: records cut off at the end, one record in the middle whose index entry points past the
// end of the .shp, or one that claims more points than it holds.
class ReadThreadsDamaged : public ::testing::TestWithParam<Damage> {};

TEST_P(ReadThreadsDamaged, RefusesTheLayerWhole) {
    QTemporaryDir dir;
    const QString path = modeltest::WriteShapefile(dir.path(), "damaged.shp", wkbPolygon,
                                                   kMixedFields, MixedFeatures(3000, true), "");
    ASSERT_FALSE(path.isEmpty());
    // CutShort keeps two thirds of the .shp, so the records near the end run past it.
    if (GetParam() == Damage::CutShort) {
        QFile shp(path);
        ASSERT_TRUE(shp.resize(QFileInfo(path).size() * 2 / 3));
    } else if (GetParam() == Damage::MiddleRecordTooManyPoints) {
        QFile shx(dir.path() + "/damaged.shx");
        ASSERT_TRUE(shx.open(QIODevice::ReadOnly));
        // Record 1500 lies in the middle of the 3000, away from the first and the last run.
        ASSERT_TRUE(shx.seek(100 + 8 * 1500));
        const QByteArray offset = shx.read(4);
        // The .shx stores the offset big-endian in 16-bit words; 2 * words below turns it into a
        // byte offset.
        const qint64 words = (qint64(uchar(offset[0])) << 24) | (uchar(offset[1]) << 16) |
                             (uchar(offset[2]) << 8) | uchar(offset[3]);
        // After the record header (8 bytes), its type, box and part count (40 bytes).
        QFile shp(path);
        ASSERT_TRUE(shp.open(QIODevice::ReadWrite));
        // Lands on the point count that follows the part count in a polygon record, which these
        // four bytes overwrite.
        ASSERT_TRUE(shp.seek(2 * words + 8 + 40));
        ASSERT_EQ(shp.write(QByteArray::fromHex("ffffff7f")), 4);
    } else {
        // The .shx holds a 100-byte header, then per record its offset and length (big-endian).
        QFile shx(dir.path() + "/damaged.shx");
        ASSERT_TRUE(shx.open(QIODevice::ReadWrite));
        ASSERT_TRUE(shx.seek(100 + 8 * 1500));
        // Overwrites record 1500's offset so its entry points far past the end of the .shp.
        ASSERT_EQ(shx.write(QByteArray::fromHex("7ffffff0")), 4);
    }
    QString ogrError;
    // Every thread count must refuse the file and name it; ogrError keeps the last message, and
    // the map's reader must give that same message.
    for (const int threads : {1, 2, 3, 7, 64}) {
        SCOPED_TRACE(threads);
        QString error;
        EXPECT_FALSE(mapreaders::ReadShapefileWithOgr(path, error, threads));
        EXPECT_TRUE(error.contains("damaged.shp")) << error.toStdString();
        ogrError = error;
    }
    QString error;
    EXPECT_FALSE(mapreaders::ReadShapefile(path, error));
    EXPECT_EQ(error, ogrError);
}

INSTANTIATE_TEST_SUITE_P(Damage, ReadThreadsDamaged,
                         ::testing::Values(Damage::CutShort, Damage::MiddleRecordOutside,
                                           Damage::MiddleRecordTooManyPoints),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             // Gives each instance a readable name after its kind of damage.
                             switch (info.param) {
                                 case Damage::CutShort:
                                     return std::string("CutShort");
                                 case Damage::MiddleRecordOutside:
                                     return std::string("MiddleRecordOutside");
                                 default:
                                     return std::string("MiddleRecordTooManyPoints");
                             }
                         });
