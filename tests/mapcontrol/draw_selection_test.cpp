// A map's selection (a query's matches) is state the drawing paints over every layer, at each
// drawing, while its layer is on the map; pictures of other sizes are of the layers alone.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "draw_support.h"
#include "mapcontrol/factories.h"
#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"

using drawtest::Box;
using drawtest::PixelAt;
using drawtest::Rect;
using mapcontrol::Bgr;
using mapcontrol::Map;

namespace {

const QColor kYellow(255, 255, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 128, 0);

// A 100 x 100 map over 0..10: a green square 1..9 under a blue one 4..6 on top.
class SelectionTest : public ::testing::Test {
  protected:
    void SetUp() override {
        map_.resize(100, 100);
        green_ = Add(maker_.Polygons("green", {Box(1, 1, 9, 9)}), Bgr(0, 128, 0));
        Add(maker_.Polygons("blue", {Box(4, 4, 6, 6)}), Bgr(0, 0, 255));  // added last: on top
        map_.SetExtent(Rect(0, 10, 10, 0));
        auto selection = std::make_shared<mapcontrol::Selection>();
        selection->layer = green_;
        selection->shapes.push_back(green_->ShapeOf(0));
        selection->symbol = mapcontrol::Symbol(mapcontrol::Symbol::Fill, Bgr(255, 255, 0));
        selection->symbol.SetOutline(false);
        map_.SetSelection(selection);
    }
    std::shared_ptr<mapcontrol::MapLayer> Add(const QString& path, quint32 colour) {
        auto layer = mapcontrol::CreateMapLayer();
        layer->SetFile(path);
        EXPECT_TRUE(map_.Layers().Add(layer));
        layer->Symbol()->SetColor(colour);
        layer->Symbol()->SetOutline(false);
        return layer;
    }

    QTemporaryDir dir_;
    drawtest::ShapefileMaker maker_{dir_};
    Map map_;
    std::shared_ptr<mapcontrol::MapLayer> green_;
};

TEST_F(SelectionTest, PaintedOverEveryLayerAtEachDrawingUntilTakenAway) {
    map_.Refresh();
    EXPECT_EQ(PixelAt(map_.LastImage(), 50, 50), kYellow) << "over the blue layer on top";
    map_.SetExtent(Rect(2, 8, 8, 2));  // a zoom draws it again without being asked
    EXPECT_EQ(PixelAt(map_.LastImage(), 5, 5), kYellow);
    map_.SetSelection(nullptr);
    map_.Refresh();
    EXPECT_EQ(PixelAt(map_.LastImage(), 50, 50), kBlue);
    EXPECT_EQ(PixelAt(map_.LastImage(), 5, 5), kGreen);
}

TEST_F(SelectionTest, GoneWithItsLayerAndLeftOutOfPicturesOfOtherSizes) {
    EXPECT_EQ(PixelAt(map_.RenderToImage(QSize(50, 50)), 25, 25), kBlue);
    map_.Layers().Remove(1);  // the green layer, under the blue one
    map_.Refresh();
    EXPECT_EQ(PixelAt(map_.LastImage(), 50, 50), kBlue);
}

}  // namespace
