// A dense point layer drawn as the map draws it gives the picture of stamping every marker, one
// after another in feature order: markers of several classes and sizes land on the same pixels and
// on their neighbours, and the last one stamped stays on top.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cmath>
#include <random>

#include "mapcontrol/feature_painter.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/symbol_style.h"
#include "mapcontrol/value_map_renderer.h"
#include "mapcontrol/view_transform.h"
#include "model_support.h"

using namespace mapcontrol;

namespace {

constexpr int kClasses = 3;
const QSize kPicture(300, 200);

// Points on a grid of 0.25 over 0..60 x 0..40: at the full extent a pixel holds several of them,
// of all classes, in no order.
std::shared_ptr<MapLayer> DenseLayer(const QTemporaryDir& dir, int count) {
    std::mt19937 random(11);
    std::uniform_int_distribution<int> x(-8, 248);
    std::uniform_int_distribution<int> y(-8, 168);
    std::uniform_int_distribution<int> kind(0, kClasses - 1);
    std::vector<support::ShapeFeature> features;
    for (int i = 0; i < count; ++i) {
        support::ShapeFeature f;
        f.wkt = support::PointWkt(x(random) / 4.0, y(random) / 4.0);
        f.values.push_back(std::to_string(kind(random)));
        features.push_back(std::move(f));
    }
    const QString path = modeltest::WriteShapefile(dir.path(), "dense.shp", wkbPoint,
                                                   {{"CLASS", OFTInteger, 4}}, features, "");
    auto layer = modeltest::OpenLayer(path);
    auto renderer = CreateValueMapRenderer();
    renderer->SetField("CLASS");
    renderer->SetSymbolType(Symbol::Marker);
    renderer->SetValueCount(kClasses);
    for (int i = 0; i < kClasses; ++i) {
        renderer->SetValue(i, QString::number(i));
        auto symbol = renderer->Symbol(i);
        symbol->SetStyle(1);  // squares: every pixel of a marker is opaque
        symbol->SetSize(4 + 5 * i);
        symbol->SetColor(Bgr(60 * i, 200 - 60 * i, 90));
        symbol->SetOutline(true);
        symbol->SetOutlineColor(Bgr(0, 0, 40 * i));
    }
    layer->SetRenderer(renderer);
    return layer;
}

QImage White() {
    QImage image(kPicture, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

QImage Drawn(const MapLayer& layer, const ViewTransform& view, int threads) {
    QImage image = White();
    QPainter painter(&image);
    FeaturePainter(painter, view, threads).DrawLayer(layer);
    return image;
}

// Every feature's marker stamped at the pixel its point falls on, in feature order.
QImage EveryMarkerStamped(const MapLayer& layer, const ViewTransform& view) {
    QImage image = White();
    QPainter painter(&image);
    for (int f = 0; f < layer.FeatureCount(); ++f) {
        const std::shared_ptr<Symbol> symbol = layer.Renderer()->SymbolFor(layer, f);
        const Point p = layer.ShapeOf(f).Parts().front().front();
        const QPointF pixel = view.ToPixel(p.x, p.y);
        QPoint hotSpot;
        const QImage marker = MarkerImage(*symbol, hotSpot);
        painter.drawImage(QPoint(static_cast<int>(std::floor(pixel.x())),
                                 static_cast<int>(std::floor(pixel.y()))) -
                              hotSpot,
                          marker);
    }
    return image;
}

}  // namespace

TEST(DrawPoints, GiveThePictureOfStampingEveryMarkerInOrder) {
    QTemporaryDir dir;
    const auto layer = DenseLayer(dir, 12000);
    ASSERT_TRUE(layer->IsOpen());
    Rectangle zoom;  // a corner, with markers centred outside it reaching in
    zoom.left = 10;
    zoom.right = 25;
    zoom.bottom = 5;
    zoom.top = 15;
    for (const Rectangle& area : {layer->Extent(), zoom}) {
        const ViewTransform view(FitToAspect(area, kPicture), kPicture);
        const QImage expected = EveryMarkerStamped(*layer, view);
        for (const int threads : {1, 8}) {
            SCOPED_TRACE(threads);
            EXPECT_TRUE(Drawn(*layer, view, threads) == expected);
        }
    }
}
