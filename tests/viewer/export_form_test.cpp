// Printing, the clipboard and the picture and metafile files of the main window.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QMenu>
#include <QPrinterInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gdal_priv.h>

#include "make_window.h"
#include "mapcontrol/map.h"
#include "navigation_fixture.h"
#include "platform/text_file.h"
#include "support/emf_records.h"
#include "support/test_data.h"
#include "support/user_input.h"
#include "viewer/dialogs/metafile_window.h"
#include "viewer/main_menu.h"
#include "viewer/model/metafile_scale.h"
#include "viewer/model/zoom_files.h"
#include "viewer/picture_box.h"
#include "viewer/speed_button.h"

namespace viewer_tests {
namespace {

// Builds on NavigationFixture, which supplies the main form F(), the queued dialog answers in
// dialogs_, home_ and form14_. It adds an output folder and shows the window at a fixed 1024 x
// 768, so the map's pixel size that several tests compare against is the same in every run.
class ExportForm : public NavigationFixture {
  protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        // The folder has to exist before any export writes into it. The failed-print test counts
        // on its subfolder "falta" never being created.
        QDir().mkpath(home_.DriveC() + "/saida");
        ShowAndSettle(QSize(1024, 768));
    }

    // The viewer sees this folder as C:\saida, so tests queue Windows-style paths for the dialogs
    // and read the results here: "C:\\saida\\tela.tif" is read back as Out("tela.tif").
    QString Out(const QString& name) const { return home_.DriveC() + "/saida/" + name; }

    // Returns at most `bytes` leading bytes, or an empty array when the file cannot be opened, so
    // a missing file fails a magic-number comparison instead of stopping the test.
    QByteArray Head(const QString& path, int bytes) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.read(bytes) : QByteArray();
    }
};

// Samples every fourth pixel in each direction, a sixteenth of the picture, and stops at the first
// pixel that is not pure white; a blank page gives false.
bool HasInk(const QImage& image) {
    for (int y = 0; y < image.height(); y += 4) {
        for (int x = 0; x < image.width(); x += 4) {
            if (image.pixelColor(x, y) != QColor(Qt::white)) {
                return true;
            }
        }
    }
    return false;
}

TEST_F(ExportForm, PrintsTheMapLandscapeOnTheChosenPrinter) {
    if (!OpenSampleProject()) {
        GTEST_SKIP() << "sample data missing";
    }
    const QString pdf = Out("mapa.pdf");
    // The true answer confirms the print setup, and the queued file name sends the job to a PDF at
    // that path; "%PDF" at the head proves the file was written.
    dialogs_.printSetups.push_back(true);
    dialogs_.printFiles.push_back(pdf);
    F().SpeedButton8Click();
    ASSERT_EQ(Head(pdf, 4), QByteArray("%PDF"));

    const QString pdftoppm = QStandardPaths::findExecutable("pdftoppm");
    if (pdftoppm.isEmpty()) {
        GTEST_SKIP() << "pdftoppm missing";
    }
    const QString png = support::ArtifactsFolder() + "/printed_map";
    QProcess convert;
    // Renders the page at 60 dpi. With -singlefile the output carries no page number, so the file
    // is exactly png + ".png".
    convert.start(pdftoppm, {"-png", "-r", "60", "-singlefile", pdf, png});
    ASSERT_TRUE(convert.waitForFinished(60000));
    const QImage page(png + ".png");
    ASSERT_FALSE(page.isNull());
    // A page wider than tall shows the map was printed in landscape.
    EXPECT_GT(page.width(), page.height());  // landscape
    EXPECT_TRUE(HasInk(page));
}

