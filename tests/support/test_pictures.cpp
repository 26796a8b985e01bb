/*
 * Builds picture files for the image tests: a tiled GeoTIFF written through GDAL, a shortened copy
 * of any file, and a little-endian TIFF assembled byte by byte whose directory claims a huge
 * strip. Failures are reported as gtest expectations or assertions, and the writers still return
 * the path.
 */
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
    // This is GDAL's geotransform: the top-left origin, the pixel width, and a negative pixel
    // height for north-up. For example, 10 degrees over 100 pixels gives 0.1 per pixel.
    double transform[6] = {box.left, box.Width() / width, 0, box.top, 0, -box.Height() / height};
    ds->SetGeoTransform(transform);
    const int colours[] = {red, green, blue};
    for (int band = 1; band <= 3; ++band) {
        // Bands 1 to 3 take red, green and blue, and Fill sets every pixel of its band.
        EXPECT_EQ(ds->GetRasterBand(band)->Fill(colours[band - 1]), CE_None);
    }
    return path;
}

void TruncateFile(const QString& path, double fraction) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadWrite)) << path.toStdString();
    // The product is truncated toward zero: a 1001-byte file cut at 0.5 keeps 500 bytes.
    ASSERT_TRUE(file.resize(static_cast<qint64>(static_cast<double>(file.size()) * fraction)));
}

}  // namespace support

namespace support {

namespace {

// The low byte comes first, as the "II" byte order requires.
void Put16(QByteArray& bytes, quint16 v) {
    bytes.append(static_cast<char>(v & 0xff));
    bytes.append(static_cast<char>(v >> 8));
}

void Put32(QByteArray& bytes, quint32 v) {
    Put16(bytes, static_cast<quint16>(v & 0xffff));
    Put16(bytes, static_cast<quint16>(v >> 16));
}

}  // namespace

QString WriteHugeStripTiff(const QString& path) {
    struct Entry {
        quint16 tag;
        quint16 type;  // 3 SHORT, 4 LONG
        quint32 value;
    };
    const Entry entries[] = {
        {256, 4, 2147483647u},  // width
        {257, 4, 1},            // height
        {258, 3, 8},            // bits per sample
        {259, 3, 1},            // no compression
        {262, 3, 1},            // grey, black is zero
        {273, 4, 200},          // the strip's offset
        {277, 3, 1},            // samples per pixel
        {278, 4, 1},            // rows per strip
        {279, 4, 2147483647u},  // the strip's byte count
    };
    // The header is "II", the magic number 42, and the offset 8 of the first directory.
    QByteArray bytes("II");
    Put16(bytes, 42);
    Put32(bytes, 8);
    Put16(bytes, static_cast<quint16>(std::size(entries)));
    for (const Entry& e : entries) {
        Put16(bytes, e.tag);
        Put16(bytes, e.type);
        // Each entry has a count of 1, so the value sits in the entry's 4-byte field. A SHORT
        // fills its first half and a zero short pads the rest.
        Put32(bytes, 1);
        if (e.type == 3) {
            Put16(bytes, static_cast<quint16>(e.value));
            Put16(bytes, 0);
        } else {
            Put32(bytes, e.value);
        }
    }
    Put32(bytes, 0);  // no further directory
    // The directory ends at 8 + 2 + 9 × 12 + 4 = 122 bytes. Zeros fill the file to 300 bytes, so
    // the strip offset 200 points into zeros.
    bytes.append(QByteArray(300 - bytes.size(), '\0'));
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(bytes);
    return path;
}

}  // namespace support
