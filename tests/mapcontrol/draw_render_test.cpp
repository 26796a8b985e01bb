// What a render draws and in which order, checked at chosen pixels of tiny shapefiles made here.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <vector>

#include "draw_support.h"
#include "mapcontrol/factories.h"
#include "mapcontrol/map.h"
#include "mapcontrol/render_job.h"

using drawtest::Box;
using drawtest::PixelAt;
using drawtest::Rect;
using mapcontrol::Bgr;
using mapcontrol::Map;
using mapcontrol::Rectangle;
using mapcontrol::Symbol;

namespace {

// Bgr(255, 0, 0) is expected to come out as kRed, so Bgr takes its numbers in red, green, blue
// order, like these QColors.
const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);
const QColor kGreen(0, 128, 0);

// A 100 x 100 pixel map showing 0..10 in both directions: ten pixels per map unit.
class RenderTest : public ::testing::Test {
  protected:
    // At 10 pixels per unit, with y pointing up, a map point (x, y) falls on column x * 10 and row
    // (10 - y) * 10. For example y = 7 is row 30.
    void SetUp() override {
        map_.resize(100, 100);
        map_.SetExtent(Rect(0, 10, 10, 0));
    }

    // Sets the symbol type before the style because a style number means something different per
    // type. Style 1 is a transparent fill, a dashed line or a square marker. The outline is
    // switched off so edge pixels show the fill colour, and tests that want an outline turn it on.
    // EXPECT is used because gtest's ASSERT cannot be used in a function that returns a value.
    std::shared_ptr<mapcontrol::MapLayer> Add(const QString& path, quint32 color, int style = 0,
                                              int type = Symbol::Fill) {
        auto layer = mapcontrol::CreateMapLayer();
        layer->SetFile(path);
        EXPECT_TRUE(map_.Layers().Add(layer)) << path.toStdString();
        auto symbol = layer->Symbol();
        symbol->SetSymbolType(type);
        symbol->SetColor(color);
        symbol->SetStyle(style);
        symbol->SetOutline(false);
        return layer;
    }

    // Refresh draws at once, and LastImage hands back that picture.
    QImage Render() {
        map_.Refresh();
        return map_.LastImage();
    }

    QTemporaryDir dir_;
    drawtest::ShapefileMaker maker_{dir_};
    Map map_;
};

// The box 2..8 covers columns and rows 20..80. Its left edge is column 20 and its bottom edge (y =
// 2) is row 80. Columns 10 and 90 lie outside.
TEST_F(RenderTest, SolidFillWithOutline) {
    auto layer = Add(maker_.Polygons("box", {Box(2, 2, 8, 8)}), Bgr(255, 0, 0));
    layer->Symbol()->SetOutline(true);
    layer->Symbol()->SetOutlineColor(Bgr(0, 0, 255));
    const QImage image = Render();
    EXPECT_EQ(PixelAt(image, 50, 50), kRed);
    EXPECT_EQ(PixelAt(image, 20, 50), kBlue);  // the left edge, x = 2
    EXPECT_EQ(PixelAt(image, 50, 80), kBlue);  // the bottom edge, y = 2
    EXPECT_EQ(PixelAt(image, 10, 50), kWhite);
    EXPECT_EQ(PixelAt(image, 90, 90), kWhite);
}

// One fill style with the pattern properties it must show inside the box.
struct HatchCase {
    const char* name;
    int style;
    bool rowsUniform;     // every row is all colour or all white
    bool columnsUniform;  // every column is all colour or all white
    bool someWhite;       // the pattern leaves gaps
};

class FillStyleTest : public RenderTest, public ::testing::WithParamInterface<HatchCase> {};

// Scans the 50 x 50 block 25..74, inside the box's 20..80, so edges play no part. Each pixel is
// compared with the first of its row or column.
TEST_P(FillStyleTest, PatternInsideThePolygonOnly) {
    Add(maker_.Polygons("box", {Box(2, 2, 8, 8)}), Bgr(255, 0, 0), GetParam().style);
    const QImage image = Render();
    int coloured = 0;
    int white = 0;
    for (int y = 25; y < 75; ++y) {
        for (int x = 25; x < 75; ++x) {
            const QColor c = PixelAt(image, x, y);
            (c == kWhite ? white : coloured) += 1;
            if (GetParam().rowsUniform) {
                ASSERT_EQ(c, PixelAt(image, 25, y)) << x << "," << y;
            }
            if (GetParam().columnsUniform) {
                ASSERT_EQ(c, PixelAt(image, x, 25)) << x << "," << y;
            }
        }
    }
    // Only style 1 leaves the box uncoloured, and only Solid leaves no white gap.
    EXPECT_EQ(white > 0, GetParam().someWhite);
    EXPECT_EQ(coloured > 0, GetParam().style != 1);
    // (10, 10) is outside the box, so no style may paint there.
    EXPECT_EQ(PixelAt(image, 10, 10), kWhite);
}