TEST_F(ExportForm, PrintingNeedsAMapAndAConfirmedDialog) {
    // Nothing is loaded yet, so the button must return before asking any dialog.
    F().SpeedButton8Click();  // nothing loaded: no dialog
    EXPECT_TRUE(dialogs_.requests.empty());
    if (!OpenSampleProject()) {
        GTEST_SKIP() << "sample data missing";
    }
    // Clears whatever loading the project recorded, so the comparison below sees only the print.
    dialogs_.requests.clear();
    // A false answer cancels the setup: only "PrintSetup" is asked and no file is written.
    dialogs_.printSetups.push_back(false);
    dialogs_.printFiles.push_back(Out("cancelado.pdf"));
    F().Imprime1->trigger();
    EXPECT_EQ(dialogs_.requests, std::vector<QString>{"PrintSetup"});
    EXPECT_FALSE(QFile::exists(Out("cancelado.pdf")));
}

// A print that fails says so: no printer to take the job, or a PDF file that cannot be written.
TEST_F(ExportForm, FailedPrintShowsAMessage) {
    // With an installed printer the default job would succeed, so the failure cannot be provoked.
    if (!QPrinterInfo::availablePrinterNames().isEmpty()) {
        GTEST_SKIP() << "a real printer would print";
    }
    if (!OpenSampleProject()) {
        GTEST_SKIP() << "sample data missing";
    }
    // No file name is queued, so the job goes to the default printer; with none installed it
    // fails.
    dialogs_.printSetups.push_back(true);  // the default printer, which is none
    F().SpeedButton8Click();
    EXPECT_EQ(Messages(), QStringList{"Erro na impressao"});

    dialogs_.messages.clear();
    dialogs_.printSetups.push_back(true);
    // "falta" is never created, so the PDF cannot be written. The message names the path in the
    // viewer's Windows form.
    dialogs_.printFiles.push_back(Out("falta/mapa.pdf"));
    F().SpeedButton8Click();
    EXPECT_EQ(Messages(),
              QStringList{"Não foi possível gravar o arquivo C:\\saida\\falta\\mapa.pdf (pasta não "
                          "existe)"});
}

TEST_F(ExportForm, ClipboardTakesWhatTheMapAreaShows) {
    if (!OpenSampleProject()) {
        GTEST_SKIP() << "sample data missing";
    }
    F().SpeedButton20Click();
    // With the map showing, the clipboard image has exactly the map's size.
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), F().Map1->size());

    QImage picture(F().Map1->size(), QImage::Format_RGB32);
    picture.fill(QColor(0, 128, 0));
    // The picture box stands in for the map: Image1 is shown and Map1 hidden, so the copy must
    // take the green picture. SpeedButton19 down and FeatureTipArmed set to 1 let the test check
    // that copying clears both.
    F().Image1->SetPicture(picture);
    F().Image1->show();
    F().Map1->hide();
    F().SpeedButton19->SetDown(true);
    F().Modes.FeatureTipArmed = 1;
    F().CopiaClipboard1->trigger();
    const QImage copied = QGuiApplication::clipboard()->image();
    ASSERT_FALSE(copied.isNull());
    EXPECT_EQ(copied.pixelColor(5, 5), QColor(0, 128, 0));
    EXPECT_FALSE(F().SpeedButton19->Down());
    EXPECT_EQ(F().Modes.FeatureTipArmed, 0);
}

TEST_F(ExportForm, PictureMenusWriteARealTiffAndABitmap) {
    if (!OpenSampleProject()) {
        GTEST_SKIP() << "sample data missing";
    }
    // Answers are consumed in order: the first menu takes the .tif name and the second the .bmp.
    dialogs_.saveFileNames = {"C:\\saida\\tela.tif", "C:\\saida\\tela.bmp"};
    F().Grvatela1->trigger();
    F().Gravatelabmp1->trigger();
    const QByteArray tiff = Head(Out("tela.tif"), 4);
    // A TIFF starts with "II*\0" when little-endian or "MM\0*" when big-endian.
    EXPECT_TRUE(tiff == QByteArray("II*\0", 4) || tiff == QByteArray("MM\0*", 4));
    EXPECT_EQ(QImageReader(Out("tela.tif")).format(), "tiff");
    EXPECT_EQ(QImage(Out("tela.tif")).size(), F().Map1->size());
    EXPECT_EQ(Head(Out("tela.bmp"), 2), QByteArray("BM"));
    EXPECT_EQ(QImage(Out("tela.bmp")).size(), F().Map1->size());

    // With the queue empty the save dialog answers as cancelled, so the folder still holds just
    // the two earlier files.
    dialogs_.saveFileNames.clear();  // cancelled: nothing written
    F().Grvatela1->trigger();
    EXPECT_EQ(QDir(home_.DriveC() + "/saida").entryList(QDir::Files).size(), 2);
}

