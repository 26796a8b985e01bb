/*
 * Tests the image layer on pictures written by GDAL for each case: an in-memory RGB picture copied
 * to a file format, optionally with a geotransform or with overviews painted a different colour.
 * Georeference must come from a GeoTIFF sample, from a world file beside TIFF, BMP and JPEG files,
 * or fall back to one unit per pixel. ReadForView must place the picture inside a larger view,
 * read small views through overviews, and draw an enlarged grid as flat cells. Files that no
 * format reads must be refused with a message naming the file and a reason.
 */
#include <gtest/gtest.h>

#include <gdal_priv.h>
#include <QFile>
#include <QTemporaryDir>
#include <set>

#include "mapcontrol/factories.h"
#include "model_support.h"
#include "support/test_data.h"

using namespace mapcontrol;

namespace {

// A 40 x 20 RGB picture: left half red, right half blue, with a green pixel at column 0 row 0.
QString WritePicture(const QString& folder, const QString& fileName, const char* driverName,
                     const double* transform = nullptr, bool overviews = false) {
    // GDAL's drivers must be registered before the lookups by name below.
    GDALAllRegister();
    const QString path = folder + "/" + fileName;
    GDALDriver* mem = GetGDALDriverManager()->GetDriverByName("MEM");
    GDALDatasetUniquePtr ds(mem->Create("", 40, 20, 3, GDT_Byte, nullptr));
    // The green band stays zero except at pixel 0, so the left half reads pure red and the right
    // half pure blue. Index y * 40 + x is the row-major order that RasterIO reads with zero
    // spacings.
    std::vector<uint8_t> r(800), g(800), b(800);
    for (int y = 0; y < 20; ++y) {
        for (int x = 0; x < 40; ++x) {
            const size_t i = static_cast<size_t>(y * 40 + x);
            r[i] = x < 20 ? 255 : 0;
            b[i] = x < 20 ? 0 : 255;
        }
    }
    r[0] = 0;
    g[0] = 255;
    std::vector<uint8_t>* bands[] = {&r, &g, &b};
    for (int band = 1; band <= 3; ++band) {
        EXPECT_EQ(ds->GetRasterBand(band)->RasterIO(GF_Write, 0, 0, 40, 20, bands[band - 1]->data(),
                                                    40, 20, GDT_Byte, 0, 0, nullptr),
                  CE_None);
    }
    // Without a transform the copy carries no georeference, unless a world file is written beside
    // it later.
    if (transform)
        ds->SetGeoTransform(const_cast<double*>(transform));
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName(driverName);
    GDALDatasetUniquePtr out(
        driver->CreateCopy(path.toUtf8().constData(), ds.get(), FALSE, nullptr, nullptr, nullptr));
    if (overviews && out) {
        // Overviews painted yellow, unlike the picture itself: a read that shows yellow went
        // through them.
        const int levels[] = {2, 4};
        // Levels 2 and 4 make overviews of 20 x 10 and 10 x 5 pixels from the 40 x 20 picture.
        EXPECT_EQ(out->BuildOverviews("NEAREST", 2, levels, 0, nullptr, nullptr, nullptr), CE_None);
        for (int band = 1; band <= 3; ++band) {
            GDALRasterBand* base = out->GetRasterBand(band);
            for (int o = 0; o < base->GetOverviewCount(); ++o) {
                GDALRasterBand* overview = base->GetOverview(o);
                // Red and green are filled with 255 and blue with 0, so every overview pixel reads
                // yellow.
                EXPECT_EQ(overview->Fill(band == 3 ? 0 : 255), CE_None);
            }
        }
    }
    return path;
}

// Writes a six-line world file: the pixel width, two zero rotation terms, the negative pixel
// height, then the centre of the top-left pixel. That is why half a pixel is added to left and
// taken from top. With pixel 10, left 500000 and top 9000000, the last two lines are 500005 and
// 8999995.
void WriteWorldFile(const QString& path, double pixel, double left, double top) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("%1\n0\n0\n%2\n%3\n%4\n")
                   .arg(pixel, 0, 'f', 3)
                   .arg(-pixel, 0, 'f', 3)
                   .arg(left + pixel / 2, 0, 'f', 3)
                   .arg(top - pixel / 2, 0, 'f', 3)
                   .toUtf8());
}

