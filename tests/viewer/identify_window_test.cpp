// The identify window's own commands: saving and printing the shown lines, "Voltar", "Area"
// and the area window, and the raster cell identify shown in it.

#include <gdal_priv.h>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "identify_windows.h"
#include "support/user_input.h"

namespace {

using identify_tests::WriteShapefile;

// Fixture for the identify window's own buttons, with a way to put known lines into its attribute
// list.
class IdentifyWindow : public identify_tests::IdentifyWindows {
  protected:
    // Clears the list before adding, so whatever the window already held does not end up in the
    // saved or printed text.
    void ShowLines(const QStringList& lines) {
        form2_->ListBox2->clear();
        form2_->ListBox2->addItems(lines);
    }
};

TEST_F(IdentifyWindow, SaveWritesTheShownLinesWithCrLf) {
    ShowLines({"SIGLA_UNID : Kb", "NOME : Formação Ápice"});
    // The scripted dialog answers the save dialog with this Windows path, which the test home maps
    // to DriveC()/dados/consulta.
    dialogs_.saveFileNames.push_back("C:\\dados\\consulta");
    // The folder is made beforehand, so the test checks only the bytes written and not whether
    // saving creates folders.
    QDir().mkpath(home_.DriveC() + "/dados");
    form2_->Gravaarquivo1Click();
    // Windows-1252, CR LF, and no extension added.
    EXPECT_EQ(home_.ReadFile(home_.DriveC() + "/dados/consulta"),
              QByteArray("SIGLA_UNID : Kb\r\nNOME : Forma\xe7\xe3o \xc1pice\r\n"));
}

// No save name is queued, so the one save dialog asked for returns nothing, and the window must
// treat that as a cancel and write no file.
TEST_F(IdentifyWindow, CancelledSaveWritesNothing) {
    ShowLines({"a"});
    form2_->Gravaarquivo1Click();
    EXPECT_EQ(dialogs_.requests.size(), 1u);
    EXPECT_TRUE(QDir(home_.DriveC()).entryList(QDir::Files).isEmpty());
}

TEST_F(IdentifyWindow, PrintGoesToThePdfPrinter) {
    QTemporaryDir dir;
    ShowLines({"SIGLA_UNID : Kb", "AREA : 3"});
    // Pointing PrinterFile at a path sends the print to a PDF file there, so the output can be
    // checked by its "%PDF" header.
    form2_->PrinterFile = dir.filePath("consulta.pdf");
    form2_->Imprime1Click();
    QFile pdf(form2_->PrinterFile);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(IdentifyWindow, PrinterThatCannotStartSaysSo) {
    ShowLines({"a"});
    // The folder in this path does not exist, so the printer cannot start and the window must
    // report "Erro na impressao".
    form2_->PrinterFile = home_.Path() + "/sem/pasta/consulta.pdf";
    form2_->Imprime1Click();
    EXPECT_EQ(dialogs_.messages, std::vector<QString>({"Erro na impressao"}));
}

TEST_F(IdentifyWindow, VoltarWithTrackingRestartsItsTimer) {
    form2_->show();
    form12_->show();
    // CollectorTimerOn set to 1 means tracking is on, so Voltar also hides the media window,
    // raises the identify button and asks the remote source to resume its timer, which the fake
    // records by name.
    F().RemoteSource.CollectorTimerOn = 1;
    F().SpeedButton6->SetDown(true);
    form2_->SpeedButton1Click();

    EXPECT_FALSE(form2_->isVisible());
    EXPECT_FALSE(form12_->isVisible());
    EXPECT_FALSE(F().SpeedButton6->Down());
    EXPECT_EQ(remote_->calls, QStringList({"ResumeCollectorTimer"}));
}

// With tracking off, Voltar hides the identify window and leaves the identify button down.
TEST_F(IdentifyWindow, VoltarWithoutTrackingOnlyCloses) {
    form2_->show();
    F().SpeedButton6->SetDown(true);
    form2_->SpeedButton1Click();
    EXPECT_FALSE(form2_->isVisible());
    EXPECT_TRUE(F().SpeedButton6->Down());
}

TEST_F(IdentifyWindow, AreaShowsUntilTheAreaWindowCloses) {
    // A 4 by 2.5 rectangle, so its area is 10; the press at (1, 1) falls inside it and fills the
    // area box as "   10.0000".
    WriteShapefile(home_.DriveC() + "/dados/geo.shp", wkbPolygon, {"NOME"},
                   {{"POLYGON((0 0,4 0,4 2.5,0 2.5,0 0))", {"x"}}});
    AddTheme("C:\\dados\\geo.shp");
    IdentifyAt(1, 1);
    EXPECT_EQ(form15_->Edit1->text(), "   10.0000");
    // SpeedButton4 shows the area window only while Identify.AreaAvailable is set, and closing
    // that window clears the flag, so the second press shows nothing.
    form2_->SpeedButton4Click();
    EXPECT_TRUE(form15_->isVisible());

    form15_->close();
    EXPECT_EQ(F().Identify.AreaAvailable, 0);
    form2_->SpeedButton4Click();
    EXPECT_FALSE(form15_->isVisible());
}

// A 10 x 10 TIF of one unit per cell with its lower-left corner at the origin, and the
// converter's files beside it.
class RasterIdentify : public identify_tests::IdentifyWindows {
  protected:
    // The geotransform puts the top-left corner at (0, 10) with cells 1 wide and -1 high, so row r
    // spans y from 10-r-1 to 10-r and column c spans x from c to c+1; the file is written when ds
    // goes out of scope.
    void WriteImage(const QString& nativePath) {
        GDALAllRegister();
        QDir().mkpath(QFileInfo(nativePath).path());
        GDALDriver* driver = GetGDALDriverManager()->GetDriverByName("GTiff");
        GDALDatasetUniquePtr ds(
            driver->Create(nativePath.toUtf8().constData(), 10, 10, 1, GDT_Byte, nullptr));
        ASSERT_TRUE(ds);
        double transform[6] = {0, 1, 0, 10, 0, -1};
        ds->SetGeoTransform(transform);
    }

    // A null QByteArray leaves that file unwritten, which the missing-file cases rely on; an empty
    // but non-null one would still create it.
    void AddRasterTheme(const QByteArray& description, const QByteArray& cells) {
        WriteImage(home_.DriveC() + "/dados/mapa.tif");
        if (!description.isNull()) {
            home_.CreateFile("dados/mapa.conf", description);
        }
        if (!cells.isNull()) {
            home_.CreateFile("dados/mapa.txt", cells);
        }
        AddTheme("C:\\dados\\mapa.tif");
    }
};

TEST_F(RasterIdentify, ShowsRowColumnAndTheLastMatchingValue) {
    // The press at (4.5, 6.5) is column 4 and row floor(10-6.5)=3; three cell lines match "3,4",
    // and the last of them wins over the 99 between them, with everything after the second comma
    // kept, so the result is "12,5".
    AddRasterTheme("10\r\n10\r\n0\r\n0\r\n1\r\n", "3,3,1\r\n3,4,12,5\r\n3,4,99\r\n3,4,12,5\r\n");
    form2_->SpeedButton3->show();  // left over from a shapefile identify
    IdentifyAt(4.5, 6.5);

    EXPECT_TRUE(form2_->isVisible());
    EXPECT_EQ(Texts(form2_->ListBox3), QStringList({"Linha=3", "Coluna=4"}));
    EXPECT_EQ(Texts(form2_->ListBox2), QStringList({"Atributo= 12,5"}));
    EXPECT_TRUE(form2_->SpeedButton3->isHidden());

    // The entries are no records: a click changes nothing.
    form2_->ListBox3->setCurrentRow(0);
    form2_->ListBox3Click();
    EXPECT_EQ(Texts(form2_->ListBox2), QStringList({"Atributo= 12,5"}));
}

TEST_F(RasterIdentify, BottomLeftCellIsTheLastRow) {
    // (0.3, 0.3) lies in row floor(10-0.3)=9 and column 0, so "9,0,fundo" matches and "0,0,topo"
    // does not.
    AddRasterTheme("10\r\n10\r\n0\r\n0\r\n1\r\n", "9,0,fundo\r\n0,0,topo\r\n");
    IdentifyAt(0.3, 0.3);
    EXPECT_EQ(Texts(form2_->ListBox3), QStringList({"Linha=9", "Coluna=0"}));
    EXPECT_EQ(Texts(form2_->ListBox2), QStringList({"Atributo= fundo"}));
}

// One case that leaves the press silent: its test name, followed by the description file and cell
// file contents.
struct SilentCase {
    const char* name;
    QByteArray description;
    QByteArray cells;
};

class RasterIdentifySilent : public RasterIdentify,
                             public testing::WithParamInterface<SilentCase> {};

TEST_P(RasterIdentifySilent, ShowsNothing) {
    AddRasterTheme(GetParam().description, GetParam().cells);
    form2_->show();
    // (0.3, 9.7) is row 0, column 0, which "0,0,topo" would match; each case breaks the
    // description or has no matching line, so the press hides the window shown before it and shows
    // no message.
    IdentifyAt(0.3, 9.7);
    EXPECT_FALSE(form2_->isVisible());
    EXPECT_TRUE(dialogs_.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RasterIdentifySilent,
    testing::Values(SilentCase{"ShortDescription", "10\r\n10\r\n0\r\n0\r\n", "0,0,topo\r\n"},
                    SilentCase{"ZeroCellSize", "10\r\n10\r\n0\r\n0\r\n0\r\n", "0,0,topo\r\n"},
                    SilentCase{"NoMatchingLine", "10\r\n10\r\n0\r\n0\r\n1\r\n", "9,9,x\r\n"},
                    // Numbers no integer can hold tell no cell.
                    SilentCase{"HugeRowCount", "1e300\r\n10\r\n0\r\n0\r\n1\r\n", "0,0,topo\r\n"},
                    SilentCase{"InfiniteCorner", "10\r\n10\r\n1e400\r\n0\r\n1\r\n", "0,0,topo\r\n"},
                    SilentCase{"TinyCellSize", "10\r\n10\r\n0\r\n0\r\n1e-300\r\n", "0,0,topo\r\n"}),
    [](const testing::TestParamInfo<SilentCase>& info) { return std::string(info.param.name); });

// missing holds the part of the expected message that names the absent file or files.
struct MissingCase {
    const char* name;
    QByteArray description;
    QByteArray cells;
    const char* missing;
};

class RasterIdentifyMissingFiles : public RasterIdentify,
                                   public testing::WithParamInterface<MissingCase> {};

// A press on a picture whose converter files are not there yet names the missing files, where a
// silent press would look like a tool that does not work.
TEST_P(RasterIdentifyMissingFiles, NamesTheMissingFiles) {
    // Unlike the other tests, this one presses the tool and the map with real clicks on an exposed
    // main window, and the messages are cleared after showing so that only the press's message is
    // counted.
    AddRasterTheme(GetParam().description, GetParam().cells);
    F().resize(1000, 700);
    F().show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&F()));
    dialogs_.messages.clear();
    support::Click(F().SpeedButton6);
    ASSERT_TRUE(F().SpeedButton6->Down());
    const auto [px, py] = PixelOf(0.3, 9.7);
    support::Click(F().Map1, QPoint(px, py));
    const QString expected =
        QString::fromUtf8("Não há valores de células para a imagem C:\\dados\\mapa.tif: ") +
        QString::fromUtf8(GetParam().missing) +
        QString::fromUtf8(", que o conversor de tabelas (converte) grava ao lado da imagem.");
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{expected});
    EXPECT_FALSE(form2_->isVisible());
}

// One absent file is named with "falta o arquivo"; both absent files are named with "faltam os
// arquivos ... e ...".
INSTANTIATE_TEST_SUITE_P(
    Cases, RasterIdentifyMissingFiles,
    testing::Values(MissingCase{"NoDescription", QByteArray(), "0,0,topo\r\n",
                                "falta o arquivo C:\\dados\\mapa.conf"},
                    MissingCase{"NoCellFile", "10\r\n10\r\n0\r\n0\r\n1\r\n", QByteArray(),
                                "falta o arquivo C:\\dados\\mapa.txt"},
                    MissingCase{"Neither", QByteArray(), QByteArray(),
                                "faltam os arquivos C:\\dados\\mapa.conf e C:\\dados\\mapa.txt"}),
    [](const testing::TestParamInfo<MissingCase>& info) { return std::string(info.param.name); });

}  // namespace
