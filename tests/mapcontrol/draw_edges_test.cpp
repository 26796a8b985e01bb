// Features at the very edges of the view: every point of a large layer at full extent, and markers
// whose centre lies just outside the picture.
#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>

#include <QTemporaryDir>
#include <algorithm>
#include <random>
#include <vector>

#include "draw_support.h"
#include "mapcontrol/factories.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/render_job.h"
#include "mapcontrol/renderers.h"
#include "mapcontrol/view_transform.h"

using drawtest::PixelAt;
using mapcontrol::Bgr;
using mapcontrol::MapLayer;
using mapcontrol::Rectangle;
using mapcontrol::Symbol;

namespace {

const QColor kWhite(255, 255, 255);
const QColor kRed(255, 0, 0);

// One red marker for every feature, noting each feature it is asked about: the painter asks once
// per feature it draws.
class CountingRenderer final : public mapcontrol::FeatureRenderer {
  public:
    explicit CountingRenderer(int features)
        : symbol_(std::make_shared<Symbol>(Symbol::Marker, Bgr(255, 0, 0))),
          seen_(static_cast<size_t>(features), 0) {
        symbol_->SetSize(3);
        symbol_->SetOutline(false);
    }
    std::shared_ptr<Symbol> SymbolFor(const MapLayer& /*layer*/, int feature) const override {
        seen_.at(static_cast<size_t>(feature)) = 1;
        return symbol_;
    }
    QStringList FieldsUsed() const override { return {}; }
    std::vector<int> Unseen() const {
        std::vector<int> unseen;
        for (size_t f = 0; f < seen_.size(); ++f) {
            if (!seen_[f]) {
                unseen.push_back(static_cast<int>(f));
            }
        }
        return unseen;
    }

  private:
    std::shared_ptr<Symbol> symbol_;
    mutable std::vector<uint8_t> seen_;
};

// A million points scattered over 400 x 250 km, as the benchmark's data set.
QString WriteMillionPoints(const QString& folder) {
    GDALAllRegister();
    const QString path = folder + "/million.shp";
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("ESRI Shapefile");
    GDALDatasetUniquePtr ds(
        driver->Create(path.toUtf8().constData(), 0, 0, 0, GDT_Unknown, nullptr));
    OGRLayer* layer = ds->CreateLayer("million", nullptr, wkbPoint, nullptr);
    OGRFieldDefn kind("KIND", OFTInteger);
    layer->CreateField(&kind);
    // The same draws as the benchmark's points, whose full extent once lost its leftmost point.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> x(0, 400000);
    std::uniform_real_distribution<double> y(0, 250000);
    std::normal_distribution<double> v(100, 15);
    OGRFeatureUniquePtr feature(OGRFeature::CreateFeature(layer->GetLayerDefn()));
    for (int i = 0; i < 1000000; ++i) {
        feature->SetFID(OGRNullFID);
        v(random);
        feature->SetField(0, i % 5);
        OGRPoint point(x(random), y(random));
        feature->SetGeometry(&point);
        EXPECT_EQ(layer->CreateFeature(feature.get()), OGRERR_NONE);
    }
    return path;
}

// The leftmost, rightmost, lowest and highest points.
std::vector<int> Outermost(const MapLayer& layer) {
    const mapcontrol::FeatureGeometry& g = layer.Geometry();
    std::vector<int> best(4, 0);
    for (size_t k = 0; k < g.PointCount(); ++k) {
        const auto b = [&](int i) { return static_cast<size_t>(best[static_cast<size_t>(i)]); };
        if (g.X(k) < g.X(b(0)))
            best[0] = static_cast<int>(k);
        if (g.X(k) > g.X(b(1)))
            best[1] = static_cast<int>(k);
        if (g.Y(k) < g.Y(b(2)))
            best[2] = static_cast<int>(k);
        if (g.Y(k) > g.Y(b(3)))
            best[3] = static_cast<int>(k);
    }
    return best;  // one point per feature: point k is feature k
}

}  // namespace

