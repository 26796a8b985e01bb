// A shapefile read tells how far it got and stops when told to, on one thread or on several:
// a stopped read gives no layer.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <algorithm>
#include <mutex>
#include <string>
#include <vector>

#include "mapcontrol/map_layer.h"
#include "mapreaders/shapefile_reader.h"
#include "support/shapefile_writer.h"

namespace {

constexpr int kRecords = 50000;

QString PointsFile(const QTemporaryDir& dir) {
    // Built once per process and reused by every test; only the file is written anew into each
    // test's folder.
    static std::vector<support::ShapeFeature> features = [] {
        std::vector<support::ShapeFeature> all;
        for (int i = 0; i < kRecords; ++i) {
            // 500 points per row: record 1234 lies at (234, 2).
            all.push_back({support::PointWkt(i % 500, i / 500), {std::to_string(i)}});
        }
        return all;
    }();
    const QString path = dir.path() + QStringLiteral("/pontos.shp");
    EXPECT_TRUE(support::WriteShapefile(path, wkbPoint, {{"N", OFTInteger}}, features));
    return path;
}

// The parameter is the reader's thread count, 1 or 4.
class ReadProgress : public testing::TestWithParam<int> {
  protected:
    QTemporaryDir dir_;
};

TEST_P(ReadProgress, FullReadCountsUpToTheRecordCount) {
    const QString path = PointsFile(dir_);
    std::mutex mutex;
    std::vector<qint64> seen;
    qint64 total = 0;
    QString error;
    const auto data =
        mapreaders::ReadShapefile(path, error, GetParam(), [&](qint64 done, qint64 all) {
            const std::lock_guard<std::mutex> lock(mutex);
            seen.push_back(done);
            total = all;
            return true;
        });
    ASSERT_TRUE(data) << error.toStdString();
    EXPECT_EQ(data->geometry.FeatureCount(), static_cast<size_t>(kRecords));
    EXPECT_EQ(total, kRecords);
    ASSERT_FALSE(seen.empty());
    // Reported counts must never go backwards, even when threads finish out of order.
    EXPECT_TRUE(std::is_sorted(seen.begin(), seen.end()));
    EXPECT_LE(seen.back(), kRecords);
}

TEST_P(ReadProgress, ReadStoppedHalfwayGivesNoLayer) {
    const QString path = PointsFile(dir_);
    QString error;
    qint64 furthest = 0;
    const auto data = mapreaders::ReadShapefile(path, error, GetParam(), [&](qint64 done, qint64) {
        furthest = std::max(furthest, done);
        // Returns false once 25000 records are reported, asking the read to stop.
        return done < kRecords / 2;
    });
    EXPECT_FALSE(data);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_LT(furthest, kRecords);  // the read did stop before its end

    mapcontrol::MapLayer layer;
    layer.SetFile(path);
    // A callback that refuses at once must leave the layer closed, and a second open with no
    // callback must then read all 50000 records.
    EXPECT_FALSE(layer.OpenWithProgress([](qint64, qint64) { return false; }));
    EXPECT_FALSE(layer.IsOpen());
    EXPECT_TRUE(layer.OpenWithProgress({}));  // nothing of the stopped read is left behind
    EXPECT_EQ(layer.FeatureCount(), kRecords);
}

INSTANTIATE_TEST_SUITE_P(Threads, ReadProgress, testing::Values(1, 4));

}  // namespace
