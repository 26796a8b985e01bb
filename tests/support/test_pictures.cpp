#include "support/test_pictures.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>

#include <QFile>
#include <vector>

namespace support {

QString WriteTiledGeoTiff(const QString& path, int width, int height,
                          const mapcontrol::Rectangle& box, int red, int green, int blue) {
    GDALAllRegister();
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    char** options = nullptr;
    options = CSLSetNameValue(options, "TILED", "YES");
    GDALDatasetUniquePtr ds(
        driver->Create(path.toUtf8().constData(), width, height, 3, GDT_Byte, options));
    CSLDestroy(options);
    EXPECT_TRUE(ds) << path.toStdString();
    if (!ds) {
        return path;
    }
    double transform[6] = {box.left, box.Width() / width, 0, box.top, 0, -box.Height() / height};
    ds->SetGeoTransform(transform);
    const int colours[] = {red, green, blue};
    for (int band = 1; band <= 3; ++band) {
        EXPECT_EQ(ds->GetRasterBand(band)->Fill(colours[band - 1]), CE_None);
    }
    return path;
}

void TruncateFile(const QString& path, double fraction) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    ASSERT_TRUE(file.resize(static_cast<qint64>(static_cast<double>(file.size()) * fraction)));
}

}  // namespace support