TEST(DrawEdges, FullExtentDrawsEveryOneOfAMillionPoints) {
    QTemporaryDir dir;
    auto layer = mapcontrol::CreateMapLayer();
    layer->SetFile(WriteMillionPoints(dir.path()));
    ASSERT_TRUE(layer->Open());
    ASSERT_EQ(layer->FeatureCount(), 1000000);
    auto counter = std::make_shared<CountingRenderer>(layer->FeatureCount());
    layer->SetRenderer(counter);
    for (const QSize size : {QSize(1280, 1024), QSize(1024, 768), QSize(333, 777)}) {
        mapcontrol::MapSettings settings;
        settings.size = size;
        settings.extent = mapcontrol::FitToAspect(layer->Extent(), size);
        settings.layers = {layer};
        mapcontrol::RenderJob job(settings);
        const QImage image = job.Run();
        EXPECT_EQ(counter->Unseen(), std::vector<int>{}) << size.width() << "x" << size.height();
        // The outermost points lie on the picture's edges (two of them exactly on its border):
        // their markers show.
        const mapcontrol::ViewTransform view(settings.extent, size);
        for (const int f : Outermost(*layer)) {
            const mapcontrol::Shape shape = layer->ShapeOf(f);
            const QPointF p = view.ToPixel(shape.Part(0)[0].x, shape.Part(0)[0].y);
            const int px = std::clamp(static_cast<int>(p.x()), 0, size.width() - 1);
            const int py = std::clamp(static_cast<int>(p.y()), 0, size.height() - 1);
            EXPECT_EQ(PixelAt(image, px, py), kRed) << f << " at " << size.width();
        }
    }
}

struct EdgeCase {
    const char* name;
    double x, y;     // map units of the point; the map shows 0..100 on 100 pixels
    QPoint visible;  // a pixel its marker must cover
    QPoint beyond;   // a pixel past the marker's visible half
};

class DrawEdgeMarkers : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(DrawEdgeMarkers, MarkerCentredOnePixelOutsideShowsItsVisibleHalf) {
    QTemporaryDir dir;
    drawtest::ShapefileMaker maker(dir);
    const EdgeCase& c = GetParam();
    auto layer = mapcontrol::CreateMapLayer();
    layer->SetFile(maker.Points("edge", {{c.x, c.y}}));
    ASSERT_TRUE(layer->Open());
    auto symbol = layer->Symbol();
    symbol->SetColor(Bgr(255, 0, 0));
    symbol->SetOutline(false);
    symbol->SetStyle(1);  // a square: its half is exact
    symbol->SetSize(9);
    mapcontrol::MapSettings settings;
    settings.size = QSize(100, 100);
    settings.extent = drawtest::Rect(0, 100, 100, 0);
    settings.layers = {layer};
    mapcontrol::RenderJob job(settings);
    const QImage image = job.Run();
    EXPECT_EQ(PixelAt(image, c.visible.x(), c.visible.y()), kRed);
    EXPECT_EQ(PixelAt(image, c.beyond.x(), c.beyond.y()), kWhite);
}

// The point lies in the middle of the pixel just outside the view: the square marker, 8 pixels
// wide without its outline, reaches three or four pixels into the picture.
INSTANTIATE_TEST_SUITE_P(
    Sides, DrawEdgeMarkers,
    ::testing::Values(EdgeCase{"Left", -0.5, 50.5, QPoint(2, 49), QPoint(4, 49)},
                      EdgeCase{"Right", 100.5, 50.5, QPoint(96, 49), QPoint(94, 49)},
                      EdgeCase{"Top", 50.5, 100.5, QPoint(50, 2), QPoint(50, 4)},
                      EdgeCase{"Bottom", 50.5, -0.5, QPoint(50, 96), QPoint(50, 94)}),
    [](const auto& info) { return std::string(info.param.name); });
