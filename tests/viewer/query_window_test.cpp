// The query window on its own, against a stand-in for the main window: building the expression,
// the distinct values, the search and its report, the outputs, the zoom and the closing.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTemporaryDir>

#include "mapcontrol/factories.h"
#include "mapcontrol/map_layer.h"
#include "platform/scripted_dialogs.h"
#include "support/qt_printers.h"
#include "support/test_data.h"
#include "support/test_home.h"
#include "support/user_input.h"
#include "theme_windows_fixture.h"
#include "viewer/dialogs/query_window.h"
#include "viewer/model/query_search.h"
#include "viewer/radio_group.h"
#include "viewer/speed_button.h"

namespace {

// The main window's side of the query, reduced to what the window asks for; it records what
// it was asked.
class FakeMainWindow : public viewer_tests::RecordingHost {
  public:
    // Drives TForm5, the query window, through its list boxes, edit boxes and SpeedButtons, while
    // FakeMainWindow answers each call the window makes to its host and records it. The fixture's
    // Open must run first: it opens the sample, builds the window, prepares it for theme 0 and
    // shows it. SpeedButton7 sends the expression to RunQuerySelection, which runs the real search
    // on the selected layer, keeps the extent lines for a later zoom and returns the report lines
    // to the window. Zooms, closings and saves are checked through the host's recorded fields, the
    // scripted dialogs and the files written under the TestHome drive folder.
    std::vector<std::shared_ptr<mapcontrol::MapLayer>> layers;
    // Set right after the window is built; RunQuerySelection reads ReportRequested through it, so
    // no search may run before that.
    TForm5* window = nullptr;
    QStringList searches;
    // Overwritten by every search and handed back when the window asks for QueryResultExtent;
    // after a search with no match it holds no lines.
    QStringList extentLines;
    std::vector<mapcontrol::Rectangle> zooms;
    int closings = 0;

    // Positions outside the list give nullptr rather than throwing.
    std::shared_ptr<mapcontrol::MapLayer> QueryThemeLayer(int position) const override {
        return position >= 0 && position < static_cast<int>(layers.size())
                   ? layers[static_cast<size_t>(position)]
                   : nullptr;
    }
    std::optional<QStringList> RunQuerySelection(const QString& expression) override {
        searches << expression;
        const auto result =
            viewer::SearchAndDrawSelection(*layers.at(static_cast<size_t>(std::max(selected, 0))),
                                           expression, window->ReportRequested(), {});
        extentLines = viewer::ResultExtentLines(result.extent);
        return result.reportLines;
    }
    QStringList QueryResultExtent() const override { return extentLines; }
    void ZoomToQueryResult(const mapcontrol::Rectangle& extent) override {
        zooms.push_back(extent);
    }
    // Counts calls so that both the back button and a plain close can be checked.
    void EndQueryTool() override { ++closings; }
};

std::shared_ptr<mapcontrol::MapLayer> OpenSample(const QString& path) {
    auto layer = mapcontrol::CreateMapLayer();
    layer->SetFile(path);
    EXPECT_TRUE(layer->Open());
    return layer;
}

// Requires exactly one row with this exact text. Selecting it does not run the window's handler,
// so ClickField and ClickValue call ListBox1Click or ListBox2Click themselves.
void ClickRow(QListWidget* list, const QString& text) {
    const auto items = list->findItems(text, Qt::MatchExactly);
    ASSERT_EQ(items.size(), 1) << text.toStdString();
    list->setCurrentItem(items.front());
}

class QueryWindow : public ::testing::Test {
  protected:
    void Open(const QString& sample) {
        const QString path = support::ExistingSample(sample);
        if (path.isEmpty()) {
            GTEST_SKIP() << "sample data missing: " << sample.toStdString();
        }
        host_.layers = {OpenSample(path)};
        // The host's selected layer must be set before the window is built and searches.
        host_.selected = 0;
        form_ = std::make_unique<TForm5>(host_, host_, host_, host_);
        host_.window = form_.get();
        // Fills the field list from the layer at theme position 0.
        form_->PrepareForTheme(0, *host_.layers.front());
        form_->show();
    }
    void ClickField(const QString& name) {
        ClickRow(form_->ListBox1, name);
        form_->ListBox1Click();
    }
    void ClickValue(const QString& value) {
        ClickRow(form_->ListBox2, value);
        form_->ListBox2Click();
    }
    void Press(SpeedButton* button) { support::Click(button); }
    QString Expression() const { return form_->Edit1->text(); }
    // A dialog answer such as "C:\\dados\\relatorio.txt" is read back from DriveC() +
    // "/dados/relatorio.txt".
    QByteArray Saved(const QString& name) const {
        return home_.ReadFile(home_.DriveC() + "/" + name);
    }

