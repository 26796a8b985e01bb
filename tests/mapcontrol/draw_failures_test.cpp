// A layer that cannot be drawn is left out of the picture with its reason, and the others are
// drawn all the same.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "draw_support.h"
#include "mapcontrol/factories.h"
#include "mapcontrol/image_layer.h"
#include "mapcontrol/map.h"
#include "support/test_pictures.h"

using drawtest::Box;
using drawtest::PixelAt;
using drawtest::Rect;
using mapcontrol::Bgr;

namespace {

class DrawFailureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        map_.resize(100, 100);
        map_.SetExtent(Rect(0, 10, 10, 0));
        QObject::connect(&map_, &mapcontrol::Map::DrawFailed, [this] { ++failedSignals_; });
        auto polygons = mapcontrol::CreateMapLayer();
        polygons->SetFile(maker_.Polygons("box", {Box(2, 2, 8, 8)}));
        ASSERT_TRUE(map_.Layers().Add(polygons));
        polygons->Symbol()->SetColor(Bgr(255, 0, 0));
        polygons->Symbol()->SetOutline(false);
    }

    // A tiled picture over the whole view, green, cut to a third of its size: it still opens
    // (its header is whole) but most of its tiles cannot be read.
    std::shared_ptr<mapcontrol::ImageLayer> AddTruncatedPicture() {
        const QString path = support::WriteTiledGeoTiff(dir_.filePath("cut.tif"), 512, 512,
                                                        Rect(0, 10, 10, 0), 0, 160, 0);
        support::TruncateFile(path, 1.0 / 3.0);
        auto picture = mapcontrol::CreateImageLayer();
        picture->SetFile(path);
        EXPECT_TRUE(map_.Layers().Add(picture)) << picture->LastError().toStdString();
        return picture;
    }

    QTemporaryDir dir_;
    drawtest::ShapefileMaker maker_{dir_};
    mapcontrol::Map map_;
    int failedSignals_ = 0;
};

TEST_F(DrawFailureTest, TruncatedPictureIsLeftOutWithItsFileAndReason) {
    const auto picture = AddTruncatedPicture();
    map_.Refresh();
    const auto& errors = map_.LastErrors();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].index, 0);
    EXPECT_EQ(errors[0].layer.lock(), picture);
    EXPECT_TRUE(errors[0].message.contains(dir_.filePath("cut.tif")))
        << errors[0].message.toStdString();
    // GDAL's own words on what went wrong come with it.
    EXPECT_TRUE(errors[0].message.contains("TIFF")) << errors[0].message.toStdString();
    EXPECT_EQ(failedSignals_, 1);
    // The shapefile under it is drawn.
    EXPECT_EQ(PixelAt(map_.LastImage(), 50, 50), QColor(255, 0, 0));
}

TEST_F(DrawFailureTest, EveryRenderReportsAgainAndHiddenLayersNever) {
    const auto picture = AddTruncatedPicture();
    map_.Refresh();
    map_.Refresh();
    EXPECT_EQ(failedSignals_, 2);
    picture->SetVisible(false);
    map_.Refresh();
    EXPECT_TRUE(map_.LastErrors().empty());
    EXPECT_EQ(failedSignals_, 2);
}

TEST_F(DrawFailureTest, WholePictureDrawsWithoutErrors) {
    const QString path = support::WriteTiledGeoTiff(dir_.filePath("whole.tif"), 512, 512,
                                                    Rect(0, 10, 10, 0), 0, 160, 0);
    auto picture = mapcontrol::CreateImageLayer();
    picture->SetFile(path);
    ASSERT_TRUE(map_.Layers().Add(picture));
    map_.Refresh();
    EXPECT_TRUE(map_.LastErrors().empty());
    EXPECT_EQ(failedSignals_, 0);
    EXPECT_EQ(PixelAt(map_.LastImage(), 50, 50), QColor(0, 160, 0));
}

}  // namespace