TEST_F(ExportForm, CoordinateWindowSavesTheTiffWithItsWorldFile) {
    if (!OpenSampleProject()) {
        GTEST_SKIP() << "sample data missing";
    }
    dialogs_.saveFileNames = {"C:\\saida\\mapa.tif"};
    // The coordinate window's button writes the TIFF and a world file beside it with the .tfw
    // extension. The world file's lines must match WorldFileLines for the current extent and map
    // size, with CRLF line ends.
    form14_->SpeedButton2Click();
    const mapcontrol::Rectangle extent = F().Map1->Extent();
    EXPECT_EQ(platform::ReadTextLines("C:\\saida\\mapa.tfw"),
              viewer::WorldFileLines(extent, F().Map1->size()));
    EXPECT_TRUE(Head(Out("mapa.tfw"), 100).contains("\r\n"));

    // GDAL reads mapa.tfw beside the TIFF into the geotransform: geo[0] and geo[3] are the origin,
    // geo[1] the pixel width and geo[5] the pixel height, which is negative for a north-up
    // picture.
    GDALAllRegister();
    GDALDatasetUniquePtr dataset(GDALDataset::Open(Out("mapa.tif").toUtf8().constData()));
    ASSERT_TRUE(dataset);
    double geo[6] = {};
    ASSERT_EQ(dataset->GetGeoTransform(geo), CE_None);
    // The world file names the extent's corner where readers expect the first pixel's centre,
    // so they place the picture half a pixel up and left of the extent.
    EXPECT_NEAR(geo[0] + geo[1] / 2, extent.left, 1e-9);
    EXPECT_NEAR(geo[3] + geo[5] / 2, extent.top, 1e-9);
    // Origin plus half a pixel is the extent's edge. With a pixel width of 0.5, geo[0] is left −
    // 0.25, and adding 0.25 plus 0.5 per column reaches right.
    EXPECT_NEAR(geo[0] + geo[1] / 2 + geo[1] * dataset->GetRasterXSize(), extent.right, 1e-9);
    EXPECT_NEAR(geo[3] + geo[5] / 2 + geo[5] * dataset->GetRasterYSize(), extent.bottom, 1e-9);
}

TEST_F(ExportForm, CoordinateWindowSavesThePictureBoxWhileItStandsInForTheMap) {
    // No project is opened; the blue picture alone stands in for the map, and the window still
    // saves it with a world file.
    QImage picture(F().Map1->size(), QImage::Format_RGB32);
    picture.fill(QColor(0, 0, 200));
    F().Image1->SetPicture(picture);
    F().Image1->show();
    F().Map1->hide();
    dialogs_.saveFileNames = {"C:\\saida\\remoto.tif"};
    form14_->SpeedButton2Click();
    EXPECT_EQ(QImage(Out("remoto.tif")).pixelColor(3, 3), QColor(0, 0, 200));
    EXPECT_TRUE(QFile::exists(Out("remoto.tfw")));
}

class MetafileForm : public ExportForm {
  protected:
    void SetUp() override {
        ExportForm::SetUp();
        // The metafile window is made against the main map and form, and kept so each test can
        // show it and press its export button.
        form10_ = MakeWindow(windows_.Form10, *F().Map1, F());
    }
    std::unique_ptr<TForm10> form10_;
};

