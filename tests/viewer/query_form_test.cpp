// Attribute queries through the main window and the query window together, on the sample data:
// opening and its refusals, the search drawn in yellow after the layers, the result extent kept
// in ListBox3, the zoom to it, the not-found message after the drawing, taking the selection
// away, and the help and about windows opened from the side buttons.

#include <gtest/gtest.h>

#include <QAction>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

#include "make_window.h"
#include "mapcontrol/factories.h"
#include "mapcontrol/label_placer.h"
#include "mapcontrol/layers.h"
#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/value_map_renderer.h"
#include "platform/numbers.h"
#include "support/qt_printers.h"
#include "support/test_data.h"
#include "support/user_input.h"
#include "user_input.h"
#include "viewer/dialogs/about_window.h"
#include "viewer/dialogs/help_window.h"
#include "viewer/dialogs/label_window.h"
#include "viewer/dialogs/query_window.h"
#include "viewer/model/query_report.h"
#include "viewer/radio_group.h"
#include "viewer/simplefrm/viewer_windows.h"
#include "viewer/speed_button.h"
#include "viewer_fixture.h"

namespace viewer_tests {
namespace {

// The colour query matches are drawn in. Tests compare pixels against it exactly.
const QColor kYellow(255, 255, 0);
// Expected both when nothing matches and when the expression is malformed.
const QString kNotFound = "Pesquisa não encontrada, confira a sintaxe da query";

class QueryForm : public ViewerFixture {
  protected:
    void SetUp() override {
        // Skips every test here when any sample set it uses is missing. GTEST_SKIP in SetUp keeps
        // the test body from running.
        for (const char* sample : {"nc.shp", "naturalearth_cities.shp", "geomatrix.tif"}) {
            if (support::ExistingSample(sample).isEmpty()) {
                GTEST_SKIP() << "sample data missing: " << sample;
            }
        }
        TForm1& form = MakeForm();
        // The query window is made with the main form in each of its four roles.
        form5_ = MakeWindow(windows_.Form5, form, form, form, form);
        form.resize(1000, 700);
        form.show();
        // Clears messages left by building the windows, so each test sees only its own.
        dialogs_.messages.clear();
    }
    // Destroys the query window while the main form it was made with still exists.
    void TearDown() override { form5_.reset(); }

    TForm1& F() { return Form(); }

    // Copies a sample data set into C:\dados and adds it as a theme, as the user does.
    void AddSample(const QString& base, const QString& extension = "shp") {
        support::CopySample(base, home_.DriveC() + "/dados", base);
        const QString path = "C:\\dados\\" + base + "." + extension;
        // The scripted open dialog returns this path to the add-theme button.
        dialogs_.openFileNames.push_back(path);
        F().SpeedButton3Click();
        // The theme list's item text holds the path after its first comma, and the new theme is
        // expected at row 0.
        ASSERT_EQ(F().CheckListBox1->item(0)->text().section(',', 1), path);
    }
    // The query tool pressed on the selected theme.
    void OpenQuery() {
        // The button is put down before its handler runs, as a click would leave it. A refusal
        // raises it again, and a raised button changes what a failed search does.
        F().SpeedButton10->SetDown(true);
        F().SpeedButton10Click();
    }
    void Search(const QString& expression, bool report = false) {
        // Item 1 is the search with report, item 0 the plain search.
        form5_->RadioGroup1->SetItemIndex(report ? 1 : 0);
        form5_->Edit1->setText(expression);
        form5_->SpeedButton7Click();
    }
    QColor PixelAt(double x, double y) {
        const QImage image = F().Map1->LastImage();
        const mapcontrol::Rectangle e = F().Map1->Extent();
        // Maps world to pixel by the share of the extent. With an extent from -84 to -74 and an
        // image 1000 wide, x = -78.65 gives 5.35 / 10 × 1000 = 535.
        const int px = static_cast<int>((x - e.left) / e.Width() * image.width());
        // Image rows grow downward, so y is measured from the top edge of the extent.
        const int py = static_cast<int>((e.top - y) / e.Height() * image.height());
        return QColor(image.pixel(px, py)).toRgb();
    }
    // The four extent lines kept after a query; these are empty when no selection is held.
    QStringList ExtentLines() const { return form_->QueryResultExtent(); }