INSTANTIATE_TEST_SUITE_P(Styles, FillStyleTest,
                         ::testing::Values(HatchCase{"Solid", 0, true, true, false},
                                           HatchCase{"Transparent", 1, true, true, true},
                                           HatchCase{"Horizontal", 2, true, false, true},
                                           HatchCase{"Vertical", 3, false, true, true},
                                           HatchCase{"Diagonal", 4, false, false, true},
                                           HatchCase{"OtherDiagonal", 5, false, false, true},
                                           HatchCase{"Cross", 6, false, false, true},
                                           HatchCase{"DiagonalCross", 7, false, false, true},
                                           HatchCase{"LightGrey", 8, false, false, true},
                                           HatchCase{"Grey", 9, false, false, true},
                                           HatchCase{"DarkGrey", 10, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The red line at y = 7 is row 30, 5 pixels wide, so rows 30 and 32 are red and row 24 is beyond
// it. The dashed blue line at y = 3 is row 70. Columns 12..87 stay clear of the ends at 10 and 90.
TEST_F(RenderTest, LineWidthAndDashes) {
    auto solid = Add(maker_.Lines("solid", {drawtest::Ring{{{1, 7}, {9, 7}}}}), Bgr(255, 0, 0), 0,
                     Symbol::Line);
    solid->Symbol()->SetSize(5);
    auto dashed = Add(maker_.Lines("dashed", {drawtest::Ring{{{1, 3}, {9, 3}}}}), Bgr(0, 0, 255), 1,
                      Symbol::Line);
    dashed->Symbol()->SetSize(1);
    const QImage image = Render();
    for (int x = 12; x < 88; ++x) {
        ASSERT_EQ(PixelAt(image, x, 30), kRed) << x;  // y = 7 is row 30
        ASSERT_EQ(PixelAt(image, x, 32), kRed) << x;  // five pixels wide
    }
    EXPECT_EQ(PixelAt(image, 50, 24), kWhite);
    int blue = 0;
    int gaps = 0;
    for (int x = 12; x < 88; ++x) {
        (PixelAt(image, x, 70) == kBlue ? blue : gaps) += 1;
    }
    // More than ten of each shows both dashes and gaps along the 76 sampled pixels.
    EXPECT_GT(blue, 10);
    EXPECT_GT(gaps, 10);
}

struct MarkerCase {
    const char* name;
    int style;
    QPoint inside;   // offset from the point's pixel that the marker covers
    QPoint outside;  // offset it leaves white
};

class MarkerStyleTest : public RenderTest, public ::testing::WithParamInterface<MarkerCase> {};

// Point (5, 5) is pixel (50, 50), and size 15 reaches about 7 pixels out. Circle: (5, 0) is inside
// and (6, 6), about 8.5 away, is outside. Square: (6, 6) is inside its 7.5 half-width and (9, 0)
// is not. Cross: (0, 6) is on an arm and (5, 5) is between arms.
TEST_P(MarkerStyleTest, DrawnAtThePointWithItsSizeInPixels) {
    auto layer =
        Add(maker_.Points("pts", {{5, 5}}), Bgr(255, 0, 0), GetParam().style, Symbol::Marker);
    layer->Symbol()->SetSize(15);
    const QImage image = Render();
    const QPoint at(50, 50);
    EXPECT_EQ(PixelAt(image, at.x(), at.y()), kRed);
    const QPoint in = at + GetParam().inside;
    const QPoint out = at + GetParam().outside;
    EXPECT_EQ(PixelAt(image, in.x(), in.y()), kRed);
    EXPECT_EQ(PixelAt(image, out.x(), out.y()), kWhite);
    EXPECT_EQ(PixelAt(image, 50, 70), kWhite);  // 20 pixels away: beyond any 15-pixel marker
}

INSTANTIATE_TEST_SUITE_P(Styles, MarkerStyleTest,
                         ::testing::Values(MarkerCase{"Circle", 0, QPoint(5, 0), QPoint(6, 6)},
                                           MarkerCase{"Square", 1, QPoint(6, 6), QPoint(9, 0)},
                                           MarkerCase{"Triangle", 2, QPoint(5, 6), QPoint(-5, -5)},
                                           MarkerCase{"Cross", 3, QPoint(0, 6), QPoint(5, 5)}),
                         [](const auto& info) { return std::string(info.param.name); });

// The second layer added is drawn over the first, so a new layer takes index 0, the top. Moving
// index 0 to 1 puts the blue box under the green one.
TEST_F(RenderTest, LayerZeroIsDrawnLast) {
    Add(maker_.Polygons("under", {Box(1, 1, 9, 9)}), Bgr(0, 128, 0));
    Add(maker_.Polygons("over", {Box(3, 3, 7, 7)}), Bgr(0, 0, 255));
    const QImage image = Render();
    EXPECT_EQ(PixelAt(image, 50, 50), kBlue);
    EXPECT_EQ(PixelAt(image, 20, 50), kGreen);
    map_.Layers().MoveTo(0, 1);
    EXPECT_EQ(PixelAt(Render(), 50, 50), kGreen);
}

// Layers a, b and c end up at indices 2, 1 and 0. The event fires for the hidden b as well, and
// its red is not drawn. c covers only 8..9, so the centre shows a's green.
TEST_F(RenderTest, EventAfterEveryLayerFromTheLastInvisibleOnesIncluded) {
    Add(maker_.Polygons("a", {Box(1, 1, 9, 9)}), Bgr(0, 128, 0));
    auto hidden = Add(maker_.Polygons("b", {Box(1, 1, 9, 9)}), Bgr(255, 0, 0));
    Add(maker_.Polygons("c", {Box(8, 8, 9, 9)}), Bgr(0, 0, 255));
    hidden->SetVisible(false);
    std::vector<int> order;
    std::vector<QColor> centreSeen;
    QObject::connect(&map_, &Map::AfterLayerDraw, [&](int index) { order.push_back(index); });
    const QImage image = Render();
    EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));
    EXPECT_EQ(PixelAt(image, 50, 50), kGreen);  // the hidden red layer was not drawn
}

// Index 0 is the last layer drawn, so the shapes land on top. The yellow box 4..6 covers pixels
// 40..60. The line at y = 2 is row 80.
TEST_F(RenderTest, DrawShapeInsideTheHandlerDrawsOnThePicture) {
    Add(maker_.Polygons("a", {Box(1, 1, 9, 9)}), Bgr(0, 128, 0));
    Symbol yellow(Symbol::Fill, Bgr(255, 255, 0));
    yellow.SetOutline(false);
    QObject::connect(&map_, &Map::AfterLayerDraw, [&](int index) {
        if (index == 0) {
            map_.DrawShape(Rect(4, 6, 6, 4), yellow);
            mapcontrol::Symbol line(Symbol::Fill, Bgr(0, 0, 255));
            line.SetStyle(0);
            line.SetSize(3);
            map_.DrawShape(mapcontrol::Shape(mapcontrol::ShapeKind::Line, {{{1, 2}, {9, 2}}}),
                           line);
        }
    });
    const QImage image = Render();
    EXPECT_EQ(PixelAt(image, 50, 50), QColor(255, 255, 0));
    EXPECT_EQ(PixelAt(image, 30, 50), kGreen);
    EXPECT_EQ(PixelAt(image, 50, 80), kBlue);  // a fill symbol on a line draws a line
}

// In the first render the handler asks for a refresh at index 1 and again at index 0, before index
// 0 lowers the flag. Both requests merge into a single extra render, so the count is 2, not 3.
TEST_F(RenderTest, RefreshFromHandlersIsMergedIntoOneMoreRender) {
    Add(maker_.Polygons("a", {Box(1, 1, 9, 9)}), Bgr(0, 128, 0));
    Add(maker_.Polygons("b", {Box(1, 1, 2, 2)}), Bgr(0, 128, 0));
    int renders = 0;
    bool askAgain = true;
    QObject::connect(&map_, &Map::AfterLayerDraw, [&](int index) {
        if (askAgain) {
            map_.Refresh();  // from every layer of the first render
        }
        if (index == 0) {
            ++renders;
            askAgain = false;
        }
    });
    map_.Refresh();
    EXPECT_EQ(renders, 2);
    // An extent put inside a handler redraws through the same merge.
    renders = 0;
    // Removes every handler of AfterLayerDraw on map_, so the first one no longer counts.
    QObject::disconnect(&map_, &Map::AfterLayerDraw, nullptr, nullptr);
    QObject::connect(&map_, &Map::AfterLayerDraw, [&](int index) {
        if (index == 0 && ++renders == 1) {
            map_.SetExtent(Rect(0, 5, 5, 0));
        }
    });
    map_.Refresh();
    EXPECT_EQ(renders, 2);
    EXPECT_DOUBLE_EQ(map_.Extent().right, 5);
}

// Every render asks for another. The count stops at 1 + kMaxFollowUpRenders, and the limit does
// not carry over to the next Refresh.
TEST_F(RenderTest, HandlerThatAlwaysAsksAgainIsCutShort) {
    Add(maker_.Polygons("a", {Box(1, 1, 9, 9)}), Bgr(0, 128, 0));
    int renders = 0;
    QObject::connect(&map_, &Map::AfterLayerDraw, [&](int) {
        ++renders;
        map_.Refresh();
    });
    map_.Refresh();
    EXPECT_EQ(renders, 1 + Map::kMaxFollowUpRenders);
    renders = 0;
    map_.Refresh();  // and the map still renders afterwards
    EXPECT_GT(renders, 0);
}

// The widget is never shown, yet it renders at the 100 x 100 it was resized to.
TEST_F(RenderTest, HiddenMapRendersAtItsSize) {
    Add(maker_.Polygons("a", {Box(1, 1, 9, 9)}), Bgr(0, 128, 0));
    ASSERT_FALSE(map_.isVisible());
    const QImage image = Render();
    EXPECT_EQ(image.size(), QSize(100, 100));
    EXPECT_EQ(PixelAt(image, 50, 50), kGreen);
}

// A 2e-6 wide extent gives 5e7 pixels per unit, so the box corners, 4 units from the centre, are
// 2e8 pixels off the picture. Both corner pixels must still be filled.
TEST_F(RenderTest, DeepZoomStillFillsThePolygon) {
    // Vertices hundreds of millions of pixels away from the view.
    Add(maker_.Polygons("a", {Box(1, 1, 9, 9)}), Bgr(0, 128, 0));
    // SetExtent renders by itself, so LastImage below shows the new extent without a Refresh.
    map_.SetExtent(Rect(5 - 1e-6, 5 + 1e-6, 5 + 1e-6, 5 - 1e-6));
    const QImage image = map_.LastImage();
    EXPECT_EQ(PixelAt(image, 0, 0), kGreen);
    EXPECT_EQ(PixelAt(image, 99, 99), kGreen);
    // Centred on the polygon's corner (1, 1): the top-right pixel has x > 1 and y > 1 (inside),
    // and the bottom-left has x < 1 and y < 1 (outside).
    map_.SetExtent(Rect(1 - 1e-6, 1 + 1e-6, 1 + 1e-6, 1 - 1e-6));  // on the corner
    EXPECT_EQ(PixelAt(map_.LastImage(), 99, 0), kGreen);
    EXPECT_EQ(PixelAt(map_.LastImage(), 0, 99), kWhite);
}

// The boxes 1..4 and 6..9 fall on columns 10..40 and 60..90. Only "f2" has a class, so the left
// box is not drawn at all.
TEST_F(RenderTest, ValueMapRendererColoursByValueAndLeavesOthersOut) {
    auto layer = Add(maker_.Polygons("two", {Box(1, 1, 4, 9), Box(6, 1, 9, 9)}), Bgr(0, 0, 0));
    auto renderer = mapcontrol::CreateValueMapRenderer();
    renderer->SetField("NAME");
    renderer->SetValueCount(1);
    renderer->SetValue(0, "f2");
    renderer->Symbol(0)->SetColor(Bgr(0, 0, 255));
    layer->SetRenderer(renderer);
    QImage image = Render();
    EXPECT_EQ(PixelAt(image, 75, 50), kBlue);
    EXPECT_EQ(PixelAt(image, 25, 50), kWhite);      // "f1" is in no class
    renderer->Symbol(0)->SetColor(Bgr(255, 0, 0));  // a live symbol: the next render shows it
    image = Render();
    EXPECT_EQ(PixelAt(image, 75, 50), kRed);
}

// A height of 2 units is 20 pixels. Dark pixels must all fall within 30 columns and 12 rows of the
// label point (50, 50) and be more than 20 in number.
TEST_F(RenderTest, LabelsAtPointsWithHeightInMapUnits) {
    auto layer = Add(maker_.Points("pts", {{5, 5}}), Bgr(0, 0, 255), 0, Symbol::Marker);
    auto labels = mapcontrol::CreateLabelPlacer();
    labels->SetField("NAME");
    labels->DefaultSymbol()->SetHeight(2);  // 20 pixels
    labels->DefaultSymbol()->SetColor(Bgr(0, 0, 0));
    labels->SetPlaceOn(true);
    labels->SetDrawBackground(false);
    layer->SetRenderer(labels);
    QImage image = Render();
    int dark = 0;
    int darkFar = 0;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                (std::abs(y - 50) <= 12 && std::abs(x - 50) <= 30 ? dark : darkFar) += 1;
            }
        }
    }
    EXPECT_GT(dark, 20);
    EXPECT_EQ(darkFar, 0);
    EXPECT_NE(PixelAt(image, 50, 50), kBlue);  // no background renderer: no marker under it
}