std::shared_ptr<ImageLayer> OpenImage(const QString& path) {
    auto layer = CreateImageLayer();
    layer->SetFile(path);
    // This uses EXPECT rather than ASSERT, so the layer is returned even when it fails to open.
    EXPECT_TRUE(layer->Open()) << layer->LastError().toStdString();
    return layer;
}

QColor At(const QImage& image, int x, int y) {
    return QColor::fromRgba(image.pixel(x, y));
}

}  // namespace

TEST(ModelImageLayer, GeoTiffSample) {
    QUINTARA_SAMPLE_OR_SKIP(path, "geomatrix.tif");
    auto image = OpenImage(path);
    EXPECT_EQ(image->Name(), "geomatrix.tif");
    EXPECT_EQ(image->LayerType(), 1);
    EXPECT_TRUE(image->HasGeoreference());
    // In the degrees of the other samples, off the Pacific coast of Mexico.
    const Rectangle e = image->Extent();
    EXPECT_GT(e.Width(), 0);
    EXPECT_GT(e.top, e.bottom);
    EXPECT_NEAR(e.left, -104.85, 0.01);
    EXPECT_NEAR(e.top, 10.12, 0.01);
    const QImage view = image->ReadForView(e, QSize(20, 20));
    ASSERT_FALSE(view.isNull());
    EXPECT_EQ(At(view, 10, 10).alpha(), 255);
}

struct WorldFileCase {
    const char* name;
    const char* fileName;
    const char* driver;
    const char* worldFile;
};

class ModelImageWorldFile : public ::testing::TestWithParam<WorldFileCase> {};

TEST_P(ModelImageWorldFile, PlacesThePictureByItsWorldFile) {
    const WorldFileCase& c = GetParam();
    QTemporaryDir dir;
    const QString path = WritePicture(dir.path(), c.fileName, c.driver);
    // Any .aux.xml left beside the copy is removed, so the world file alone places the picture.
    QFile::remove(path + ".aux.xml");
    WriteWorldFile(dir.path() + "/" + c.worldFile, 10, 500000, 9000000);
    auto image = OpenImage(path);
    EXPECT_TRUE(image->HasGeoreference());
    const Rectangle e = image->Extent();
    // Forty columns of 10 units put the right edge at 500400, and twenty rows put the bottom at
    // 8999800.
    EXPECT_NEAR(e.left, 500000, 1e-6);
    EXPECT_NEAR(e.right, 500400, 1e-6);
    EXPECT_NEAR(e.top, 9000000, 1e-6);
    EXPECT_NEAR(e.bottom, 8999800, 1e-6);
    const QImage view = image->ReadForView(e, QSize(40, 20));
    ASSERT_FALSE(view.isNull());
    // JPEG blurs colours: compare loosely.
    EXPECT_GT(At(view, 10, 10).red(), 200);
    EXPECT_LT(At(view, 10, 10).blue(), 60);
    EXPECT_GT(At(view, 30, 10).blue(), 200);
}

