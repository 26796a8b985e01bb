// Rendering of the real sample data (world countries, North Carolina counties) and of a rotated
// TIFF.
#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <QSet>
#include <QTemporaryDir>
#include <vector>

#include "draw_support.h"
#include "mapcontrol/factories.h"
#include "mapcontrol/map.h"
#include "support/test_data.h"

using drawtest::PixelAt;
using mapcontrol::Bgr;
using mapcontrol::Map;
using mapcontrol::Rectangle;

namespace {

const QColor kWhite(255, 255, 255);

// The world on 720 x 360 pixels: two pixels per degree, (lon, lat) at ((lon + 180) * 2,
// (90 - lat) * 2).
class WorldTest : public ::testing::Test {
  protected:
    void SetUp() override {
        path_ = support::ExistingSample("naturalearth_lowres.shp");
        if (path_.isEmpty()) {
            GTEST_SKIP() << "sample data not installed";
        }
        layer_ = mapcontrol::CreateMapLayer();
        layer_->SetFile(path_);
        ASSERT_TRUE(map_.Layers().Add(layer_));
        map_.resize(720, 360);
        Rectangle world;
        world.left = -180;
        world.right = 180;
        world.top = 90;
        world.bottom = -90;
        map_.SetExtent(world);
    }

    static QPoint PixelOf(double lon, double lat) {
        return {static_cast<int>((lon + 180) * 2), static_cast<int>((90 - lat) * 2)};
    }

    // One class per country name, in the renderer's default colours.
    std::shared_ptr<mapcontrol::ValueMapRenderer> CountryRenderer() {
        auto names = mapcontrol::CreateStrings();
        for (auto records = layer_->Records(); !records.Eof(); records.MoveNext()) {
            names->Add(records.Fields().Item("name").ValueAsString());
        }
        auto renderer = mapcontrol::CreateValueMapRenderer();
        renderer->SetField("name");
        renderer->SetSymbolType(mapcontrol::Symbol::Fill);
        renderer->SetValueCount(names->Count());
        for (int i = 0; i < names->Count(); ++i) {
            renderer->SetValue(i, names->Item(i));
        }
        return renderer;
    }