// A height that comes to a pixel and a half at this extent is still written legibly, so that the
// labels show as soon as they are placed rather than after zooming in.
TEST_F(RenderTest, LabelsTooSmallForTheExtentAreDrawnLegibly) {
    // A height of 0.15 units would be 1.5 pixels. The dark rows must span 5..12 pixels.
    auto layer = Add(maker_.Points("pts", {{5, 5}}), Bgr(0, 0, 255), 0, Symbol::Marker);
    auto labels = mapcontrol::CreateLabelPlacer();
    labels->SetField("NAME");
    labels->DefaultSymbol()->SetHeight(0.15);  // 1.5 pixels
    labels->DefaultSymbol()->SetColor(Bgr(0, 0, 0));
    labels->SetPlaceOn(true);
    labels->SetDrawBackground(false);
    layer->SetRenderer(labels);
    const QImage image = Render();
    int top = 100;
    int bottom = -1;
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            if (qGray(image.pixel(x, y)) < 100) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    ASSERT_GE(bottom, 0) << "no label drawn";
    EXPECT_GE(bottom - top + 1, 5);  // rows of text, not a speck
    EXPECT_LE(bottom - top + 1, 12);
}

// Renders without a Map widget: the settings carry the extent, size and layers, and the layer is
// opened directly. At 1 pixel per unit, box 0..5 covers columns 0..4 and rows 5..9. The callback
// runs once, for index 0.
TEST(RenderJob, WorksWithoutAWidget) {
    QTemporaryDir dir;
    drawtest::ShapefileMaker maker(dir);
    auto layer = mapcontrol::CreateMapLayer();
    layer->SetFile(maker.Polygons("a", {Box(0, 0, 5, 5)}));
    ASSERT_TRUE(layer->Open());
    layer->Symbol()->SetColor(Bgr(255, 0, 0));
    layer->Symbol()->SetOutline(false);
    mapcontrol::MapSettings settings;
    settings.extent = Rect(0, 10, 10, 0);
    settings.size = QSize(10, 10);
    settings.layers = {layer};
    mapcontrol::RenderJob job(settings);
    std::vector<int> calls;
    const QImage image = job.Run(
        [&](int index, QPainter&, const mapcontrol::ViewTransform&) { calls.push_back(index); });
    EXPECT_EQ(calls, std::vector<int>{0});
    EXPECT_TRUE(job.Errors().empty());
    EXPECT_EQ(PixelAt(image, 2, 7), kRed);
    EXPECT_EQ(PixelAt(image, 7, 2), kWhite);
}

}  // namespace

