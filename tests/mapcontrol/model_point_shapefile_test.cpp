// A point shapefile is read straight from its .shp, walking the .shx beside it, only when every
// record is a plain 2D point or an empty record; any other file goes through shapelib or OGR.
// Either way the layer the map opens is OGR's, feature by feature and value by value, and a damaged
// file is refused with OGR's message.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <ostream>

#include "layer_compare.h"
#include "mapreaders/shapefile_points.h"
#include "mapreaders/shapefile_reader.h"
#include "model_support.h"
#include "support/test_data.h"

using namespace mapcontrol;

namespace {

constexpr int kPoints = 300;
constexpr int kChanged = 150;  // the record a damage or an odd layout is made in

QByteArray Contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool Replace(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(bytes) == bytes.size();
}

quint32 Big32(const QByteArray& bytes, qsizetype at) {
    const auto b = [&](qsizetype i) { return static_cast<quint32>(static_cast<uchar>(bytes[i])); };
    return b(at) << 24 | b(at + 1) << 16 | b(at + 2) << 8 | b(at + 3);
}

void SetBig32(QByteArray& bytes, qsizetype at, quint32 value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (24 - 8 * i));
}

// Where record r starts in the .shp, from the .shx.
qsizetype RecordAt(const QByteArray& shx, int r) {
    return 2 * static_cast<qsizetype>(Big32(shx, 100 + 8 * r));
}

// The same records, stored last first: the .shx still lists them in record order.
void StoreBackwards(QByteArray& shp, QByteArray& shx) {
    QByteArray stored = shp.left(100);
    for (int r = kPoints - 1; r >= 0; --r) {
        const qsizetype at = RecordAt(shx, r);
        const qsizetype bytes = 8 + 2 * static_cast<qsizetype>(Big32(shx, 100 + 8 * r + 4));
        SetBig32(shx, 100 + 8 * r, static_cast<quint32>(stored.size() / 2));
        stored += shp.mid(at, bytes);
    }
    shp = stored;
}

struct PointFileCase {
    const char* name;
    OGRwkbGeometryType type;
    // Changes the .shp and .shx as written by OGR.
    std::function<void(QByteArray& shp, QByteArray& shx)> change;
    bool readStraight;  // read without shapelib and OGR
};

void PrintTo(const PointFileCase& c, std::ostream* out) {
    *out << c.name;
}

const PointFileCase kCases[] = {
    {"Plain", wkbPoint, [](QByteArray&, QByteArray&) {}, true},
    {"RecordsStoredBackwards", wkbPoint, StoreBackwards, true},
    {"PointsWithHeights", wkbPoint25D, [](QByteArray&, QByteArray&) {}, false},
    {"RecordOfAnotherType", wkbPoint,
     [](QByteArray& shp, QByteArray& shx) { shp[RecordAt(shx, kChanged) + 8] = 8; }, false},
    {"RecordHeaderDisagreesWithIndex", wkbPoint,
     [](QByteArray& shp, QByteArray& shx) { SetBig32(shp, RecordAt(shx, kChanged) + 4, 12); },
     false},
    // Some writers count the record header into the index's length.
    {"IndexLengthCountsTheRecordHeader", wkbPoint,
     [](QByteArray&, QByteArray& shx) { SetBig32(shx, 100 + 8 * kChanged + 4, 14); }, false},
    {"RecordOutsideTheFile", wkbPoint,
     [](QByteArray&, QByteArray& shx) { SetBig32(shx, 100 + 8 * kChanged, 0x7ffffff0); }, false},
    {"ShpCutShort", wkbPoint, [](QByteArray& shp, QByteArray&) { shp.chop(shp.size() / 3); },
     false},
    {"IndexLongerThanItsHeaderSays", wkbPoint,
     [](QByteArray&, QByteArray& shx) { shx += QByteArray(8, '\0'); }, false},
};

class PointShapefile : public ::testing::TestWithParam<PointFileCase> {};

}  // namespace

TEST_P(PointShapefile, OpensAsOgrReadsIt) {
    const PointFileCase& c = GetParam();
    QTemporaryDir dir;
    std::vector<modeltest::FeatureSpec> features;
    for (int i = 0; i < kPoints; ++i) {
        modeltest::FeatureSpec f;
        // Empty records here and there, one of them the first.
        f.wkt = i % 37 == 0             ? ""
                : c.type == wkbPoint25D ? "POINT Z (" + std::to_string(i * 0.5 + 0.125) + " " +
                                              std::to_string(-i * 0.25) + " 7)"
                                        : support::PointWkt(i * 0.5 + 0.125, -i * 0.25);
        f.values.push_back(std::to_string(i));
        features.push_back(std::move(f));
    }
    const QString path = modeltest::WriteShapefile(dir.path(), "points.shp", c.type,
                                                   {{"N", OFTInteger, 9}}, features, "");
    ASSERT_FALSE(path.isEmpty());
    const QString shxPath = dir.path() + "/points.shx";
    QByteArray shp = Contents(path);
    QByteArray shx = Contents(shxPath);
    ASSERT_EQ(shx.size(), 100 + 8 * kPoints);
    c.change(shp, shx);
    ASSERT_TRUE(Replace(path, shp));
    ASSERT_TRUE(Replace(shxPath, shx));

    mapreaders::ShapeRecords straight;
    const std::atomic<bool> never{false};
    EXPECT_EQ(mapreaders::ReadPointFile(path, never, straight) == mapreaders::PointFileRead::Read,
              c.readStraight);
    if (c.readStraight) {
        EXPECT_TRUE(straight.plain);
        EXPECT_EQ(straight.geometry.FeatureCount(), static_cast<size_t>(kPoints));
    }

    QString ogrError;
    const auto ogr = mapreaders::ReadShapefileWithOgr(path, ogrError, 1);
    QString error;
    const auto ours = mapreaders::ReadShapefile(path, error);
    ASSERT_EQ(ours != nullptr, ogr != nullptr) << error.toStdString() << ogrError.toStdString();
    if (!ogr) {
        EXPECT_EQ(error, ogrError);
        return;
    }
    EXPECT_EQ(ours->shapeType, ogr->shapeType);
    EXPECT_EQ(ours->fids, ogr->fids);
    modeltest::ExpectSameFeatures(*ogr, *ours);
    modeltest::ExpectSameExtentAndTable(*ogr, *ours);
}

INSTANTIATE_TEST_SUITE_P(Files, PointShapefile, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<PointFileCase>& info) {
                             return std::string(info.param.name);
                         });
