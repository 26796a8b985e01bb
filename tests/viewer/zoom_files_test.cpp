// The coordinate window's files: the world file beside a picture and the zoom-rectangle file.

#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>

#include <gdal_priv.h>
#include <gdal_utils.h>

#include "mapcontrol/picture_files.h"
#include "platform/text_file.h"
#include "support/qt_printers.h"
#include "viewer/model/zoom_files.h"

namespace {

// Takes its arguments as left, right, top, bottom, which is not the left, top, right, bottom order
// the zoom-rectangle texts use further down.
mapcontrol::Rectangle Extent(double left, double right, double top, double bottom) {
    mapcontrol::Rectangle r;
    r.left = left;
    r.right = right;
    r.top = top;
    r.bottom = bottom;
    return r;
}

TEST(WorldFile, SixLinesForAPictureOfTheExtent) {
    EXPECT_EQ(viewer::WorldFileLines(Extent(-44, -43, -12, -13), QSize(605, 529)),
              (QStringList{"0.001652892561983", "0.000000000000000", "0.000000000000000",
                           "-0.001890359168242", "-44.00000000000000", "-12.00000000000000"}));
}

// A yellow 605×529 TIFF and its world file are written side by side, then GDAL must find the world
// file by itself and report the placement it encodes.
TEST(WorldFile, GdalPlacesTheTiffByItsWorldFile) {
    QTemporaryDir dir;
    const QString tif = dir.filePath("mapa.tif");
    QImage picture(605, 529, QImage::Format_RGB32);
    picture.fill(Qt::yellow);
    ASSERT_TRUE(mapcontrol::SaveTiffFile(picture, tif));
    platform::WriteTextLines(viewer::WorldFileName(tif),
                             viewer::WorldFileLines(Extent(-44, -43, -12, -13), QSize(605, 529)));

    // Drivers must be registered before Open, or no GTiff driver would be found.
    GDALAllRegister();
    GDALDatasetUniquePtr dataset(GDALDataset::Open(tif.toUtf8().constData(), GDAL_OF_RASTER));
    ASSERT_TRUE(dataset);
    EXPECT_STREQ(dataset->GetDriver()->GetDescription(), "GTiff");
    EXPECT_EQ(dataset->GetRasterXSize(), 605);
    EXPECT_EQ(dataset->GetRasterYSize(), 529);
    // GDALInfo hands back a string the caller owns; it is copied into `text` and freed before any
    // expectation reads it.
    char* info = GDALInfo(dataset.get(), nullptr);
    ASSERT_NE(info, nullptr);
    const QString text = QString::fromUtf8(info);
    CPLFree(info);
    EXPECT_TRUE(text.contains("mapa.tfw")) << text.toStdString();
    // Readers take lines 5 and 6 for the first pixel's centre: the extent they report lies
    // half a pixel up and left of -44 / -43 / -12 / -13.
    EXPECT_TRUE(text.contains("Pixel Size = (0.001652892561983,-0.001890359168242)"))
        << text.toStdString();
    // Half a pixel each way: -44 - 0.0008264 = -44.0008264 and -12 + 0.0009452 = -11.9990548.
    EXPECT_TRUE(text.contains("Upper Left  ( -44.0008264, -11.9990548)")) << text.toStdString();
    EXPECT_TRUE(text.contains("Lower Right ( -43.0008264, -12.9990548)")) << text.toStdString();
}

// A picture path and the world-file path expected for it.
struct NameCase {
    const char* picture;
    const char* world;
};

class WorldFileNames : public testing::TestWithParam<NameCase> {};

// Per the table, everything from the first dot of the file's own name on is replaced by ".tfw",
// and a name without a dot gets ".tfw" appended.
TEST_P(WorldFileNames, StemOfThePictureFileName) {
    EXPECT_EQ(viewer::WorldFileName(GetParam().picture), QString(GetParam().world));
}

INSTANTIATE_TEST_SUITE_P(Table, WorldFileNames,
                         testing::Values(NameCase{"C:\\dados\\mapa.tif", "C:\\dados\\mapa.tfw"},
                                         // A dot in a folder's name is no extension.
                                         NameCase{"C:\\dados.2014\\mapa.tif",
                                                  "C:\\dados.2014\\mapa.tfw"},
                                         NameCase{"C:\\dados\\mapa.v2.tif", "C:\\dados\\mapa.tfw"},
                                         NameCase{"C:\\dados\\mapa", "C:\\dados\\mapa.tfw"}));

// Corners go in as left, top, right, bottom. They come out clockwise from top-left, (left, top),
// (right, top), (right, bottom), (left, bottom), with commas for points and six spaces between,
// and reading the lines back returns the comma texts.
TEST(ZoomRectFile, CornersWithDecimalCommas) {
    const QStringList lines =
        viewer::ZoomRectFileLines({"-43.50000000", "-12.25000000", "-42.50000000", "-13.25000000"});
    EXPECT_EQ(lines,
              (QStringList{"-43,50000000      -12,25000000", "-42,50000000      -12,25000000",
                           "-42,50000000      -13,25000000", "-43,50000000      -13,25000000"}));
    const viewer::ZoomRectTexts back = viewer::ZoomRectOfLines(lines);
    EXPECT_EQ(back.left, "-43,50000000");
    EXPECT_EQ(back.top, "-12,25000000");
    EXPECT_EQ(back.right, "-42,50000000");
    EXPECT_EQ(back.bottom, "-13,25000000");
}

// A file of one line still yields its left and top, and the corners it lacks come back empty
// rather than as an error.
TEST(ZoomRectFile, ShortFileGivesEmptyCorners) {
    const viewer::ZoomRectTexts back = viewer::ZoomRectOfLines({"-43,5      -12,25"});
    EXPECT_EQ(back.left, "-43,5");
    EXPECT_EQ(back.top, "-12,25");
    EXPECT_TRUE(back.right.isEmpty());
    EXPECT_TRUE(back.bottom.isEmpty());
}

// Leading spaces are dropped, a comma text is left as it is, and a whole number gains ",0".
TEST(ZoomRectFile, DecimalPointToComma) {
    EXPECT_EQ(viewer::DecimalPointToComma(" -43.50000000"), "-43,50000000");
    EXPECT_EQ(viewer::DecimalPointToComma("-43,5"), "-43,5");  // no second comma
    EXPECT_EQ(viewer::DecimalPointToComma("-43"), "-43,0");
}

struct CommaCase {
    const char* text;
    const char* degrees;
    const char* minutes;
    const char* seconds;
};

class CommaTexts : public testing::TestWithParam<CommaCase> {};

// Worked case: 10,51 has 0.51 degree = 30.6 minutes, giving whole minutes 30 and 0.6 × 60 = 36
// seconds. The sign stays on the degrees box only.
TEST_P(CommaTexts, IntoDegreeBoxes) {
    const viewer::DegreeBoxes boxes = viewer::DegreeBoxesOfCommaText(GetParam().text);
    EXPECT_EQ(boxes.degrees, QString(GetParam().degrees));
    EXPECT_EQ(boxes.minutes, QString(GetParam().minutes));
    EXPECT_EQ(boxes.seconds, QString(GetParam().seconds));
}

INSTANTIATE_TEST_SUITE_P(Table, CommaTexts,
                         testing::Values(CommaCase{"-43,50000000", "-43", "30", "0.00000000"},
                                         CommaCase{"-12,25000000", "-12", "15", "0.00000000"},
                                         CommaCase{"10,51000000", "10", "30", "36.00000000"},
                                         CommaCase{"-43", "-43", "0", "0.00000000"}));

// Eight decimals; neither text gets padding, since both already reach ten characters.
TEST(DecimalBoxes, WidthTenEightDecimals) {
    EXPECT_EQ(viewer::DecimalBoxText(-43.5), "-43.50000000");
    EXPECT_EQ(viewer::DecimalBoxText(1.5), "1.50000000");
}

}  // namespace