namespace {

// Pixel (15, 15) is map point (1.5, 8.5), inside the box, so it shows the background renderer's
// blue when that is drawn. Yellow text is counted in the box's middle.
TEST_F(RenderTest, LabelsOverTheBackgroundRendererAtPolygonCentres) {
    auto layer = Add(maker_.Polygons("boxes", {Box(1, 1, 9, 9)}), Bgr(0, 0, 0));
    auto background = mapcontrol::CreateValueMapRenderer();
    background->SetField("NAME");
    background->SetValueCount(1);
    background->SetValue(0, "f1");
    background->Symbol(0)->SetColor(Bgr(0, 0, 255));
    background->Symbol(0)->SetOutline(false);
    auto labels = mapcontrol::CreateLabelPlacer();
    labels->SetField("NAME");
    labels->DefaultSymbol()->SetHeight(2);
    labels->DefaultSymbol()->SetColor(Bgr(255, 255, 0));
    labels->SetBackgroundRenderer(background);
    labels->SetPlaceOn(true);
    layer->SetRenderer(labels);

    labels->SetDrawBackground(true);
    QImage image = Render();
    EXPECT_EQ(PixelAt(image, 15, 15), kBlue);  // the background renderer's colour
    int text = 0;
    for (int y = 35; y < 65; ++y) {
        for (int x = 20; x < 80; ++x) {
            const QColor c = PixelAt(image, x, y);
            text += c.red() > 128 && c.green() > 128 && c.blue() < 128 ? 1 : 0;
        }
    }
    EXPECT_GT(text, 10);  // yellow text in the middle of the polygon

    labels->SetDrawBackground(false);
    image = Render();
    EXPECT_EQ(PixelAt(image, 15, 15), kWhite);  // the first flag off: labels only
}

}  // namespace

