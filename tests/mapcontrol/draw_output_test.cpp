// Pictures of the map: bitmap files, the clipboard, direct renders and printing to PDF.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QPrinter>
#include <QTemporaryDir>
#include <ostream>

#include "draw_support.h"
#include "mapcontrol/factories.h"
#include "mapcontrol/map.h"
#include "support/emf_records.h"

using drawtest::Box;
using drawtest::PixelAt;
using mapcontrol::Bgr;
using mapcontrol::Map;

namespace {

// Every test starts from one red polygon layer over x 0..5, y 0..10 on a 120 x 60 map that shows
// 0..20 by 0..10. Both axes come to 6 pixels per unit, so red covers pixel columns 0..29 and the
// checks at x 10 (red) and x 100 (white) hold at scale 1.
class OutputTest : public ::testing::Test {
  protected:
    void SetUp() override {
        auto layer = mapcontrol::CreateMapLayer();
        layer->SetFile(maker_.Polygons("left", {Box(0, 0, 5, 10)}));
        // The layer is added before its symbol is styled. A failed Add stops SetUp here, and with
        // it the test.
        ASSERT_TRUE(map_.Layers().Add(layer));
        layer->Symbol()->SetColor(Bgr(255, 0, 0));
        layer->Symbol()->SetOutline(false);
        map_.resize(120, 60);
        mapcontrol::Rectangle view;
        view.left = 0;
        view.right = 20;
        view.top = 10;
        view.bottom = 0;
        map_.SetExtent(view);  // 6 pixels per unit; the red half is x < 30
    }

    // Reads the first bytes of a written file. They are compared with a format's magic ("BM",
    // "%PDF") or with content written beforehand, to see whether an export replaced it.
    QByteArray Head(const QString& path, int bytes) {
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return file.read(bytes);
    }

    // Members are built in declaration order, so dir_ exists before maker_ is handed it and is
    // destroyed after map_ and maker_.
    QTemporaryDir dir_;
    drawtest::ShapefileMaker maker_{dir_};
    Map map_;
};

// The file is BMP whatever its suffix. Each name gives a file that starts with "BM" and reads back
// as the full 120 x 60 picture.
TEST_F(OutputTest, BitmapFileIsBmpWhateverTheExtension) {
    for (const char* name : {"map.tif", "map.bmp", "map"}) {
        const QString path = dir_.filePath(name);
        ASSERT_TRUE(map_.ExportMap(Map::ExportBitmapFile, path, 1.0)) << name;
        EXPECT_EQ(Head(path, 2), QByteArray("BM")) << name;
        // The reader is given the BMP format, so neither the .tif suffix nor the lack of one plays
        // any part in how the file is read.
        QImageReader reader(path, "BMP");
        const QImage image = reader.read();
        ASSERT_EQ(image.size(), QSize(120, 60)) << name;
        EXPECT_EQ(PixelAt(image, 10, 30), QColor(255, 0, 0));
        EXPECT_EQ(PixelAt(image, 100, 30), QColor(255, 255, 255));
    }
}

// Factor 2.0 turns 120 x 60 into 240 x 120 and moves the sampled columns from 10 and 100 to 20 and
// 200.
TEST_F(OutputTest, ScaleFactorMultipliesTheSize) {
    const QString path = dir_.filePath("big.bmp");
    ASSERT_TRUE(map_.ExportMap(Map::ExportBitmapFile, path, 2.0));
    const QImage image(path, "BMP");
    ASSERT_EQ(image.size(), QSize(240, 120));
    EXPECT_EQ(PixelAt(image, 20, 60), QColor(255, 0, 0));
    EXPECT_EQ(PixelAt(image, 200, 60), QColor(255, 255, 255));
}

// Covers three failures: a folder that does not exist, an empty path and a zero scale factor. Each
// must return false.
TEST_F(OutputTest, UnwritableFileFailsAndKeepsTheOldOne) {
    EXPECT_FALSE(map_.ExportMap(Map::ExportBitmapFile, dir_.filePath("no/such/folder/x.bmp"), 1));
    EXPECT_FALSE(map_.ExportMap(Map::ExportBitmapFile, QString(), 1));
    const QString path = dir_.filePath("keep.bmp");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old picture");
    }
    // The file is filled beforehand, so the check below shows whether a failed export truncated or
    // replaced it.
    EXPECT_FALSE(map_.ExportMap(Map::ExportBitmapFile, path, 0.0));  // no size: nothing written
    EXPECT_EQ(Head(path, 100), QByteArray("old picture"));
}

