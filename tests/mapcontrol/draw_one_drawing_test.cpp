// One user action, one drawing per map: inside a held action the maps note what they are asked
// and draw once at its end; what needs a picture inside the action gets the one of the extent as
// it stands.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "draw_support.h"
#include "mapcontrol/factories.h"
#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/one_drawing.h"

using drawtest::Box;
using drawtest::PixelAt;
using drawtest::Rect;
using mapcontrol::Bgr;
using mapcontrol::Map;
using mapcontrol::OneDrawing;

namespace {

const QColor kGreen(0, 128, 0);
const QColor kWhite(255, 255, 255);

// Two 100 x 100 maps over 0..10 with a green square over 1..9, each counting its drawings.
class OneDrawingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const QString square = maker_.Polygons("a", {Box(1, 1, 9, 9)});
        for (Map* map : {&main_, &overview_}) {
            map->resize(100, 100);
            auto layer = mapcontrol::CreateMapLayer();
            layer->SetFile(square);
            ASSERT_TRUE(map->Layers().Add(layer));
            layer->Symbol()->SetColor(Bgr(0, 128, 0));
            layer->Symbol()->SetOutline(false);
            map->SetExtent(Rect(0, 10, 10, 0));
        }
        QObject::connect(&main_, &Map::AfterLayerDraw, [this] { order_.push_back("main"); });
        QObject::connect(&overview_, &Map::AfterLayerDraw,
                         [this] { order_.push_back("overview"); });
    }

    QTemporaryDir dir_;
    drawtest::ShapefileMaker maker_{dir_};
    Map main_;
    Map overview_;
    std::vector<std::string> order_;
};

TEST_F(OneDrawingTest, RequestsInsideAnActionDrawEachMapOnceAtItsEnd) {
    {
        const OneDrawing action;
        main_.SetExtent(Rect(0, 20, 20, 0));
        overview_.Refresh();
        main_.Refresh();
        {
            const OneDrawing nested;  // a handler calling another joins the outer action
            main_.SetExtent(Rect(5, 15, 15, 5));
        }
        EXPECT_TRUE(order_.empty()) << "nothing is drawn before the action ends";
        EXPECT_FALSE(main_.PictureReady());
    }
    EXPECT_EQ(order_, (std::vector<std::string>{"main", "overview"}));
    // The last extent put is the one drawn: the square's corner (9, 9) at pixel (40, 60).
    EXPECT_EQ(PixelAt(main_.LastImage(), 35, 65), kGreen);
    EXPECT_EQ(PixelAt(main_.LastImage(), 45, 55), kWhite);
    EXPECT_TRUE(main_.PictureReady());
}

TEST_F(OneDrawingTest, WhatNeedsThePictureInsideTheActionGetsTheExtentAsItStands) {
    const OneDrawing action;
    main_.SetExtent(Rect(0, 20, 20, 0));
    const QImage picture = main_.RenderToImage(main_.size());
    EXPECT_EQ(order_.size(), 1u);
    EXPECT_EQ(PixelAt(picture, 40, 60), kGreen);
    EXPECT_EQ(PixelAt(picture, 50, 40), kWhite) << "drawn for 0..20, not 0..10";
    main_.RenderToImage(main_.size());
    EXPECT_EQ(order_.size(), 1u) << "a picture already drawn is not drawn again";
}

TEST_F(OneDrawingTest, AMapsHandlerAskingAnotherMapDrawsItOnceAfter) {
    int overviewAsked = 0;
    QObject::connect(&main_, &Map::AfterLayerDraw, [&] {
        ++overviewAsked;
        overview_.Refresh();
        overview_.Refresh();
    });
    {
        const OneDrawing action;
        main_.Refresh();
        overview_.Refresh();
    }
    EXPECT_EQ(overviewAsked, 1);
    EXPECT_EQ(order_, (std::vector<std::string>{"main", "overview"}));
}

TEST_F(OneDrawingTest, WithoutAnActionEveryRequestDrawsAtOnce) {
    main_.Refresh();
    main_.SetExtent(Rect(0, 20, 20, 0));
    EXPECT_EQ(order_, (std::vector<std::string>{"main", "main"}));
}

}  // namespace
