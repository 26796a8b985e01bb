// How the bands of a picture become screen pixels (colour, grey, wider types stretched, nodata,
// palettes, alpha), and the pictures refused because one read would need too much memory.
#include <gtest/gtest.h>

#include <gdal_priv.h>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "mapcontrol/factories.h"
#include "support/test_pictures.h"

using namespace mapcontrol;

namespace {

// One row of four pixels, written through GDAL's MEM driver and copied to a GeoTIFF.
struct BandsCase {
    const char* name;
    GDALDataType type;
    std::vector<std::vector<double>> bands;  // four values each
    std::function<void(GDALDataset&)> decorate;
    std::vector<QRgb> expected;  // ARGB, alpha 0 or 255
};

QString WriteRow(const QString& path, const BandsCase& c) {
    GDALAllRegister();
    GDALDriver* mem = GetGDALDriverManager()->GetDriverByName("MEM");
    GDALDatasetUniquePtr ds(
        mem->Create("", 4, 1, static_cast<int>(c.bands.size()), c.type, nullptr));
    for (size_t b = 0; b < c.bands.size(); ++b) {
        std::vector<double> values = c.bands[b];
        EXPECT_EQ(
            ds->GetRasterBand(static_cast<int>(b) + 1)
                ->RasterIO(GF_Write, 0, 0, 4, 1, values.data(), 4, 1, GDT_Float64, 0, 0, nullptr),
            CE_None);
    }
    if (c.decorate) {
        c.decorate(*ds);
    }
    GDALDriver* gtiff = GetGDALDriverManager()->GetDriverByName("GTiff");
    GDALDatasetUniquePtr out(
        gtiff->CreateCopy(path.toUtf8().constData(), ds.get(), FALSE, nullptr, nullptr, nullptr));
    EXPECT_TRUE(out);
    return path;
}

class ImageBands : public ::testing::TestWithParam<BandsCase> {};

TEST_P(ImageBands, BecomeTheseScreenPixels) {
    const BandsCase& c = GetParam();
    QTemporaryDir dir;
    auto image = CreateImageLayer();
    image->SetFile(WriteRow(dir.filePath("row.tif"), c));
    ASSERT_TRUE(image->Open()) << image->LastError().toStdString();
    // Twice: the second read reuses the first one's buffers.
    for (int pass = 0; pass < 2; ++pass) {
        const QImage view = image->ReadForView(image->Extent(), QSize(4, 1));
        ASSERT_EQ(view.size(), QSize(4, 1));
        for (int x = 0; x < 4; ++x) {
            const QRgb got = view.pixel(x, 0);
            const QRgb want = c.expected[static_cast<size_t>(x)];
            EXPECT_EQ(qAlpha(got), qAlpha(want)) << "pixel " << x;
            if (qAlpha(want) == 255) {
                EXPECT_EQ(got, want) << "pixel " << x << std::hex << " got " << got;
            }
        }
    }
}

void SetNoData(GDALDataset& ds, double value) {
    for (int b = 1; b <= ds.GetRasterCount(); ++b) {
        ds.GetRasterBand(b)->SetNoDataValue(value);
    }
}

void SetPalette(GDALDataset& ds) {
    GDALColorTable table;
    const GDALColorEntry entries[] = {{200, 10, 10, 255}, {10, 200, 10, 255}, {10, 10, 200, 255}};
    for (int i = 0; i < 3; ++i) {
        table.SetColorEntry(i, &entries[i]);
    }
    ds.GetRasterBand(1)->SetColorTable(&table);
    ds.GetRasterBand(1)->SetColorInterpretation(GCI_PaletteIndex);
}

const QRgb kClear = qRgba(0, 0, 0, 0);

const BandsCase kBandsCases[] = {
    {"Rgb8",
     GDT_Byte,
     {{10, 20, 30, 255}, {40, 50, 60, 0}, {70, 80, 90, 128}},
     {},
     {qRgb(10, 40, 70), qRgb(20, 50, 80), qRgb(30, 60, 90), qRgb(255, 0, 128)}},
    {"Rgba8",
     GDT_Byte,
     {{10, 20, 30, 40}, {40, 50, 60, 70}, {70, 80, 90, 100}, {255, 0, 255, 0}},
     [](GDALDataset& ds) { ds.GetRasterBand(4)->SetColorInterpretation(GCI_AlphaBand); },
     {qRgb(10, 40, 70), kClear, qRgb(30, 60, 90), kClear}},
    {"Grey8",
     GDT_Byte,
     {{0, 100, 200, 255}},
     {},
     {qRgb(0, 0, 0), qRgb(100, 100, 100), qRgb(200, 200, 200), qRgb(255, 255, 255)}},
    // Wider types are stretched from the band's minimum to its maximum.
    {"Grey16Stretched",
     GDT_UInt16,
     {{1000, 2000, 3000, 5000}},
     {},
     {qRgb(0, 0, 0), qRgb(64, 64, 64), qRgb(128, 128, 128), qRgb(255, 255, 255)}},
    {"Float32WithNoData",
     GDT_Float32,
     {{-1, 0, 0.5, 1}},
     [](GDALDataset& ds) { SetNoData(ds, -1); },
     {kClear, qRgb(0, 0, 0), qRgb(128, 128, 128), qRgb(255, 255, 255)}},
    // A pixel is left out when any of its bands holds nodata.
    {"Rgb8WithNoData",
     GDT_Byte,
     {{0, 20, 0, 1}, {0, 50, 60, 1}, {0, 80, 90, 1}},
     [](GDALDataset& ds) { SetNoData(ds, 0); },
     {kClear, qRgb(20, 50, 80), kClear, qRgb(1, 1, 1)}},
    // A TIFF's colour map has no alpha: nodata leaves pixels out.
    {"PaletteWithNoData",
     GDT_Byte,
     {{0, 1, 2, 2}},
     [](GDALDataset& ds) {
         SetPalette(ds);
         SetNoData(ds, 2);
     },
     {qRgb(200, 10, 10), qRgb(10, 200, 10), kClear, kClear}},
};

INSTANTIATE_TEST_SUITE_P(Kinds, ImageBands, ::testing::ValuesIn(kBandsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ImageBudget, StripTooLargeForOneScreenReadIsRefusedNamingTheFile) {
    QTemporaryDir dir;
    const QString path = support::WriteHugeStripTiff(dir.filePath("enorme.tif"));
    auto image = CreateImageLayer();
    image->SetFile(path);
    EXPECT_FALSE(image->Open());
    EXPECT_FALSE(image->IsOpen());
    EXPECT_TRUE(image->LastError().contains(path)) << image->LastError().toStdString();
    EXPECT_TRUE(image->LastError().contains("2147483647 x 1")) << image->LastError().toStdString();
}

// A picture much larger than the screen, without overviews, drawn whole on a small screen: a
// decimated read that takes every pixel from the picture itself.
TEST(ImageBudget, LargePictureWithoutOverviewsIsReadDecimated) {
    QTemporaryDir dir;
    const QString path = support::WriteTiledGeoTiff(dir.filePath("grande.tif"), 6000, 4000,
                                                    {0, 60, 40, 0}, 30, 90, 150);
    auto image = CreateImageLayer();
    image->SetFile(path);
    ASSERT_TRUE(image->Open()) << image->LastError().toStdString();
    const QImage view = image->ReadForView({0, 60, 40, 0}, QSize(60, 40));
    ASSERT_FALSE(view.isNull());
    EXPECT_EQ(view.pixel(0, 0), qRgb(30, 90, 150));
    EXPECT_EQ(view.pixel(59, 39), qRgb(30, 90, 150));
}

}  // namespace
