// The layer list of a map: order, lookup, refusals and layers shared by two maps.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "draw_support.h"
#include "mapcontrol/factories.h"
#include "mapcontrol/map.h"

using mapcontrol::Map;

namespace {

// Each Layer call writes a one-box polygon shapefile named after the layer into the fixture's
// temporary folder; the tests then tell layers apart by that name, which Name() gives back.
class LayersTest : public ::testing::Test {
  protected:
    std::shared_ptr<mapcontrol::MapLayer> Layer(const QString& name, double x) {
        auto layer = mapcontrol::CreateMapLayer();
        // The box spans x to x + 1 and 0 to 1, so x only shifts it; several tests pass 0 for every
        // layer, since only names and order matter there.
        layer->SetFile(maker_.Polygons(name, {drawtest::Box(x, 0, x + 1, 1)}));
        return layer;
    }

    // dir_ must stay declared before maker_: members are built in declaration order, and maker_ is
    // built from dir_.
    QTemporaryDir dir_;
    drawtest::ShapefileMaker maker_{dir_};
};

// Add puts the newest layer at index 0, so the layer added first ends up last.
TEST_F(LayersTest, AddPutsTheNewLayerOnTop) {
    Map map;
    ASSERT_TRUE(map.Layers().Add(Layer("first", 0)));
    ASSERT_TRUE(map.Layers().Add(Layer("second", 2)));
    ASSERT_EQ(map.Layers().Count(), 2);
    EXPECT_EQ(map.Layers().Item(0)->Name(), "second");
    EXPECT_EQ(map.Layers().Item(1)->Name(), "first");
}

TEST_F(LayersTest, ItemByNameAndMissingNamesOrIndexes) {
    Map map;
    auto roads = Layer("roads", 0);
    ASSERT_TRUE(map.Layers().Add(roads));
    EXPECT_EQ(map.Layers().Item("roads"), roads);
    EXPECT_EQ(map.Layers().Item("rivers"), nullptr);
    // One layer means index 1 is already past the end; it and -1 both give nullptr instead of
    // failing.
    EXPECT_EQ(map.Layers().Item(1), nullptr);
    EXPECT_EQ(map.Layers().Item(-1), nullptr);
}

TEST_F(LayersTest, MoveToAndRemoveKeepTheOthersInOrder) {
    Map map;
    for (const char* name : {"c", "b", "a"}) {
        ASSERT_TRUE(map.Layers().Add(Layer(name, 0)));
    }
    // MoveTo(from, to) takes the layer out and puts it back at the target index: with a b c,
    // moving index 0 to 2 leaves b c a.
    map.Layers().MoveTo(0, 2);  // a b c -> b c a
    EXPECT_EQ(map.Layers().Item(0)->Name(), "b");
    EXPECT_EQ(map.Layers().Item(1)->Name(), "c");
    EXPECT_EQ(map.Layers().Item(2)->Name(), "a");
    map.Layers().MoveTo(2, 0);  // back to a b c
    EXPECT_EQ(map.Layers().Item(0)->Name(), "a");
    map.Layers().Remove(1);
    ASSERT_EQ(map.Layers().Count(), 2);
    EXPECT_EQ(map.Layers().Item(1)->Name(), "c");
    // Out-of-range indexes, for Remove and for MoveTo alike, leave the list as it was.
    map.Layers().Remove(7);  // nothing there: nothing happens
    map.Layers().MoveTo(0, 9);
    EXPECT_EQ(map.Layers().Count(), 2);
    EXPECT_EQ(map.Layers().Item(0)->Name(), "a");
}

// A null contents means no file is written at all; image picks an image layer over a map layer.
struct RefusedCase {
    const char* name;
    const char* file;  // relative to the temporary folder
    const char* contents;
    bool image;
};

class RefusedAddTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedAddTest, ReturnsFalseAndAddsNothing) {
    QTemporaryDir dir;
    const QString path = dir.filePath(GetParam().file);
    if (GetParam().contents != nullptr) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().contents);
    }
    std::shared_ptr<mapcontrol::Layer> layer;
    if (GetParam().image) {
        layer = mapcontrol::CreateImageLayer();
    } else {
        layer = mapcontrol::CreateMapLayer();
    }
    layer->SetFile(path);
    Map map;
    bool added = true;
    // added starts true, so if Add threw, EXPECT_FALSE would fail as well as EXPECT_NO_THROW.
    EXPECT_NO_THROW(added = map.Layers().Add(layer));
    EXPECT_FALSE(added);
    EXPECT_EQ(map.Layers().Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedAddTest,
    ::testing::Values(RefusedCase{"MissingShapefile", "nowhere.shp", nullptr, false},
                      RefusedCase{"GarbageShapefile", "junk.shp", "not a shapefile", false},
                      RefusedCase{"MissingImage", "nowhere.tif", nullptr, true},
                      RefusedCase{"MrSidImage", "photo.sid", "msid fake header", true},
                      RefusedCase{"GarbageImage", "junk.tif", "II*\0garbage", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LayersNull, NullLayerIsRefused) {
    Map map;
    EXPECT_FALSE(map.Layers().Add(nullptr));
}

// Both maps hold the same shared pointer, so visibility and renderer set through one map show in
// the other, and removing it from one map leaves it in the other.
TEST_F(LayersTest, OneLayerInTwoMapsSharesVisibilityAndRenderer) {
    Map main;
    Map overview;
    auto layer = Layer("shared", 0);
    ASSERT_TRUE(main.Layers().Add(layer));
    ASSERT_TRUE(overview.Layers().Add(layer));
    main.Layers().Item(0)->SetVisible(false);
    EXPECT_FALSE(overview.Layers().Item(0)->Visible());
    auto renderer = mapcontrol::CreateValueMapRenderer();
    // Item returns the base Layer type; the cast holds because Layer() built a MapLayer.
    std::static_pointer_cast<mapcontrol::MapLayer>(main.Layers().Item(0))->SetRenderer(renderer);
    EXPECT_EQ(std::static_pointer_cast<mapcontrol::MapLayer>(overview.Layers().Item(0))->Renderer(),
              renderer);
    main.Layers().Remove(0);
    EXPECT_EQ(main.Layers().Count(), 0);
    ASSERT_EQ(overview.Layers().Count(), 1);
    EXPECT_EQ(overview.Layers().Item(0), layer);
}

}  // namespace