INSTANTIATE_TEST_SUITE_P(Formats, ModelImageWorldFile,
                         ::testing::Values(WorldFileCase{"Tiff", "mapa.tif", "GTiff", "mapa.tfw"},
                                           WorldFileCase{"Bmp", "mapa.bmp", "BMP", "mapa.bpw"},
                                           WorldFileCase{"Jpeg", "mapa.jpg", "JPEG", "mapa.jgw"},
                                           WorldFileCase{"JpegWld", "foto.jpg", "JPEG",
                                                         "foto.wld"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ModelImageLayer, WithoutGeoreferenceOneUnitPerPixel) {
    QTemporaryDir dir;
    const QString path = WritePicture(dir.path(), "solto.bmp", "BMP");
    auto image = OpenImage(path);
    EXPECT_FALSE(image->HasGeoreference());
    const Rectangle e = image->Extent();
    // Without georeference, the extent runs from 0 to the column count across and from 0 to the
    // row count up.
    EXPECT_DOUBLE_EQ(e.left, 0);
    EXPECT_DOUBLE_EQ(e.right, 40);
    EXPECT_DOUBLE_EQ(e.bottom, 0);
    EXPECT_DOUBLE_EQ(e.top, 20);
}

TEST(ModelImageLayer, ReadForViewPlacesThePictureInsideALargerView) {
    QTemporaryDir dir;
    // The origin is (100, 50), each pixel is one unit, and the negative y step makes rows run
    // downward, so the picture covers x 100 to 140 and y 30 to 50.
    const double transform[6] = {100, 1, 0, 50, 0, -1};  // (100,30)-(140,50)
    auto image = OpenImage(WritePicture(dir.path(), "g.tif", "GTiff", transform));
    // View (90,20)-(150,60) at one map unit per pixel: the picture covers pixels 10..49, 10..29.
    const QImage view = image->ReadForView({90, 150, 60, 20}, QSize(60, 40));
    ASSERT_EQ(view.size(), QSize(60, 40));
    EXPECT_EQ(At(view, 9, 15).alpha(), 0);           // left of the picture
    EXPECT_EQ(At(view, 12, 9).alpha(), 0);           // above it
    EXPECT_EQ(At(view, 10, 10), QColor(0, 255, 0));  // its top-left (green) pixel
    EXPECT_EQ(At(view, 11, 10), QColor(255, 0, 0));
    EXPECT_EQ(At(view, 29, 29), QColor(255, 0, 0));
    // View column 30 is picture column 20, the first blue one.
    EXPECT_EQ(At(view, 30, 20), QColor(0, 0, 255));
    EXPECT_EQ(At(view, 49, 29), QColor(0, 0, 255));
    // Column 50 and row 30 are each one pixel past the picture's right and bottom edges.
    EXPECT_EQ(At(view, 50, 20).alpha(), 0);
    EXPECT_EQ(At(view, 30, 30).alpha(), 0);
    // A view beside the picture is all transparent.
    const QImage away = image->ReadForView({0, 50, 50, 0}, QSize(10, 10));
    EXPECT_EQ(At(away, 5, 5).alpha(), 0);
}

TEST(ModelImageLayer, ReadsSmallViewsThroughOverviews) {
    QTemporaryDir dir;
    const double transform[6] = {0, 1, 0, 20, 0, -1};
    auto image = OpenImage(WritePicture(dir.path(), "ov.tif", "GTiff", transform, true));
    // A 10 x 5 view is the size of the level-4 overview. Yellow in both halves shows the pixels
    // came from an overview, not from the red and blue picture.
    const QImage small = image->ReadForView(image->Extent(), QSize(10, 5));
    ASSERT_EQ(small.size(), QSize(10, 5));
    EXPECT_EQ(At(small, 2, 3), QColor(255, 255, 0));
    EXPECT_EQ(At(small, 8, 3), QColor(255, 255, 0));
    // At full resolution the picture itself is read.
    const QImage full = image->ReadForView(image->Extent(), QSize(40, 20));
    EXPECT_EQ(At(full, 5, 10), QColor(255, 0, 0));
    EXPECT_EQ(At(full, 30, 10), QColor(0, 0, 255));
}

TEST(ModelImageLayer, OpenReturnsFalseForWhatItCannotRead) {
    QTemporaryDir dir;
    // Three files must be refused: a few bytes under a .sid name, plain text under a .tif name,
    // and a path that does not exist.
    QFile sid(dir.path() + "/ortofoto.sid");
    ASSERT_TRUE(sid.open(QIODevice::WriteOnly));
    sid.write("MSID\x01");
    sid.close();
    QFile text(dir.path() + "/falso.tif");
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write("just text");
    text.close();
    for (const QString& path : {sid.fileName(), text.fileName(), dir.path() + "/nada.tif"}) {
        auto image = CreateImageLayer();
        image->SetFile(path);
        EXPECT_FALSE(image->Open()) << path.toStdString();
        EXPECT_FALSE(image->IsOpen());
        EXPECT_FALSE(image->LastError().isEmpty());
        // After a refusal, ReadForView returns a null image instead of drawing anything.
        EXPECT_TRUE(image->ReadForView({0, 1, 1, 0}, QSize(4, 4)).isNull());
    }
}

// A file that no picture format knows is refused with the reason after its name, not with the
// name followed by an empty reason.
TEST(ModelImageLayer, RefusalOfANonPictureSaysWhy) {
    QTemporaryDir dir;
    struct Row {
        const char* name;
        QByteArray bytes;
    };
    // The rows are text, an empty file, and markup, each under a picture extension.
    const Row rows[] = {{"texto.tif", "just text"}, {"vazio.tif", ""}, {"falsa.jpg", "<html>"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = dir.path() + "/" + row.name;
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.bytes);
        file.close();
        auto image = CreateImageLayer();
        image->SetFile(path);
        ASSERT_FALSE(image->Open());
        // The message must be this prefix with the path, followed by the fixed reason for an
        // unknown format.
        const QString prefix = QStringLiteral("Não foi possível ler a imagem %1: ").arg(path);
        ASSERT_TRUE(image->LastError().startsWith(prefix)) << image->LastError().toStdString();
        EXPECT_EQ(image->LastError().mid(prefix.size()),
                  QStringLiteral("o arquivo não é uma imagem num formato conhecido"));
    }
}

namespace {

// A 4 x 3 grid whose twelve cells all differ, as a one-band grid of values (as the converter's
// rasters are) or as an RGB picture; cell (row r, column c) holds 10 + 20 * (4 * r + c).
QString WriteFourByThreeGrid(const QString& folder, int bands) {
    GDALAllRegister();
    const QString path = folder + QStringLiteral("/grade%1.tif").arg(bands);
    GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
    GDALDatasetUniquePtr ds(driver->Create(path.toUtf8().constData(), 4, 3, bands,
                                           bands == 1 ? GDT_Float32 : GDT_Byte, nullptr));
    // Cells are one unit wide from the origin (-40, -7), four across and three down.
    double transform[6] = {-40, 1, 0, -7, 0, -1};  // (-40, -10) to (-36, -7)
    ds->SetGeoTransform(transform);
    std::vector<float> values(12);
    for (size_t i = 0; i < values.size(); ++i) {
        // The same values are written to every band. The largest is 10 + 20 * 11 = 230, which
        // still fits in a byte, so the twelve cells stay distinct in the RGB picture too.
        values[i] = static_cast<float>(10 + 20 * i);
    }
    for (int band = 1; band <= bands; ++band) {
        EXPECT_EQ(ds->GetRasterBand(band)->RasterIO(GF_Write, 0, 0, 4, 3, values.data(), 4, 3,
                                                    GDT_Float32, 0, 0, nullptr),
                  CE_None);
    }
    return path;
}

}  // namespace

// Zoomed in, a grid shows its cells as flat blocks, as identify reports them, not as a gradient.
TEST(ModelImageLayer, EnlargedGridShowsTwelveFlatCells) {
    QTemporaryDir dir;
    for (int bands : {1, 3}) {
        SCOPED_TRACE(bands == 1 ? "one band of values" : "RGB picture");
        auto image = OpenImage(WriteFourByThreeGrid(dir.path(), bands));
        // A 400 x 300 view of a 4 x 3 grid makes each cell 100 x 100 pixels.
        const QImage view = image->ReadForView(image->Extent(), QSize(400, 300));
        ASSERT_EQ(view.size(), QSize(400, 300));
        std::set<QRgb> cellColours;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) {
                const QColor inside = At(view, column * 100 + 50, row * 100 + 50);
                cellColours.insert(inside.rgba());
                // Every pixel of the cell, edges included, has the cell's colour.
                for (int y = row * 100; y < row * 100 + 100; y += 3) {
                    // Every third pixel is sampled, from the cell's first row and column through
                    // its 99th, so all four edges are checked.
                    for (int x = column * 100; x < column * 100 + 100; x += 3) {
                        ASSERT_EQ(At(view, x, y), inside)
                            << "cell " << row << "," << column << " at " << x << "," << y;
                    }
                }
                ASSERT_EQ(At(view, column * 100 + 99, row * 100 + 99), inside);
            }
        }
        // Twelve distinct colours show that no two cells were drawn alike.
        EXPECT_EQ(cellColours.size(), 12u);
    }
}