// The items are scale denominators with "." between thousands: a map at 1:566161 saved at
// "500.000" is drawn 1.13 times its size.
TEST_F(MetafileForm, ScaleOfTheMapOverTheChosenOne) {
    if (!OpenSampleProject()) {
        GTEST_SKIP() << "sample data missing";
    }
    F().GravaEMF1->trigger();
    EXPECT_TRUE(form10_->isVisible());
    // Edit4 holds the map's scale denominator. 566161.2069 / 500000 = 1.1323224138 is the factor
    // checked below.
    F().Edit4->setText("566161.2069");
    form10_->ComboBox1->setCurrentIndex(2);  // "500.000"
    dialogs_.saveFileNames = {"C:\\saida\\mapa.emf"};
    form10_->SpeedButton1Click();
    EXPECT_TRUE(dialogs_.messages.empty());
    const support::EmfRecords emf = support::ReadEmf(Out("mapa.emf"));
    ASSERT_TRUE(emf.valid);
    EXPECT_EQ(emf.bounds.size(), viewer::MetafileSize(1.1323224138, F().Map1->size()));
    EXPECT_NEAR(double(emf.bounds.width()) / F().Map1->width(), 1.13, 0.01);
    // At least two polygons: the background and the countries.
    EXPECT_GE(emf.polygons.size(), 2u);  // the background and the countries at least
    // A successful export closes the window.
    EXPECT_FALSE(form10_->isVisible());
}

// A typed scale far larger than the map's would ask for a metafile metres wide: it is written at
// the largest size allowed, with a message that says so.
TEST_F(MetafileForm, OversizedScaleCappedWithAMessage) {
    if (!OpenSampleProject()) {
        GTEST_SKIP() << "sample data missing";
    }
    F().Edit4->setText("566161.2069");
    // 566161.2069 / 500 gives a factor of 1132.3224138, far past the cap. The written size is the
    // capped one, whose longer side equals kMaxMetafileSide.
    form10_->ComboBox1->setCurrentText("500");
    dialogs_.saveFileNames = {"C:\\saida\\grande.emf"};
    form10_->SpeedButton1Click();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_TRUE(dialogs_.messages.front().startsWith("A escala escolhida daria um metafile"));
    const support::EmfRecords emf = support::ReadEmf(Out("grande.emf"));
    ASSERT_TRUE(emf.valid);
    const double factor = viewer::CappedMetafileFactor(1132.3224138, F().Map1->size());
    const QSize size = viewer::MetafileSize(factor, F().Map1->size());
    EXPECT_EQ(emf.bounds.size(), size);
    EXPECT_EQ(std::max(size.width(), size.height()), viewer::kMaxMetafileSide);
}

TEST_F(MetafileForm, SmallFactorWrittenAtItsSize) {
    if (!OpenSampleProject()) {
        GTEST_SKIP() << "sample data missing";
    }
    // 1000000 / 500000 = 2, so the metafile is twice the map's size in each direction.
    F().Edit4->setText("1000000");
    form10_->ComboBox1->setCurrentText("500.000");  // 1:500000
    dialogs_.saveFileNames = {"C:\\saida\\dobro.emf"};
    form10_->SpeedButton1Click();
    EXPECT_TRUE(dialogs_.messages.empty());
    const support::EmfRecords emf = support::ReadEmf(Out("dobro.emf"));
    ASSERT_TRUE(emf.valid);
    EXPECT_EQ(emf.bounds.size(), F().Map1->size() * 2);
    const QString kept = support::ArtifactsFolder() + "/map_twice.emf";
    // QFile::copy does not overwrite an existing file, so the kept copy from an earlier run is
    // removed first.
    QFile::remove(kept);
    QFile::copy(Out("dobro.emf"), kept);
}

