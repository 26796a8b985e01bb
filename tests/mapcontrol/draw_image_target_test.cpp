// A colour picture drawn onto the map picture lands exactly as Qt would paint the same window read
// by GDAL, whatever the map picture's format and the painter's state (transform, clip, opacity,
// blend): the plain case writes the pixels straight into the map picture, every other case paints
// a tile, and both must give the same picture.
#include <gtest/gtest.h>

#include <gdal_priv.h>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "mapcontrol/factories.h"
#include "mapcontrol/view_transform.h"

using namespace mapcontrol;

namespace {

constexpr int kColumns = 37;
constexpr int kRows = 23;

// A north-up RGB GeoTIFF, one map unit per cell, its top-left corner at (100, 50); every cell a
// different colour so that a shifted or swapped channel shows.
QString WriteColourPicture(const QString& path) {
    GDALAllRegister();
    GDALDriver* gtiff = GetGDALDriverManager()->GetDriverByName("GTiff");
    GDALDatasetUniquePtr ds(
        gtiff->Create(path.toUtf8().constData(), kColumns, kRows, 3, GDT_Byte, nullptr));
    EXPECT_TRUE(ds);
    const double transform[6] = {100, 1, 0, 50, 0, -1};
    ds->SetGeoTransform(const_cast<double*>(transform));
    std::vector<uint8_t> cells(static_cast<size_t>(kColumns) * kRows * 3);
    for (int y = 0; y < kRows; ++y) {
        for (int x = 0; x < kColumns; ++x) {
            uint8_t* p = &cells[(static_cast<size_t>(y) * kColumns + x) * 3];
            p[0] = static_cast<uint8_t>(x * 7);
            p[1] = static_cast<uint8_t>(y * 11);
            p[2] = static_cast<uint8_t>(200 - x - y);
        }
    }
    EXPECT_EQ(ds->RasterIO(GF_Write, 0, 0, kColumns, kRows, cells.data(), kColumns, kRows, GDT_Byte,
                           3, nullptr, 3, kColumns * 3, 1, nullptr),
              CE_None);
    return path;
}

// The picture's cells at one cell per pixel, as GDAL reads them, in a picture of their own.
QImage CellsByGdal(const QString& path) {
    GDALDatasetUniquePtr ds(GDALDataset::Open(path.toUtf8().constData(), GDAL_OF_RASTER));
    QImage cells(kColumns, kRows, QImage::Format_RGB888);
    EXPECT_EQ(ds->RasterIO(GF_Read, 0, 0, kColumns, kRows, cells.bits(), kColumns, kRows, GDT_Byte,
                           3, nullptr, 3, cells.bytesPerLine(), 1, nullptr),
              CE_None);
    return cells;
}

struct TargetCase {
    const char* name;
    QImage::Format format;
    std::function<void(QPainter&)> state;
};

const TargetCase kTargetCases[] = {
    {"PremultipliedPlain", QImage::Format_ARGB32_Premultiplied, {}},
    {"Rgb32Plain", QImage::Format_RGB32, {}},
    {"Argb32Plain", QImage::Format_ARGB32, {}},
    {"Rgb888", QImage::Format_RGB888, {}},
    {"Translated", QImage::Format_ARGB32_Premultiplied, [](QPainter& p) { p.translate(3, -2); }},
    {"Clipped", QImage::Format_ARGB32_Premultiplied,
     [](QPainter& p) { p.setClipRect(QRect(12, 6, 20, 15)); }},
    {"HalfOpaque", QImage::Format_ARGB32_Premultiplied, [](QPainter& p) { p.setOpacity(0.5); }},
    {"Multiplied", QImage::Format_ARGB32_Premultiplied,
     [](QPainter& p) { p.setCompositionMode(QPainter::CompositionMode_Multiply); }},
};

class ImageOnMapPicture : public ::testing::TestWithParam<TargetCase> {};

TEST_P(ImageOnMapPicture, LandsAsQtPaintsTheSameCells) {
    const TargetCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = WriteColourPicture(dir.filePath("cores.tif"));
    auto image = CreateImageLayer();
    image->SetFile(path);
    ASSERT_TRUE(image->Open()) << image->LastError().toStdString();

    // View (90,20)-(150,60) at one map unit per pixel: the picture covers pixels 10..46, 10..32
    // of a map picture whose background is half-transparent, so a pixel left unwritten or left
    // without full alpha shows.
    const ViewTransform view({90, 150, 60, 20}, QSize(60, 40));
    QImage ours(60, 40, c.format);
    ours.fill(QColor(30, 60, 90, 128));
    QImage expected = ours.copy();
    for (int pass = 0; pass < 2; ++pass) {  // the second draw reuses the first one's buffers
        QPainter painter(&ours);
        if (c.state) {
            c.state(painter);
        }
        image->Draw(painter, view);
    }
    {
        const QImage cells = CellsByGdal(path);
        for (int pass = 0; pass < 2; ++pass) {
            QPainter painter(&expected);
            if (c.state) {
                c.state(painter);
            }
            painter.drawImage(QPoint(10, 10), cells);
        }
    }
    ASSERT_EQ(ours.format(), expected.format());
    for (int y = 0; y < ours.height(); ++y) {
        for (int x = 0; x < ours.width(); ++x) {
            ASSERT_EQ(ours.pixel(x, y), expected.pixel(x, y))
                << "pixel (" << x << ", " << y << ") " << std::hex << ours.pixel(x, y) << " / "
                << expected.pixel(x, y);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(States, ImageOnMapPicture, ::testing::ValuesIn(kTargetCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