    std::unique_ptr<TForm5> form5_;
};

// Raleigh lies in Wake county, Charlotte in Mecklenburg.
constexpr double kRaleighX = -78.65, kRaleighY = 35.79;
// Points inside two counties, one matched and one not matched by "NAME = 'Wake'".
constexpr double kCharlotteX = -80.84, kCharlotteY = 35.23;

TEST_F(QueryForm, ToolOpensTheWindowWithTheFieldsOfTheSelectedTheme) {
    AddSample("nc");
    F().SelectTheme(0);
    F().Desativaseleo1->trigger();  // "Pesquisa  por query" presses the tool
    EXPECT_TRUE(F().SpeedButton10->Down());
    ASSERT_TRUE(form5_->isVisible());
    // ListBox1 lists the 14 fields of nc. The zoom-to-results button stays disabled until a search
    // finds something.
    EXPECT_EQ(form5_->ListBox1->count(), 14);
    EXPECT_EQ(form5_->Edit2->text(), "0");
    // Edit9 echoes the selected theme's list text.
    EXPECT_EQ(F().Edit9->text(), F().CheckListBox1->item(0)->text());
    EXPECT_FALSE(form5_->SpeedButton19->isEnabled());
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(QueryForm, RefusalsLeaveTheWindowClosedAndTheToolUp) {
    AddSample("geomatrix", "tif");
    // The first call is made with no theme selected, the second with the raster selected, and the
    // third with the collector timer on. Each adds one message, in that order.
    F().CheckListBox1->clearSelection();
    OpenQuery();
    F().SelectTheme(0);
    OpenQuery();
    F().RemoteSource.CollectorTimerOn = 1;
    OpenQuery();
    EXPECT_EQ(dialogs_.messages,
              std::vector<QString>(
                  {"Selecione um tema", "O tema selecionado não é arquivo shape",
                   "Esta função não é válida quando a conexão timer coletores estiver ativa"}));
    EXPECT_FALSE(form5_->isVisible());
    EXPECT_FALSE(F().SpeedButton10->Down());
}

TEST_F(QueryForm, WithABuiltInSourceChosenTheWindowDoesNotOpen) {
    AddSample("nc");
    F().SelectTheme(0);
    for (int source : {1, 0}) {
        // Neither source choice opens the window, and no message is given for it.
        Remote().sourceChoice = source;
        OpenQuery();
        EXPECT_FALSE(form5_->isVisible()) << source;
    }
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(QueryForm, MatchesAreDrawnInYellowAndTheirExtentIsKept) {
    AddSample("nc");
    F().SelectTheme(0);
    OpenQuery();
    Search("NAME = 'Wake'", true);
    EXPECT_EQ(PixelAt(kRaleighX, kRaleighY), kYellow);
    EXPECT_NE(PixelAt(kCharlotteX, kCharlotteY), kYellow);
    EXPECT_EQ(F().Edit8->text(), "NAME = 'Wake'");
    EXPECT_EQ(F().Navigation.QuerySelectionActive, 1);
    EXPECT_TRUE(form5_->ReportLines().contains("NAME : Wake"));
    EXPECT_TRUE(form5_->SpeedButton19->isEnabled());

    const auto layer = F().QueryThemeLayer(0);
    const mapcontrol::Rectangle wake =
        layer->ShapeOf(layer->SearchExpression("NAME = 'Wake'").FeatureIndices().front()).extent();
    // Kept as left, right, bottom, top, each in scientific text.
    EXPECT_EQ(
        ExtentLines(),
        QStringList({platform::ScientificText(wake.left), platform::ScientificText(wake.right),
                     platform::ScientificText(wake.bottom), platform::ScientificText(wake.top)}));
    EXPECT_DOUBLE_EQ(F().Navigation.QueryExtentXMin, wake.left);
    // Images are saved as artifacts for inspection; only whether each save succeeds is checked.
    EXPECT_TRUE(F().Map1->LastImage().save(support::ArtifactsFolder() + "/query_nc_wake.png"));
    EXPECT_TRUE(F().grab().save(support::ArtifactsFolder() + "/query_main_window.png"));
}

TEST_F(QueryForm, EveryRedrawShowsTheMatchesUntilTheSelectionIsTakenAway) {
    AddSample("nc");
    F().SelectTheme(0);
    OpenQuery();
    Search("NAME like 'W%'", true);
    ASSERT_FALSE(form5_->ReportLines().isEmpty());
    const QStringList report = form5_->ReportLines();
    F().SpeedButton2Click();  // zoom in: the matches are drawn again, the report stays
    EXPECT_EQ(PixelAt(kRaleighX, kRaleighY), kYellow);
    EXPECT_EQ(form5_->ReportLines(), report);
    // The result extent is still held after the redraw.
    EXPECT_EQ(ExtentLines().size(), 4);

    // The timer is running and the zoom button is down before the selection is removed, so the
    // test can check that removal ends both.
    F().Timer1->start();
    F().SpeedButton19->SetDown(true);
    F().Retiraraseleoquery1->trigger();
    EXPECT_EQ(F().Navigation.QuerySelectionActive, 0);
    // The county is redrawn without yellow.
    EXPECT_NE(PixelAt(kRaleighX, kRaleighY), kYellow);
    EXPECT_FALSE(F().Timer1->isActive());
    EXPECT_FALSE(F().SpeedButton19->Down());
}

TEST_F(QueryForm, NothingFoundIsSaidOnceAfterTheDrawingAndEndsTheSelection) {
    AddSample("nc");
    F().SelectTheme(0);
    OpenQuery();
    int messagesDuringDrawing = 0;
    // At each layer draw, adds the number of messages already recorded. A message raised before or
    // during drawing makes the total above zero.
    QObject::connect(F().Map1, &mapcontrol::Map::AfterLayerDraw, F().Map1,
                     [&] { messagesDuringDrawing += static_cast<int>(dialogs_.messages.size()); });
    // A name that matches nothing and a malformed expression both end in the same single message.
    for (const QString& expression : {QString("NAME = 'Atlantis'"), QString("NAME = = 'x'")}) {
        dialogs_.messages.clear();
        Search(expression);
        EXPECT_EQ(dialogs_.messages, std::vector<QString>({kNotFound})) << expression.toStdString();
        // The query text is cleared, the selection flag goes to 0, and no extent is kept.
        EXPECT_EQ(F().Edit8->text(), "");
        EXPECT_EQ(F().Navigation.QuerySelectionActive, 0);
        EXPECT_TRUE(ExtentLines().isEmpty());
    }
    EXPECT_EQ(messagesDuringDrawing, 0);
    // The zoom button is on, but there is no result to zoom to.
    const mapcontrol::Rectangle before = F().Map1->Extent();
    form5_->SpeedButton19Click();
    // With no kept extent, the zoom leaves the map where it was.
    EXPECT_EQ(F().Map1->Extent().left, before.left);
}

TEST_F(QueryForm, NothingFoundWithTheToolUpSaysNothing) {
    AddSample("nc");
    F().SelectTheme(0);
    OpenQuery();
    // With the tool raised after the window opened, a failed search says nothing and leaves the
    // selection flag at 1.
    F().SpeedButton10->SetDown(false);
    Search("NAME = 'Atlantis'");
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_EQ(F().Navigation.QuerySelectionActive, 1);
}

TEST_F(QueryForm, ZoomGoesToTheMatches) {
    AddSample("nc");
    F().SelectTheme(0);
    OpenQuery();
    Search("NAME = 'Wake' or NAME = 'Durham'");
    form5_->SpeedButton19Click();
    // Rebuilds the rectangle from the four kept lines.
    const auto box = viewer::ResultRectangle(ExtentLines());
    ASSERT_TRUE(box.has_value());
    const mapcontrol::Rectangle shown = F().Map1->Extent();
    EXPECT_LE(shown.left, box->left);
    EXPECT_GE(shown.right, box->right);
    EXPECT_LE(shown.bottom, box->bottom);
    EXPECT_GE(shown.top, box->top);
    // Fitted about the matches: the longer side is theirs.
    EXPECT_NEAR(std::min(shown.Width() / box->Width(), shown.Height() / box->Height()), 1.0, 1e-6);
    // The extent the viewer keeps matches the map's new extent.
    EXPECT_DOUBLE_EQ(F().Navigation.CurrentExtent.left, shown.left);  // the overview followed
    // The zoom button is disabled once it has been used.
    EXPECT_FALSE(form5_->SpeedButton19->isEnabled());
    EXPECT_EQ(PixelAt(kRaleighX, kRaleighY), kYellow);
}

TEST_F(QueryForm, OnePointGivesABoxPointFourWideAndHigh) {
    AddSample("naturalearth_cities");
    F().SelectTheme(0);
    OpenQuery();
    Search("name = 'Brasília'");
    const QStringList lines = ExtentLines();
    ASSERT_EQ(lines.size(), 4);
    const auto box = viewer::ResultRectangle(lines);
    ASSERT_TRUE(box.has_value());
    // A single point gets a box 0.4 wide and high. Its centre lies within 0.05 of the city's
    // coordinates.
    EXPECT_NEAR(box->Width(), 0.4, 1e-9);
    EXPECT_NEAR(box->Height(), 0.4, 1e-9);
    EXPECT_NEAR(box->Center().x, -47.92, 0.05);
    EXPECT_NEAR(box->Center().y, -15.78, 0.05);
}

TEST_F(QueryForm, ThemeListClickClosesTheWindowAndRaisesTheTool) {
    AddSample("nc");
    F().SelectTheme(0);
    OpenQuery();
    ASSERT_TRUE(form5_->isVisible());
    // A click on the theme list closes the window, raises the tool and empties the field list.
    F().CheckListBox1Click();
    EXPECT_FALSE(form5_->isVisible());
    EXPECT_FALSE(F().SpeedButton10->Down());
    EXPECT_EQ(form5_->ListBox1->count(), 0);
}

TEST_F(QueryForm, ClosingTheWindowKeepsTheSelection) {
    AddSample("nc");
    F().SelectTheme(0);
    OpenQuery();
    Search("NAME = 'Wake'");
    // Closing the window raises the tool, but the yellow selection survives a refresh.
    form5_->SpeedButton18Click();
    EXPECT_FALSE(F().SpeedButton10->Down());
    F().Map1->Refresh();
    EXPECT_EQ(PixelAt(kRaleighX, kRaleighY), kYellow);
}

TEST_F(QueryForm, HelpAndAboutOpenAfterTheRunningToolsEnd) {
    TForm6 about;
    TForm7 help;
    windows_.Form6 = &about;
    windows_.Form7 = &help;
    // An armed feature tip and a pressed zoom button stand for running tools; opening help ends
    // both.
    F().Modes.FeatureTipArmed = 1;
    F().SpeedButton19->SetDown(true);
    F().Ajuda1->trigger();
    EXPECT_TRUE(help.isVisible());
    EXPECT_EQ(F().Modes.FeatureTipArmed, 0);
    EXPECT_FALSE(F().SpeedButton19->Down());
    help.hide();
    F().show();
    // These buttons are clicked as input, while the menu and SpeedButton15 are triggered directly.
    // Each route opens its window.
    support::Click(F().SpeedButton16);
    EXPECT_TRUE(help.isVisible());
    F().SpeedButton15Click();
    EXPECT_TRUE(about.isVisible());
    about.hide();
    support::Click(F().SpeedButton60);
    EXPECT_TRUE(about.isVisible());
}

// A reclassified theme, labelled and queried: "Remove texto" takes the labels away and leaves
// the classes and the yellow selection as they were.
TEST_F(QueryForm, RemovingLabelsKeepsTheClassesAndTheSelection) {
    AddSample("nc");
    F().SelectTheme(0);
    const auto layer =
        std::dynamic_pointer_cast<mapcontrol::MapLayer>(F().Map1->Layers().Item("nc"));
    ASSERT_TRUE(layer);
    // One class that fills Mecklenburg green, so the pixel at Charlotte shows whether the classes
    // survive.
    auto classes = mapcontrol::CreateValueMapRenderer();
    classes->SetField("NAME");
    classes->SetValueCount(1);
    classes->SetSymbolType(2);  // fill
    classes->SetValue(0, "Mecklenburg");
    classes->Symbol(0)->SetColor(mapcontrol::Bgr(0, 160, 0));
    layer->SetRenderer(classes);
    OpenQuery();
    Search("NAME = 'Wake'");
    // The selection is yellow before any labels are added.
    ASSERT_EQ(PixelAt(kRaleighX, kRaleighY), kYellow);

    TForm13 labelWindow(*F().Map1, F(), F(), F(), F());
    // Labelling the selected theme by NAME puts a label placer in as the layer's renderer.
    ASSERT_TRUE(labelWindow.OpenForSelectedTheme());
    labelWindow.Edit1->setText("NAME");
    labelWindow.SpeedButton1Click();
    ASSERT_TRUE(layer->Renderer()->AsLabelPlacer());

    // Removing the text restores the very renderer object set before, and the selection stays
    // drawn.
    labelWindow.SpeedButton2Click();
    EXPECT_EQ(layer->Renderer(), classes);
    EXPECT_EQ(F().Navigation.QuerySelectionActive, 1);
    EXPECT_EQ(PixelAt(kRaleighX, kRaleighY), kYellow);
    EXPECT_EQ(PixelAt(kCharlotteX, kCharlotteY), QColor(0, 160, 0));
    EXPECT_TRUE(dialogs_.messages.empty());
}

// Pressed as a user presses them: the search with its report, the zoom to the matches, and the
// table saved after it.
class QueryFormInput : public QueryForm {
  protected:
    void OpenQueryWindow() {
        AddSample("nc");
        // Waits for the window to be exposed so that the clicks land on shown widgets.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&F()));
        ClickListRow(F().CheckListBox1, 0);
        support::Click(F().SpeedButton10);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form5_.get()));
    }
    void ChooseReport(const QString& item) {
        // Finds the radio button by its text and clicks it. If no button has that text, the test
        // fails but keeps running.
        for (QRadioButton* button : form5_->RadioGroup1->findChildren<QRadioButton*>()) {
            if (button->text() == item) {
                support::Click(button);
                return;
            }
        }
        ADD_FAILURE() << "no report choice " << item.toStdString();
    }
};

TEST_F(QueryFormInput, ZoomToTheMatchesKeepsTheReportForTheTable) {
    OpenQueryWindow();
    ChooseReport("Pesquisa com relatório");
    form5_->Edit1->setText("NAME = 'Wake' or NAME = 'Durham'");
    support::Click(form5_->SpeedButton7);  // "Realiza pesquisa"
    const QStringList report = form5_->ReportLines();
    // The report for the two counties has 30 lines.
    ASSERT_EQ(report.size(), 30);

    const mapcontrol::Rectangle before = F().Map1->Extent();
    support::Click(form5_->SpeedButton19);  // "Zoom na pesquisa"
    // The zoom must make the view less than a quarter of its former width.
    ASSERT_LT(F().Map1->Extent().Width(), before.Width() / 4);
    EXPECT_EQ(PixelAt(kRaleighX, kRaleighY), kYellow);
    EXPECT_EQ(form5_->ReportLines(), report);

    QDir().mkpath(home_.DriveC() + "/dados");
    dialogs_.saveFileNames = {"C:\\dados\\tabela.txt"};
    support::Click(form5_->SpeedButton14);  // "Grava tabela ASC"
    // Read as Latin-1 and split on CRLF, so the final CRLF leaves an empty last entry.
    const QStringList table =
        QString::fromLatin1(home_.ReadFile(home_.DriveC() + "/dados/tabela.txt")).split("\r\n");
    ASSERT_EQ(table.size(), 4);  // the names, two counties, and the end of the last line
    // Durham comes before Wake in the table.
    EXPECT_TRUE(table[1].contains(" Durham;")) << table[1].toStdString();
    EXPECT_TRUE(table[2].contains(" Wake;")) << table[2].toStdString();
    EXPECT_TRUE(dialogs_.messages.empty());
}

// A report box emptied by "Apaga query" gives no table: the user is told, and no file is asked
// for or written.
TEST_F(QueryFormInput, EmptyReportGivesNoTableButAMessage) {
    OpenQueryWindow();
    ChooseReport("Pesquisa com relatório");
    form5_->Edit1->setText("NAME = 'Wake'");
    support::Click(form5_->SpeedButton7);
    support::Click(form5_->SpeedButton21);  // "Apaga query"
    ASSERT_TRUE(form5_->ReportLines().isEmpty());
    // The table button stays enabled, so the refusal comes from the empty report and not from a
    // disabled button.
    ASSERT_TRUE(form5_->SpeedButton14->isEnabled());
    // Counts dialog requests beforehand, so the test can check that no save dialog was asked for.
    const size_t asked = dialogs_.requests.size();
    dialogs_.saveFileNames = {"C:\\tabela.txt"};
    support::Click(form5_->SpeedButton14);
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{kEmptyReportTableMessage});
    EXPECT_EQ(dialogs_.requests.size(), asked);
    EXPECT_FALSE(QFile::exists(home_.DriveC() + "/tabela.txt"));
}

// The distinct values of a numeric field in the order of their numbers, those of a text field in
// the order of the sorted lists.
TEST_F(QueryFormInput, ValueListOfANumberFieldIsInNumberOrder) {
    OpenQueryWindow();
    // Selects the field by clicking its row, presses the button that fills ListBox2 with the
    // field's distinct values, and returns those values in list order.
    const auto values = [this](const QString& field) {
        const auto items = form5_->ListBox1->findItems(field, Qt::MatchExactly);
        EXPECT_EQ(items.size(), 1);
        ClickListRow(form5_->ListBox1, form5_->ListBox1->row(items.front()));
        support::Click(form5_->SpeedButton13);  // "========>"
        QStringList texts;
        for (int i = 0; i < form5_->ListBox2->count(); ++i) {
            texts << form5_->ListBox2->item(i)->text();
        }
        return texts;
    };
    const QStringList cress = values("CRESS_ID");  // integers 1 to 100
    ASSERT_EQ(cress.size(), 100);
    EXPECT_EQ(cress.mid(0, 3), (QStringList{"1", "2", "3"}));
    // "100" coming last shows number order; by text order it would sit between "10" and "11".
    EXPECT_EQ(cress.last(), "100");
    const QStringList sids = values("SID74");  // reals kept as the table writes them
    ASSERT_FALSE(sids.isEmpty());
    // Reals are listed with fifteen decimals, in the order of their numbers.
    EXPECT_EQ(sids.mid(0, 3),
              (QStringList{"0.000000000000000", "1.000000000000000", "2.000000000000000"}));
    EXPECT_EQ(sids.last(), "44.000000000000000");
    const QStringList names = values("NAME");
    // Text values are in alphabetical order.
    EXPECT_EQ(names.mid(0, 2), (QStringList{"Alamance", "Alexander"}));
}

}  // namespace
}  // namespace viewer_tests