TEST_F(OutputTest, ClipboardGetsThePicture) {
    // The clipboard is cleared first, so a 120 x 60 image read back can only have come from this
    // export. The path argument is empty because the clipboard needs none.
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(map_.ExportMap(Map::ExportClipboard, QString(), 1.0));
    const QImage image = QGuiApplication::clipboard()->image();
    ASSERT_EQ(image.size(), QSize(120, 60));
    EXPECT_EQ(PixelAt(image, 10, 30), QColor(255, 0, 0));
}

// At factor 2.5 the bounds are 300 x 150 pixels. The EMF frame is in hundredths of a millimetre:
// 300 / 96 * 25.4 = 79.375 mm, which is 7937.5 and rounds to 7938. The red box spans 5 units * 6 *
// 2.5 = 75 pixels.
TEST_F(OutputTest, MetafileHoldsTheMapAsPolygonsAtTheScaledSize) {
    const QString path = dir_.filePath("map.emf");
    ASSERT_TRUE(map_.ExportMap(Map::ExportMetafile, path, 2.5));
    const support::EmfRecords emf = support::ReadEmf(path);
    ASSERT_TRUE(emf.valid);
    EXPECT_EQ(emf.bounds, QRect(0, 0, 300, 150));
    // 96 dots per inch: 300 pixels are 79.375 mm.
    EXPECT_EQ(emf.frame.width(), 7938);
    // The white background, then the red box over the left quarter (x < 75 at 2.5 times).
    ASSERT_GE(emf.polygons.size(), 2u);
    // The first polygon is the page background. The last is the layer's feature.
    EXPECT_EQ(emf.polygons.front().brush, QColor(255, 255, 255));
    const support::EmfPolygon& red = emf.polygons.back();
    EXPECT_EQ(red.brush, QColor(255, 0, 0));
    EXPECT_NEAR(red.bounds.left(), 0, 1);
    EXPECT_NEAR(red.bounds.right(), 75, 1);
    // No bitmap records, so the map is stored as vector shapes and not as an embedded raster.
    EXPECT_EQ(emf.bitmaps, 0);
}

// Zero scale, a huge scale and a missing folder must each fail and leave the pre-written metafile
// bytes unchanged.
TEST_F(OutputTest, MetafileFailureKeepsTheOldFile) {
    const QString path = dir_.filePath("keep.emf");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old metafile");
    }
    EXPECT_FALSE(map_.ExportMap(Map::ExportMetafile, path, 0.0));
    EXPECT_FALSE(map_.ExportMap(Map::ExportMetafile, path, 1e9));  // far too large
    EXPECT_FALSE(map_.ExportMap(Map::ExportMetafile, dir_.filePath("no/such/x.emf"), 1.0));
    EXPECT_EQ(Head(path, 100), QByteArray("old metafile"));
}

// At half size, 60 x 30, the scale is 3 pixels per unit, so red ends at column 15. Column 5 is
// red, column 50 is white, and the clipboard text set first must survive.
TEST_F(OutputTest, RenderToImageLeavesTheClipboardAlone) {
    QGuiApplication::clipboard()->setText("keep me");
    const QImage image = map_.RenderToImage(QSize(60, 30));
    ASSERT_EQ(image.size(), QSize(60, 30));
    EXPECT_EQ(PixelAt(image, 5, 15), QColor(255, 0, 0));
    EXPECT_EQ(PixelAt(image, 50, 15), QColor(255, 255, 255));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "keep me");
}

// The blue box over 14..16 by 4..6 lands on columns 84..96 and rows 24..36, using row = (10 - y) *
// 6. The map is refreshed first so the handler's drawing is part of the last render.
TEST_F(OutputTest, RenderAtOwnSizeKeepsHandlerDrawing) {
    mapcontrol::Symbol blue(mapcontrol::Symbol::Fill, Bgr(0, 0, 255));
    blue.SetOutline(false);
    mapcontrol::Rectangle box;
    box.left = 14;
    box.right = 16;
    box.top = 6;
    box.bottom = 4;
    QObject::connect(&map_, &Map::AfterLayerDraw, [&](int) { map_.DrawShape(box, blue); });
    map_.Refresh();
    const QImage image = map_.RenderToImage(map_.size());
    EXPECT_EQ(PixelAt(image, 90, 30), QColor(0, 0, 255));
}

// With the third argument true the map prints to the given path. No file named map.pdf.* may be
// left beside it.
TEST_F(OutputTest, PrintMapWritesAPdfFile) {
    const QString path = dir_.filePath("map.pdf");
    ASSERT_TRUE(map_.PrintMap("Mapa", path, true));
    EXPECT_EQ(Head(path, 4), QByteArray("%PDF"));
    const QStringList leftovers = QDir(dir_.path()).entryList({"map.pdf.*"});
    EXPECT_TRUE(leftovers.isEmpty()) << leftovers.join(",").toStdString();
}