    // home_ and dialogs_ are declared before form_, so they are built before the window and
    // destroyed after it.
    support::TestHome home_;
    platform::ScopedScriptedDialogs dialogs_;
    FakeMainWindow host_;
    std::unique_ptr<TForm5> form_;
};

TEST_F(QueryWindow, FieldsOfTheThemeAreListedInTableOrder) {
    Open("nc.shp");
    ASSERT_EQ(form_->ListBox1->count(), 14);
    EXPECT_EQ(form_->ListBox1->item(0)->text(), "AREA");
    EXPECT_EQ(form_->ListBox1->item(4)->text(), "NAME");
    // Edit2 holds "0" but stays hidden, and zoom (SpeedButton19) stays off until a search has run.
    EXPECT_EQ(form_->Edit2->text(), "0");
    EXPECT_FALSE(form_->Edit2->isVisible());
    EXPECT_FALSE(form_->SpeedButton19->isEnabled());
    EXPECT_EQ(form_->windowTitle(), "Realizando pesquisas");
}

TEST_F(QueryWindow, ExpressionFromFieldOperatorAndValueClicks) {
    Open("nc.shp");
    ClickField("BIR74");
    // The field click sets QueryFieldNumeric, 1 for BIR74 and 0 for NAME, which later decides how
    // list values are quoted.
    EXPECT_EQ(form_->QueryFieldNumeric, 1);
    Press(form_->SpeedButton8);
    form_->Edit1->setText(form_->Edit1->text() + "10000");
    Press(form_->SpeedButton2);
    ClickField("NAME");
    EXPECT_EQ(form_->QueryFieldNumeric, 0);
    Press(form_->SpeedButton4);
    Press(form_->SpeedButton12);
    form_->Edit1->setText(form_->Edit1->text() + "W");
    Press(form_->SpeedButton20);
    Press(form_->SpeedButton12);
    // Traced: "BIR74" + " > " + "10000" + " and " + "NAME" + " like " + "'" + "W" + "%" + "'".
    EXPECT_EQ(Expression(), "BIR74 > 10000 and NAME like 'W%'");

    // SpeedButton21 empties the expression.
    Press(form_->SpeedButton21);
    EXPECT_EQ(Expression(), "");
    for (SpeedButton* b :
         {form_->SpeedButton5, form_->SpeedButton1, form_->SpeedButton9, form_->SpeedButton10,
          form_->SpeedButton11, form_->SpeedButton3, form_->SpeedButton6}) {
        Press(b);
    }
    // Padded operators side by side double their blanks: " = " then " < " gives " =  < ".
    EXPECT_EQ(Expression(), "( =  <  >=  <=  or )");
}

TEST_F(QueryWindow, ValuesOfTextFieldsAreQuotedWithApostrophesDoubled) {
    Open("olinda1.shp");
    ClickField("NM_BAIR");
    Press(form_->SpeedButton1);
    Press(form_->SpeedButton13);
    // 32 distinct districts, the empty text at index 0, so "Águas Compridas" sits at 1.
    ASSERT_EQ(form_->ListBox2->count(), 32);
    EXPECT_EQ(form_->ListBox2->item(1)->text(), "Águas Compridas");
    EXPECT_EQ(form_->ListBox3->count(), 0);  // the scratch list is left empty
    ClickValue("Caixa D'Água");
    // The value click appends the quoted value with its apostrophe doubled, since the field is not
    // numeric.
    EXPECT_EQ(Expression(), "NM_BAIR = 'Caixa D''Água'");

    Press(form_->SpeedButton7);
    EXPECT_EQ(host_.searches, QStringList({"NM_BAIR = 'Caixa D''Água'"}));
    // "Caixa D'Água" has matches, so the host now keeps four extent lines.
    EXPECT_EQ(host_.extentLines.size(), 4);
}

TEST_F(QueryWindow, ValuesOfNumericFieldsGoInBare) {
    Open("olinda1.shp");
    ClickField("V014");
    Press(form_->SpeedButton13);
    ASSERT_GT(form_->ListBox2->count(), 0);
    const QString first = form_->ListBox2->item(0)->text();
    ClickValue(first);
    // A numeric value goes in bare and, with no operator pressed, directly after the field name
    // without a blank.
    EXPECT_EQ(Expression(), "V014" + first);
}

TEST_F(QueryWindow, DistinctValuesNeedAChosenField) {
    Open("nc.shp");
    form_->ListBox2->addItem("anterior");
    Press(form_->SpeedButton13);
    // With no field chosen, the values button leaves the old contents of the list as they are.
    EXPECT_EQ(form_->ListBox2->count(), 1);  // nothing chosen: the list stays as it was
}

TEST_F(QueryWindow, SearchWithReportFillsTheReportBox) {
    Open("nc.shp");
    form_->Memo1->setPlainText("antigo");
    // Setting the index alone is not enough; RadioGroup1Click must run for the window to switch on
    // print, save report and save table.
    form_->RadioGroup1->SetItemIndex(1);
    form_->RadioGroup1Click();
    EXPECT_TRUE(form_->SpeedButton15->isEnabled());
    EXPECT_TRUE(form_->SpeedButton17->isEnabled());
    EXPECT_TRUE(form_->SpeedButton14->isEnabled());
    form_->Edit1->setText("NAME = 'Wake' or NAME = 'Durham'");
    Press(form_->SpeedButton7);
    const QStringList report = form_->ReportLines();
    // The old memo text is replaced by the 30 report lines, and zoom becomes available.
    ASSERT_EQ(report.size(), 30);
    EXPECT_EQ(report[4], "NAME : Durham");
    EXPECT_EQ(report[29], QString(85, u'-'));
    EXPECT_TRUE(form_->SpeedButton19->isEnabled());
}

TEST_F(QueryWindow, SearchWithoutReportLeavesTheBoxEmpty) {
    Open("nc.shp");
    form_->Edit1->setText("NAME = 'Wake'");
    Press(form_->SpeedButton7);
    EXPECT_TRUE(form_->ReportLines().isEmpty());
    EXPECT_EQ(host_.searches.size(), 1);
}

TEST_F(QueryWindow, ReportOffAsksForANewSearch) {
    Open("nc.shp");
    form_->RadioGroup1->SetItemIndex(1);
    form_->RadioGroup1Click();
    form_->RadioGroup1->SetItemIndex(0);
    form_->RadioGroup1Click();
    // Turning the report off asks for a new search and disables the three report outputs again.
    EXPECT_EQ(dialogs_.messages, std::vector<QString>({"Realize a pesquisa novamente"}));
    EXPECT_FALSE(form_->SpeedButton15->isEnabled());
    EXPECT_FALSE(form_->SpeedButton17->isEnabled());
    EXPECT_FALSE(form_->SpeedButton14->isEnabled());
}

TEST_F(QueryWindow, ReportTableAndValueListAreSavedByteForByte) {
    Open("nc.shp");
    QDir().mkpath(home_.DriveC() + "/dados");
    form_->RadioGroup1->SetItemIndex(1);
    form_->RadioGroup1Click();
    form_->Edit1->setText("NAME = 'Ashe' or NAME = 'Alleghany'");
    Press(form_->SpeedButton7);
    const QByteArray dashes(85, '-');

    // Answers are taken in order, the first by the report save (SpeedButton17) and the second by
    // the table save (SpeedButton14).
    dialogs_.saveFileNames = {"C:\\dados\\relatorio.txt", "C:\\dados\\tabela.txt"};
    Press(form_->SpeedButton17);
    Press(form_->SpeedButton14);
    const QByteArray report = Saved("dados/relatorio.txt");
    EXPECT_TRUE(report.startsWith("AREA : 0.114000000000000\r\nPERIMETER : 1.442000000000000\r\n"));
    EXPECT_TRUE(report.endsWith("NWBIR79 : 12.000000000000000\r\n" + dashes + "\r\n"));
    // Every line ends in CRLF: 2 records of 15 lines give 30.
    EXPECT_EQ(report.count("\r\n"), 30);
    EXPECT_EQ(
        Saved("dados/tabela.txt"),
        "AREA ;PERIMETER ;CNTY_ ;CNTY_ID ;NAME ;FIPS ;FIPSNO ;CRESS_ID ;BIR74 ;SID74 ;"
        "NWBIR74 ;BIR79 ;SID79 ;NWBIR79 \r\n"
        " 0.114000000000000; 1.442000000000000; 1825.000000000000000; 1825.000000000000000;"
        " Ashe; 37009; 37009.000000000000000; 5; 1091.000000000000000; 1.000000000000000;"
        " 10.000000000000000; 1364.000000000000000; 0.000000000000000; 19.000000000000000\r\n"
        " 0.061000000000000; 1.231000000000000; 1827.000000000000000; 1827.000000000000000;"
        " Alleghany; 37005; 37005.000000000000000; 3; 487.000000000000000; 0.000000000000000;"
        " 10.000000000000000; 542.000000000000000; 3.000000000000000; 12.000000000000000\r\n");

    ClickField("NAME");
    Press(form_->SpeedButton13);
    dialogs_.saveFileNames = {"C:\\dados\\lista.txt"};
    Press(form_->SpeedButton16);
    const QByteArray list = Saved("dados/lista.txt");
    // The value list of NAME gives 100 lines, each ended by CRLF.
    EXPECT_EQ(list.count("\r\n"), 100);
    EXPECT_TRUE(list.startsWith("Alamance\r\nAlexander\r\nAlleghany\r\n"));
    // One save dialog for all three: "*.txt" in its name box at first, then the last file.
    const std::vector<QString> proposed = {"*.txt", "C:\\dados\\relatorio.txt",
                                           "C:\\dados\\tabela.txt"};
    EXPECT_EQ(dialogs_.initialPaths, proposed);
}

TEST_F(QueryWindow, AccentedValueListIsWrittenInWindows1252) {
    Open("olinda1.shp");
    QDir().mkpath(home_.DriveC() + "/dados");
    ClickField("NM_BAIR");
    Press(form_->SpeedButton13);
    dialogs_.saveFileNames = {"C:\\dados\\bairros.txt"};
    Press(form_->SpeedButton16);
    // The empty district comes first as a bare CRLF, and "Á" is written as the single Windows-1252
    // byte 0xC1.
    EXPECT_TRUE(Saved("dados/bairros.txt").startsWith("\r\n\xc1guas Compridas\r\nAguazinha\r\n"));
}

TEST_F(QueryWindow, CancelledSaveWritesNothing) {
    Open("nc.shp");
    form_->RadioGroup1->SetItemIndex(1);
    form_->Edit1->setText("NAME = 'Wake'");
    // The handlers are called directly rather than through Press; with no file names queued, each
    // of the three save dialogs comes back without a file.
    form_->SpeedButton7Click();
    Press(form_->SpeedButton16);
    form_->SpeedButton17Click();
    form_->SpeedButton14Click();
    EXPECT_EQ(dialogs_.requests.size(), 3u);
    EXPECT_TRUE(QDir(home_.DriveC()).entryList(QDir::Files).isEmpty());
}

TEST_F(QueryWindow, ReportIsPrintedToAPdfPrinter) {
    Open("nc.shp");
    QTemporaryDir dir;
    form_->RadioGroup1->SetItemIndex(1);
    form_->Edit1->setText("NAME = 'Wake'");
    Press(form_->SpeedButton7);
    // The report is printed to PrinterFile as a PDF file, whose content begins with "%PDF".
    form_->PrinterFile = dir.filePath("pesquisa.pdf");
    form_->SpeedButton15Click();
    QFile pdf(form_->PrinterFile);
    ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
    EXPECT_TRUE(pdf.readAll().startsWith("%PDF"));
    EXPECT_TRUE(dialogs_.messages.empty());

    // A folder that does not exist makes printing fail with the "Erro na impressao" message.
    form_->PrinterFile = home_.Path() + "/sem/pasta/pesquisa.pdf";
    form_->SpeedButton15Click();
    EXPECT_EQ(dialogs_.messages, std::vector<QString>({"Erro na impressao"}));
}

TEST_F(QueryWindow, ZoomGoesToTheResultExtent) {
    Open("naturalearth_cities.shp");
    form_->Edit1->setText("name = 'Brasília'");
    Press(form_->SpeedButton7);
    ASSERT_TRUE(form_->SpeedButton19->isEnabled());
    Press(form_->SpeedButton19);
    ASSERT_EQ(host_.zooms.size(), 1u);
    EXPECT_NEAR(host_.zooms[0].Width(), 0.4, 1e-9);
    EXPECT_NEAR(host_.zooms[0].Height(), 0.4, 1e-9);
    // The zoom uses the widened 0.4 box of the single point and then switches itself off.
    EXPECT_FALSE(form_->SpeedButton19->isEnabled());
}

TEST_F(QueryWindow, ZoomWithoutAResultDoesNothing) {
    Open("nc.shp");
    form_->Edit1->setText("NAME = 'Atlantis'");
    Press(form_->SpeedButton7);
    // With no match, there are no extent lines, so no rectangle and no zoom, and the button stays
    // on.
    Press(form_->SpeedButton19);
    EXPECT_TRUE(host_.zooms.empty());
    EXPECT_TRUE(form_->SpeedButton19->isEnabled());
}

TEST_F(QueryWindow, VoltaAndClosingEmptyTheWindowAndRaiseTheTool) {
    Open("nc.shp");
    ClickField("NAME");
    form_->Memo1->setPlainText("x");
    // SpeedButton18 hides the window, calls EndQueryTool on the host and empties the field list,
    // expression, Edit2 and report.
    Press(form_->SpeedButton18);
    EXPECT_FALSE(form_->isVisible());
    EXPECT_EQ(host_.closings, 1);
    EXPECT_EQ(form_->ListBox1->count(), 0);
    EXPECT_EQ(Expression(), "");
    EXPECT_EQ(form_->Edit2->text(), "");
    EXPECT_TRUE(form_->ReportLines().isEmpty());

    form_->PrepareForTheme(0, *host_.layers.front());
    form_->show();
    // Closing the window by close() ends the tool too and empties the window again.
    form_->close();
    EXPECT_EQ(host_.closings, 2);
    EXPECT_EQ(form_->ListBox1->count(), 0);
}

TEST_F(QueryWindow, Screenshot) {
    Open("olinda1.shp");
    form_->resize(640, 560);
    ClickField("NM_BAIR");
    Press(form_->SpeedButton1);
    Press(form_->SpeedButton13);
    ClickValue("Caixa D'Água");
    form_->RadioGroup1->SetItemIndex(1);
    form_->RadioGroup1Click();
    Press(form_->SpeedButton7);
    // Saves a picture of the filled window into the artifacts folder.
    EXPECT_TRUE(form_->grab().save(support::ArtifactsFolder() + "/query_window.png"));
}

}  // namespace
