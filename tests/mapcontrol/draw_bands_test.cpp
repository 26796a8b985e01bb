// A large layer drawn in bands on several threads gives exactly the picture drawn on one thread:
// polygons and lines crossing the bands' borders and the view's edges, wide and dashed pens,
// markers of several sizes stamped over each other on the same pixels.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <random>

#include "mapcontrol/factories.h"
#include "mapcontrol/feature_painter.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/value_map_renderer.h"
#include "mapcontrol/view_transform.h"
#include "model_support.h"

using namespace mapcontrol;
using support::ShapeFeature;
using support::XY;

namespace {

// Each feature's CLASS is i % kClasses. The renderer gets exactly this many values, so every
// feature matches one class.
constexpr int kClasses = 4;

// The polygon has nine vertices at decreasing angles, so it turns clockwise. Each radius is scaled
// by a random 0.4..1.0, making the outline irregular.
std::string Ring(std::mt19937& random, double cx, double cy, double radius) {
    std::uniform_real_distribution<double> jitter(0.4, 1.0);
    std::vector<XY> ring;
    for (int k = 0; k < 9; ++k) {
        const double a = -2 * M_PI * k / 9;
        const double r = radius * jitter(random);
        ring.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    return support::PolygonWkt(ring);
}

// Features over 0..100 x 0..80, a few of them large, some reaching beyond the area.
std::vector<ShapeFeature> Features(OGRwkbGeometryType type, int count) {
    // A fixed seed gives the same features on every run. A layer drawn with different thread
    // counts is therefore compared against itself.
    std::mt19937 random(5);
    std::uniform_real_distribution<double> x(-5, 105);
    std::uniform_real_distribution<double> y(-5, 85);
    std::uniform_real_distribution<double> size(0.1, 2);
    std::vector<ShapeFeature> features;
    for (int i = 0; i < count; ++i) {
        ShapeFeature f;
        // Features 0, 97, 194 and so on get radius 30, so they span many bands. The others stay
        // between 0.1 and 2.
        const double radius = i % 97 == 0 ? 30 : size(random);
        if (type == wkbPolygon) {
            f.wkt = Ring(random, x(random), y(random), radius);
        } else if (type == wkbLineString) {
            f.wkt = support::LineWkt(
                {{x(random), y(random)}, {x(random), y(random)}, {x(random) / 4, y(random) / 4}});
        } else {
            // Points on a coarse grid: many fall on the same pixels.
            f.wkt = support::PointWkt(std::round(x(random) * 2) / 2, std::round(y(random) * 2) / 2);
        }
        // For example, feature 6 gets CLASS "2".
        f.values.push_back(std::to_string(i % kClasses));
        features.push_back(std::move(f));
    }
    return features;
}

// The layer is written to a shapefile and opened. It is drawn by CLASS value, with one symbol per
// class.
std::shared_ptr<MapLayer> MakeLayer(const QTemporaryDir& dir, OGRwkbGeometryType type, int count) {
    const QString path = modeltest::WriteShapefile(
        dir.path(), "many.shp", type, {{"CLASS", OFTInteger, 4}}, Features(type, count), "");
    EXPECT_FALSE(path.isEmpty());
    auto layer = modeltest::OpenLayer(path);
    // The symbol kind follows the geometry: fill for polygons, line for line strings, and marker
    // for anything else.
    const int symbolType = type == wkbPolygon      ? Symbol::Fill
                           : type == wkbLineString ? Symbol::Line
                                                   : Symbol::Marker;
    auto renderer = CreateValueMapRenderer();
    renderer->SetField("CLASS");
    renderer->SetSymbolType(symbolType);
    renderer->SetValueCount(kClasses);
    // For markers, sizes run 3, 9, 15, 21. For pens, the size alternates 1, 3, 1, 3. Line styles
    // run 0, 1, 2, 0 across the four classes. Outline colours differ per class, so overlaps show
    // in the picture.
    for (int i = 0; i < kClasses; ++i) {
        renderer->SetValue(i, QString::number(i));
        auto symbol = renderer->Symbol(i);
        symbol->SetOutline(true);
        symbol->SetOutlineColor(Bgr(20 * i, 0, 0));
        // Pens one pixel and wider, solid and dashed; markers of several sizes.
        symbol->SetSize(symbolType == Symbol::Marker ? 3 + 6 * i : 1 + 2 * (i % 2));
        symbol->SetStyle(symbolType == Symbol::Line ? i % 3 : 0);
    }
    layer->SetRenderer(renderer);
    return layer;
}

// Every call uses the same 400 x 300 picture on a white background, so two results can be compared
// pixel by pixel. The area is first fitted to the picture's aspect.
QImage Draw(const MapLayer& layer, const Rectangle& area, int threads) {
    const QSize size(400, 300);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    // The thread count is the only thing that differs between the pictures being compared.
    FeaturePainter(painter, ViewTransform(FitToAspect(area, size), size), threads).DrawLayer(layer);
    painter.end();
    return image;
}

// This guards against a vacuous pass, since two empty white pictures would also compare equal.
bool Blank(const QImage& image) {
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                return false;
            }
        }
    }
    return true;
}

// The name becomes the parameter name of each instantiated test.
struct BandCase {
    const char* name;
    OGRwkbGeometryType type;
    int count;
};

}  // namespace

class DrawBands : public ::testing::TestWithParam<BandCase> {};

TEST_P(DrawBands, GiveThePictureDrawnOnOneThread) {
    QTemporaryDir dir;
    const auto layer = MakeLayer(dir, GetParam().type, GetParam().count);
    ASSERT_TRUE(layer->IsOpen());
    // The middle of the 0..100 x 0..80 area. Many features cross this view's edges.
    Rectangle zoom;
    zoom.left = 20;
    zoom.right = 60;
    zoom.bottom = 10;
    zoom.top = 50;
    // Each thread count is checked both at the full extent and at the zoom, and each against its
    // own one-thread picture.
    for (const Rectangle& area : {layer->Extent(), zoom}) {
        const QImage one = Draw(*layer, area, 1);
        ASSERT_FALSE(Blank(one));
        for (const int threads : {2, 3, 8}) {
            SCOPED_TRACE(threads);
            // QImage equality compares every pixel exactly, so even a one-pixel difference at a
            // band border fails the test.
            EXPECT_TRUE(Draw(*layer, area, threads) == one);
        }
    }
}

// The counts are large enough that the layer is split into several bands when drawn on more than
// one thread.
INSTANTIATE_TEST_SUITE_P(Kinds, DrawBands,
                         ::testing::Values(BandCase{"Polygons", wkbPolygon, 4000},
                                           BandCase{"Lines", wkbLineString, 3000},
                                           BandCase{"Points", wkbPoint, 20000}),
                         [](const ::testing::TestParamInfo<BandCase>& info) {
                             return std::string(info.param.name);
                         });