    QString path_;
    std::shared_ptr<mapcontrol::MapLayer> layer_;
    Map map_;
};

TEST_F(WorldTest, UniqueValueRendererPaintsEachCountryInItsColour) {
    auto renderer = CountryRenderer();
    layer_->SetRenderer(renderer);
    map_.Refresh();
    const QImage image = map_.LastImage();
    ASSERT_EQ(image.size(), QSize(720, 360));
    image.save(support::ArtifactsFolder() + "/naturalearth_unique_values.png");

    struct Place {
        const char* country;
        double lon, lat;
    };
    // Inland points far from borders, from every corner of the world (also across the date
    // line and at the bottom edge), so a shifted or cut picture shows.
    const Place places[] = {
        {"Brazil", -50, -10},    {"Australia", 134, -25}, {"Russia", 100, 62},
        {"Russia", 170, 66},     {"Canada", -100, 56},    {"Antarctica", 0, -82},
        {"Niger", 9, 17},        {"Kazakhstan", 68, 48},  {"United States of America", -100, 40},
        {"Argentina", -66, -36}, {"Greenland", -40, 72}};
    QSet<QRgb> seen;
    for (const Place& place : places) {
        const int cls = renderer->ClassOf(place.country);
        ASSERT_GE(cls, 0) << place.country;
        const QColor expected = mapcontrol::ToQColor(renderer->Symbol(cls)->Color());
        const QPoint pixel = PixelOf(place.lon, place.lat);
        EXPECT_EQ(PixelAt(image, pixel.x(), pixel.y()), expected.toRgb()) << place.country;
        seen.insert(expected.rgb());
    }
    EXPECT_GE(seen.size(), 8);  // neighbours get different colours
    for (const auto& [lon, lat] : {std::pair{-30.0, -40.0}, {-150.0, 0.0}, {80.0, -20.0}}) {
        const QPoint pixel = PixelOf(lon, lat);
        EXPECT_EQ(PixelAt(image, pixel.x(), pixel.y()), kWhite) << "ocean at " << lon << "," << lat;
    }
}

TEST_F(WorldTest, ZoomShowsOnlyThePartInView) {
    layer_->Symbol()->SetColor(Bgr(0, 0, 255));
    layer_->Symbol()->SetOutline(false);
    Rectangle italy;  // 8 x 4 degrees around Rome: 90 pixels per degree
    italy.left = 8.5;
    italy.right = 16.5;
    italy.top = 44;
    italy.bottom = 40;
    map_.SetExtent(italy);
    const QImage image = map_.LastImage();
    const auto at = [&](double lon, double lat) {
        return PixelAt(image, static_cast<int>((lon - 8.5) * 90),
                       static_cast<int>((44 - lat) * 90));
    };
    EXPECT_EQ(at(12.8, 42.3), QColor(0, 0, 255));  // inland Lazio
    EXPECT_EQ(at(10.5, 41.0), kWhite);             // Tyrrhenian Sea
    EXPECT_EQ(at(9.1, 40.2), QColor(0, 0, 255));   // Sardinia
}

TEST(NorthCarolina, CountiesFillTheStateAndNothingElse) {
    QUINTARA_SAMPLE_OR_SKIP(path, "nc.shp");
    auto layer = mapcontrol::CreateMapLayer();
    layer->SetFile(path);
    Map map;
    map.resize(800, 300);
    ASSERT_TRUE(map.Layers().Add(layer));
    layer->Symbol()->SetColor(Bgr(0, 128, 0));
    map.SetExtent(map.FullExtent());
    const QImage image = map.LastImage();
    const auto at = [&](double lon, double lat) {
        const mapcontrol::Rectangle view = map.Extent();
        const double x = (lon - view.left) / (view.right - view.left) * image.width();
        const double y = (view.top - lat) / (view.top - view.bottom) * image.height();
        return PixelAt(image, static_cast<int>(x), static_cast<int>(y));
    };
    EXPECT_EQ(at(-79.1, 35.55), QColor(0, 128, 0));  // Chatham County
    EXPECT_EQ(at(-82.9, 34.4), kWhite);              // South Carolina
    EXPECT_EQ(at(-76.2, 34.2), kWhite);              // the Atlantic
}

// A 20 x 20 grey GeoTIFF whose geotransform turns it (cells 1.5 by 5 units, sheared), as some
// surveys deliver their pictures.
QString WriteRotatedPicture(const QString& folder) {
    GDALAllRegister();
    const QString path = folder + "/rotated.tif";
    GDALDriver* gtiff = GetGDALDriverManager()->GetDriverByName("GTiff");
    GDALDatasetUniquePtr ds(gtiff->Create(path.toUtf8().constData(), 20, 20, 1, GDT_Byte, nullptr));
    double transform[6] = {1841001.75, 1.5, -5, 1144003.25, -5, -1.5};
    ds->SetGeoTransform(transform);
    std::vector<uint8_t> cells(400);
    for (size_t i = 0; i < cells.size(); ++i) {
        cells[i] = static_cast<uint8_t>(50 + i / 4);
    }
    EXPECT_EQ(ds->GetRasterBand(1)->RasterIO(GF_Write, 0, 0, 20, 20, cells.data(), 20, 20, GDT_Byte,
                                             0, 0, nullptr),
              CE_None);
    return path;
}

TEST(GeoreferencedImage, DrawnAtItsPlaceInGrey) {
    QTemporaryDir folder;
    const QString path = WriteRotatedPicture(folder.path());
    auto layer = mapcontrol::CreateImageLayer();
    layer->SetFile(path);
    Map map;
    map.resize(260, 260);
    ASSERT_TRUE(map.Layers().Add(layer));
    map.SetExtent(map.FullExtent());
    QImage image = map.LastImage();
    image.save(support::ArtifactsFolder() + "/rotated_picture.png");
    const QColor centre = PixelAt(image, 130, 130);
    EXPECT_NE(centre, kWhite);
    EXPECT_EQ(centre.red(), centre.green());  // a grey picture stays grey
    EXPECT_EQ(centre.green(), centre.blue());
    // The picture is rotated by its geotransform: its extent is the box around the four
    // corners, and the corners of that box lie outside the rotated picture.
    const mapcontrol::Rectangle full = map.FullExtent();
    EXPECT_NEAR(full.right - full.left, 130.0, 1e-6);
    EXPECT_NEAR(full.top - full.bottom, 130.0, 1e-6);
    EXPECT_EQ(PixelAt(image, 4, 4), kWhite);
    EXPECT_EQ(PixelAt(image, 255, 255), kWhite);
    // Moved away by twice its size, the picture leaves the view white.
    mapcontrol::Rectangle away = map.Extent();
    const double w = away.right - away.left;
    away.left += 2 * w;
    away.right += 2 * w;
    map.SetExtent(away);
    image = map.LastImage();
    EXPECT_EQ(PixelAt(image, 130, 130), kWhite);
    EXPECT_EQ(PixelAt(image, 0, 0), kWhite);
}

}  // namespace
