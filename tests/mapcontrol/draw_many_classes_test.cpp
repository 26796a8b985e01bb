// Themes with more classes than two bytes can number (a field unique to each feature, as an ID):
// every feature is still planned and drawn with its own class's symbol.

#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <set>

#include "mapcontrol/factories.h"
#include "mapcontrol/feature_painter.h"
#include "mapcontrol/field_classes.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/value_map_renderer.h"
#include "mapcontrol/view_transform.h"
#include "model_support.h"

using namespace mapcontrol;

namespace {

// More classes than a plan of two-byte indexes can number.
constexpr int kColumns = 280;
constexpr int kRows = 250;
constexpr int kFeatures = kColumns * kRows;
constexpr int kCellPixels = 4;

// A colour of its own for each class up to 2^16 classes, and different from its neighbours'.
quint32 ClassColour(int i) {
    return Bgr(i % 251, (i / 251) % 251, 40 + (i / (251 * 251)) * 100);
}

// A renderer that gives each feature one of `count` symbols of its own and leaves every fiftieth
// feature undrawn: what any renderer without a plan of its own asks of the common one.
class ManySymbols final : public FeatureRenderer {
  public:
    explicit ManySymbols(int count) {
        for (int i = 0; i < count; ++i) symbols_.push_back(std::make_shared<Symbol>(Symbol::Fill));
    }
    std::shared_ptr<Symbol> SymbolFor(const MapLayer&, int feature) const override {
        return feature % 50 == 49 ? nullptr
                                  : symbols_[static_cast<size_t>(feature) % symbols_.size()];
    }
    QStringList FieldsUsed() const override { return {}; }

  private:
    std::vector<std::shared_ptr<Symbol>> symbols_;
};

// One square per grid cell, ID 1.. in row order, its last field.
class ManyClassesFixture : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        dir_ = new QTemporaryDir;
        std::vector<support::ShapeFeature> features;
        features.reserve(kFeatures);
        for (int i = 0; i < kFeatures; ++i) {
            const int col = i % kColumns;
            const int row = i / kColumns;
            features.push_back({modeltest::Square(col, row, 0.9), {std::to_string(i + 1)}});
        }
        path_ = new QString(modeltest::WriteShapefile(dir_->path(), "ids.shp", wkbPolygon,
                                                      {{"ID", OFTInteger, 9}}, features, ""));
    }
    static void TearDownTestSuite() {
        delete path_;
        delete dir_;
    }

    void SetUp() override {
        ASSERT_FALSE(path_->isEmpty());
        layer_ = modeltest::OpenLayer(*path_);
        ASSERT_EQ(layer_->FeatureCount(), kFeatures);
    }

    // The whole grid, one cell kCellPixels wide, on `threads` threads (1: feature by feature,
    // more: from a plan, in bands).
    QImage Draw(int threads) const {
        const QSize size(kColumns * kCellPixels, kRows * kCellPixels);
        Rectangle area;
        area.left = 0;
        area.right = kColumns;
        area.bottom = 0;
        area.top = kRows;
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        FeaturePainter(painter, ViewTransform(area, size), threads).DrawLayer(*layer_);
        return image;
    }

    // The colour in the middle of feature i's square.
    static quint32 ColourOf(const QImage& image, int i) {
        const int col = i % kColumns;
        const int row = i / kColumns;
        const QPoint middle(col * kCellPixels + kCellPixels / 2 - 1,
                            (kRows - 1 - row) * kCellPixels + kCellPixels / 2);
        return FromQColor(image.pixelColor(middle));
    }

    static QTemporaryDir* dir_;
    static QString* path_;
    std::shared_ptr<MapLayer> layer_;
};

QTemporaryDir* ManyClassesFixture::dir_ = nullptr;
QString* ManyClassesFixture::path_ = nullptr;

}  // namespace

TEST_F(ManyClassesFixture, ACommonPlanNumbersEverySymbol) {
    const ManySymbols renderer(kFeatures - 10);
    std::vector<int> features;
    for (int f = kFeatures - 1; f >= 0; --f) features.push_back(f);  // any order
    SymbolPlan plan;
    renderer.PlanSymbols(*layer_, features, plan);
    ASSERT_EQ(plan.Size(), features.size());
    std::set<const Symbol*> used;
    for (size_t i = 0; i < features.size(); ++i) {
        const auto expected = renderer.SymbolFor(*layer_, features[i]);
        if (!expected) {
            ASSERT_EQ(plan.Which(i), SymbolPlan::kNone) << features[i];
            continue;
        }
        used.insert(expected.get());
        ASSERT_LT(plan.Which(i), plan.symbols.size());
        ASSERT_EQ(plan.symbols[plan.Which(i)], expected) << features[i];
    }
    EXPECT_GT(used.size(), 65535u);
    EXPECT_EQ(plan.symbols.size(), used.size());  // each symbol listed once
}