namespace {

// The main map's handler redraws the overview and then itself while a navigation flag is up;
// the overview's handler draws the main extent and lowers the flag after its layer 0.
TEST(TwoMaps, NavigationRedrawSettlesAfterOneMoreRenderOfEach) {
    // The same layer object is added to both maps. The overview shows 0..10 on 50 pixels, 5 per
    // unit.
    QTemporaryDir dir;
    drawtest::ShapefileMaker maker(dir);
    auto layer = mapcontrol::CreateMapLayer();
    layer->SetFile(maker.Polygons("land", {Box(0, 0, 10, 10)}));
    Map main;
    Map overview;
    main.resize(100, 100);
    overview.resize(50, 50);
    ASSERT_TRUE(main.Layers().Add(layer));
    ASSERT_TRUE(overview.Layers().Add(layer));
    overview.SetExtent(Rect(0, 10, 10, 0));
    Symbol box(Symbol::Fill, Bgr(255, 255, 0));
    box.SetStyle(1);  // transparent inside, yellow outline
    box.SetOutlineColor(Bgr(255, 255, 0));
    bool extentChanged = false;
    int mainRenders = 0;
    int overviewRenders = 0;
    // The overview outlines main's current extent while the flag is up, and lowers the flag at
    // index 0, its last layer, so later renders stop asking.
    QObject::connect(&overview, &Map::AfterLayerDraw, [&](int index) {
        if (extentChanged) {
            overview.DrawShape(main.Extent(), box);
            if (index == 0) {
                extentChanged = false;
            }
        }
        overviewRenders += index == 0 ? 1 : 0;
    });
    // With one layer, index 0 marks each finished render. While the flag is up it asks both maps
    // to draw again.
    QObject::connect(&main, &Map::AfterLayerDraw, [&](int index) {
        mainRenders += index == 0 ? 1 : 0;
        if (extentChanged) {
            overview.Refresh();
            main.Refresh();
        }
    });
    // The flag is raised before SetExtent, whose render starts the chain. The counts show main
    // drawing twice and the overview once.
    extentChanged = true;
    main.SetExtent(Rect(2, 4, 4, 2));
    EXPECT_EQ(mainRenders, 2);
    EXPECT_EQ(overviewRenders, 1);
    EXPECT_FALSE(extentChanged);
    // The box: main shows 2..4, which on the overview (5 pixels per unit) is pixels 10..20.
    const QImage picture = overview.LastImage();
    // Main's 2..4 becomes columns 10..20 and rows 30..40 on the overview, using row = (10 - y) *
    // 5. y = 3 is row 35 and y = 4 is row 30.
    EXPECT_EQ(PixelAt(picture, 10, 35), QColor(255, 255, 0));  // left side, y = 3
    EXPECT_EQ(PixelAt(picture, 15, 30), QColor(255, 255, 0));  // top side, y = 4
    EXPECT_NE(PixelAt(picture, 15, 35), QColor(255, 255, 0));  // inside stays the land
}

}  // namespace