// At 1:1000 a metafile at 1:500000 would be a single point: it is refused with a message, nothing
// is written and the window stays for another choice.
TEST_F(MetafileForm, TooSmallMetafileRefusedWithAMessage) {
    if (!OpenSampleProject()) {
        GTEST_SKIP() << "sample data missing";
    }
    // This test drives real input: typing, opening the "Arquivo" menu by a click, then its item.
    // Each wait lets the event loop deliver the clicks before the next step. The factor is 1000 /
    // 500000 = 0.002.
    support::TypeText(F().Edit4, "1000");
    support::Click(
        F().MainMenu1,
        F().MainMenu1->actionGeometry(F().ArquivoMenu->menuAction()).center());  // "Arquivo"
    ASSERT_TRUE(QTest::qWaitFor([this] { return F().ArquivoMenu->isVisible(); }, 30000));
    support::Click(F().ArquivoMenu, F().ArquivoMenu->actionGeometry(F().GravaEMF1).center());
    ASSERT_TRUE(QTest::qWaitFor([this] { return form10_->isVisible(); }, 30000));
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form10_.get()));
    support::TypeText(form10_->ComboBox1->lineEdit(), "500.000");
    dialogs_.saveFileNames = {"C:\\saida\\ponto.emf"};
    support::Click(form10_->SpeedButton1);  // "Exporta metafile"

    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_TRUE(
        dialogs_.messages.front().startsWith("A escala escolhida daria um metafile de 1 x 1 "
                                             "pontos, pequeno demais"))
        << dialogs_.messages.front().toStdString();
    EXPECT_TRUE(dialogs_.messages.front().endsWith("(1 : 1000)"));
    EXPECT_FALSE(QFile::exists(Out("ponto.emf")));
    EXPECT_TRUE(form10_->isVisible());
}

TEST_F(MetafileForm, ZeroScaleRefusedAndCancelChangesNothing) {
    form10_->show();
    F().Edit4->setText("566161.2069");
    // Empty text gives no scale: one message, no file, and the window stays open.
    form10_->ComboBox1->setCurrentText("");
    dialogs_.saveFileNames = {"C:\\saida\\zero.emf"};
    form10_->SpeedButton1Click();
    EXPECT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_FALSE(QFile::exists(Out("zero.emf")));
    EXPECT_TRUE(form10_->isVisible());

    dialogs_.messages.clear();
    form10_->ComboBox1->setCurrentIndex(0);
    // The first item is a valid scale, but no file name is queued, so the save dialog cancels; no
    // message appears and the window stays.
    form10_->SpeedButton1Click();  // no answer queued: cancelled
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_TRUE(form10_->isVisible());
}

TEST_F(ExportForm, CoordinateWindowOpensFromTheBarAndItsMenu) {
    if (!OpenSampleProject()) {
        GTEST_SKIP() << "sample data missing";
    }
    // Disabled first, so the test sees opening the window enable the button again.
    form14_->SpeedButton2->setEnabled(false);
    F().barraClick();
    EXPECT_TRUE(form14_->isVisible());
    EXPECT_TRUE(form14_->SpeedButton2->isEnabled());
    // -180 is the left edge of the sample world map's extent.
    EXPECT_EQ(form14_->Edit7->text().trimmed(), "-180");  // the map's extent, shown on opening
    form14_->grab().save(support::ArtifactsFolder() + "/coordinate_window.png");
    form14_->hide();
    F().Zoomcoord1->trigger();
    EXPECT_TRUE(form14_->isVisible());
}

TEST_F(ExportForm, ReturnToLocalMapShowsTheMap) {
    // Both remote modes are set and the picture is shown, as after a remote fetch. Returning must
    // show the map, hide the picture and reset both modes to 0.
    F().RemoteSource.PictureMode = 1;
    F().RemoteSource.WmsMode = 1;
    F().Image1->show();
    F().Map1->hide();
    F().ReturnToLocalMap();
    EXPECT_FALSE(F().Map1->isHidden());
    EXPECT_TRUE(F().Image1->isHidden());
    EXPECT_EQ(F().RemoteSource.PictureMode, 0);
    EXPECT_EQ(F().RemoteSource.WmsMode, 0);
}

}  // namespace
}  // namespace viewer_tests