TEST_F(ManyClassesFixture, EachFeatureDrawnWithItsOwnClassSymbol) {
    auto renderer = CreateValueMapRenderer();
    renderer->SetField("ID");
    renderer->SetValueCount(kFeatures);
    for (int i = 0; i < kFeatures; ++i) {
        renderer->SetValue(i, QString::number(i + 1));
        renderer->Symbol(i)->SetColor(ClassColour(i));
        renderer->Symbol(i)->SetOutline(false);
    }
    layer_->SetRenderer(renderer);
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        const QImage image = Draw(threads);
        for (int i = 0; i < kFeatures; ++i) {
            ASSERT_EQ(ColourOf(image, i), ClassColour(i)) << "feature " << i;
        }
    }
}

// A theme coloured from its own values: the classes share one symbol until one's own is asked
// for, which then draws that class alone.
TEST_F(ManyClassesFixture, ClassesFromTheValuesShareALookUntilOneIsAskedFor) {
    std::optional<FieldClasses> classes = GatherFieldClasses(*layer_, 0);
    ASSERT_TRUE(classes);
    ASSERT_EQ(classes->Count(), kFeatures);
    Symbol look(Symbol::Fill, Bgr(0, 0, 255));
    look.SetOutline(false);
    auto renderer = CreateValueMapRenderer();
    renderer->SetClasses(std::move(*classes), look);
    layer_->SetRenderer(renderer);
    EXPECT_EQ(renderer->Field(), "ID");
    EXPECT_EQ(renderer->ValueCount(), kFeatures);
    EXPECT_EQ(renderer->Value(kFeatures - 1), QString::number(kFeatures));
    EXPECT_EQ(renderer->ClassOf("70000"), 69999);

    std::vector<int> all(kFeatures);
    for (int f = 0; f < kFeatures; ++f) all[static_cast<size_t>(f)] = f;
    SymbolPlan plan;
    renderer->PlanSymbols(*layer_, all, plan);
    EXPECT_EQ(plan.symbols.size(), 1u);

    const std::vector<int> edited = {0, 65534, 65535, kFeatures - 1};
    for (const int cls : edited) {
        const auto own = renderer->Symbol(cls);
        EXPECT_EQ(own->Color(), Bgr(0, 0, 255));
        EXPECT_EQ(renderer->Symbol(cls), own);  // live: the same symbol every time
        own->SetColor(ClassColour(cls));
    }
    for (const int threads : {1, 4}) {
        SCOPED_TRACE(threads);
        const QImage image = Draw(threads);
        for (int i = 0; i < kFeatures; ++i) {
            const bool own = std::find(edited.begin(), edited.end(), i) != edited.end();
            ASSERT_EQ(ColourOf(image, i), own ? ClassColour(i) : Bgr(0, 0, 255)) << i;
        }
    }
}

// Values made from the features stay the same texts when they are changed one by one, when the
// layer is read again, and when another layer is drawn with the renderer.
TEST_F(ManyClassesFixture, ClassesFromTheValuesFollowEditsAndOtherData) {
    auto renderer = CreateValueMapRenderer();
    renderer->SetClasses(*GatherFieldClasses(*layer_, 0), Symbol(Symbol::Fill));
    layer_->SetRenderer(renderer);
    const auto third = renderer->Symbol(2);
    EXPECT_EQ(layer_->SymbolOf(2), third);
    ASSERT_TRUE(layer_->Open());  // the same file read again
    EXPECT_EQ(layer_->SymbolOf(2), third);
    EXPECT_EQ(renderer->Value(2), "3");
    renderer->SetValue(2, "5");
    EXPECT_EQ(renderer->Value(1), "2");
    EXPECT_EQ(layer_->SymbolOf(4), renderer->Symbol(2));  // "5" is now listed first at class 2
    EXPECT_NE(layer_->SymbolOf(2), third);
    renderer->SetValueCount(3);
    EXPECT_EQ(renderer->Symbol(2), third);
    EXPECT_EQ(layer_->SymbolOf(10), nullptr);
}

// Points of many classes drawn alike are stamped from one marker: the picture is that of one
// symbol.
TEST(DrawManyClassesPoints, ClassesThatLookAlikeDrawAsOne) {
    QTemporaryDir dir;
    std::vector<support::ShapeFeature> features;
    for (int i = 0; i < 5000; ++i) {
        features.push_back({support::PointWkt(i % 100, i / 100), {std::to_string(i)}});
    }
    const QString path = modeltest::WriteShapefile(dir.path(), "pts.shp", wkbPoint,
                                                   {{"ID", OFTInteger, 9}}, features, "");
    auto layer = modeltest::OpenLayer(path);
    const QSize size(300, 200);
    const auto draw = [&] {
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        FeaturePainter(painter, ViewTransform(FitToAspect(layer->Extent(), size), size), 4)
            .DrawLayer(*layer);
        return image;
    };
    layer->Symbol()->SetColor(Bgr(0, 0, 255));
    layer->Symbol()->SetSize(5);
    const QImage one = draw();
    auto renderer = CreateValueMapRenderer();
    renderer->SetField("ID");
    renderer->SetSymbolType(Symbol::Marker);
    renderer->SetValueCount(5000);
    for (int i = 0; i < 5000; ++i) {
        renderer->SetValue(i, QString::number(i));
        renderer->Symbol(i)->SetColor(Bgr(0, 0, 255));
        renderer->Symbol(i)->SetSize(5);
    }
    layer->SetRenderer(renderer);
    EXPECT_TRUE(draw() == one);
}