// With a caller's printer, false leaves the page in portrait, and the title becomes the printer's
// document name.
TEST_F(OutputTest, PrintMapOnAGivenPrinter) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QString path = dir_.filePath("portrait.pdf");
    printer.setOutputFileName(path);
    ASSERT_TRUE(map_.PrintMap(printer, "Mapa", false));
    EXPECT_EQ(printer.pageLayout().orientation(), QPageLayout::Portrait);
    EXPECT_EQ(printer.docName(), "Mapa");
    EXPECT_EQ(Head(path, 4), QByteArray("%PDF"));
}

// The target is filled black, so white at column 100 shows that the map's background was painted
// over it, not left untouched.
TEST_F(OutputTest, PaintToDrawsTheLastRender) {
    QImage target(120, 60, QImage::Format_RGB32);
    target.fill(Qt::black);
    QPainter painter(&target);
    map_.PaintTo(painter);
    painter.end();
    EXPECT_EQ(PixelAt(target, 10, 30), QColor(255, 0, 0));
    EXPECT_EQ(PixelAt(target, 100, 30), QColor(255, 255, 255));
}

// Who may read an exported file: a new one is made as any new file in its folder (the user's
// umask decides), not private to its owner; a file written again keeps its permissions.
enum class Writer { Metafile, Pdf, Bitmap };

// The name is the output file's suffix and the test's name. existing says whether a file is
// already at the path before writing.
struct PermissionCase {
    const char* name;
    Writer writer;
    bool existing;
};

// gtest prints a parameter through this overload in its messages, so a failing case shows its
// name.
void PrintTo(const PermissionCase& c, std::ostream* os) {
    *os << c.name;
}

// Reuses the red-layer fixture and picks the export path by writer. The PDF goes through PrintMap,
// the other two through ExportMap at factor 1.0.
class OutputPermissions : public OutputTest, public testing::WithParamInterface<PermissionCase> {
  protected:
    bool Write(Writer writer, const QString& path) {
        switch (writer) {
            case Writer::Metafile:
                return map_.ExportMap(Map::ExportMetafile, path, 1.0);
            case Writer::Pdf:
                return map_.PrintMap("Mapa", path, true);
            case Writer::Bitmap:
                return map_.ExportMap(Map::ExportBitmapFile, path, 1.0);
        }
        // Reached only for a value outside the three enumerators.
        return false;
    }
};

// For a new file, the expected permissions are those of an empty file just created in the same
// folder. For an existing one, they are the set given to it before writing.
TEST_P(OutputPermissions, AsAnyNewFileOrAsTheOldOne) {
    const PermissionCase& c = GetParam();
    QFile plain(dir_.filePath("plain.txt"));
    ASSERT_TRUE(plain.open(QIODevice::WriteOnly));
    plain.close();
    QFileDevice::Permissions expected = plain.permissions();
    const QString path = dir_.filePath(QString("out.") + c.name);
    if (c.existing) {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("old");
        old.close();
        expected = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                   QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther;
        ASSERT_TRUE(old.setPermissions(expected));
    }
    // If the umask withholds group read, a file made like any new one and a file made private look
    // the same. The case could then not tell them apart, so it stops here.
    ASSERT_TRUE(expected & QFileDevice::ReadGroup) << "a umask that hides new files from the group";

    ASSERT_TRUE(Write(c.writer, path));

    // The permissions match, the old bytes are gone, and the folder holds exactly one out.* file,
    // so no temporary copy is left behind.
    EXPECT_EQ(QFileInfo(path).permissions(), expected);
    EXPECT_NE(Head(path, 3), QByteArray("old"));
    const QStringList leftovers = QDir(dir_.path()).entryList({"out.*"}, QDir::Files);
    EXPECT_EQ(leftovers, QStringList{QFileInfo(path).fileName()});
}

// Five cases: each writer on a new file, and the metafile and PDF over an existing file. The
// lambda turns each case's name into the test's suffix.
INSTANTIATE_TEST_SUITE_P(Table, OutputPermissions,
                         testing::Values(PermissionCase{"emf", Writer::Metafile, false},
                                         PermissionCase{"pdf", Writer::Pdf, false},
                                         PermissionCase{"bmp", Writer::Bitmap, false},
                                         PermissionCase{"emf_again", Writer::Metafile, true},
                                         PermissionCase{"pdf_again", Writer::Pdf, true}),
                         [](const testing::TestParamInfo<PermissionCase>& info) {
                             // The name must be a valid gtest identifier, which is why the cases
                             // use underscores.
                             return std::string(info.param.name);
                         });

}  // namespace
