// The theme commands on a real main window (offscreen): adding, deleting, moving, reloading and
// the new project, with the theme list and both maps checked to hold the same themes in the same
// order after every step.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/value_map_renderer.h"
#include "platform/scripted_dialogs.h"
#include "platform/settings.h"
#include "support/shapefile_writer.h"
#include "support/test_data.h"
#include "support/test_home.h"
#include "viewer/model/project_file.h"
#include "viewer/model/theme_items.h"
#include "viewer/radio_group.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/simplefrm/viewer_windows.h"
#include "viewer/speed_button.h"

namespace {

// Drives the real main window: home_ gives drive C, dialogs_ queues the answers scripted dialogs
// return and records the messages they show, and form_ is built on windows_.
class ThemeFormTest : public testing::Test {
  protected:
    // Skips every test when the sample shapefile is absent, since each one loads samples.
    void SetUp() override {
        if (!QFile::exists(support::SamplePath("nc.shp"))) {
            GTEST_SKIP() << "sample data missing";
        }
        // Drive C is the test home's; D and E are folders of their own.
        platform::SetSetting("Drives/D", home_.Path() + "/drive_d");
        platform::SetSetting("Drives/E", home_.Path() + "/drive_e");
        // Copies four samples into C's amostra folder so the Windows-style paths from Sample
        // resolve to real files.
        for (const char* base : {"nc", "naturalearth_cities", "naturalearth_lowres", "olinda1"}) {
            support::CopySample(base, home_.DriveC() + "/amostra", base);
        }
        form_ = std::make_unique<TForm1>(windows_.ForMainWindow());
        // Clears messages here so that later checks count only the messages raised by the test's
        // own steps.
        dialogs_.messages.clear();
    }

    // The path as a user would pick it, with drive letter and backslashes; the form maps drive C
    // to the test home.
    QString Sample(const QString& base) { return "C:\\amostra\\" + base + ".shp"; }

    // Queues the path as the open-file dialog's answer, then clicks the add button; true only when
    // the list grew by exactly one, so any refusal reads false.
    bool Add(const QString& windowsPath) {
        const int before = form_->CheckListBox1->count();
        dialogs_.openFileNames.push_back(windowsPath);
        form_->SpeedButton3Click();
        return form_->CheckListBox1->count() == before + 1;
    }

    // The item texts in row order, for comparing the whole list at once.
    QStringList Texts() const {
        QStringList texts;
        for (int i = 0; i < form_->CheckListBox1->count(); ++i) {
            texts << form_->CheckListBox1->item(i)->text();
        }
        return texts;
    }

    // Layer names in the map's layer order, which should match the list rows.
    QStringList LayerNames(mapcontrol::Map* map) const {
        QStringList names;
        for (int i = 0; i < map->Layers().Count(); ++i) {
            names << map->Layers().Item(i)->Name();
        }
        return names;
    }

    void SetChecked(int row, bool checked) {
        // As the user's click does: the list reports the change.
        form_->CheckListBox1->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }

    // The list, Map1 and Map2 hold the same themes in the same order, entry i is layer i (one
    // shared object), its check mark is the layer's visibility.
    void ExpectListMatchesMaps() const {
        const int n = form_->CheckListBox1->count();
        ASSERT_EQ(form_->Map1->Layers().Count(), n);
        ASSERT_EQ(form_->Map2->Layers().Count(), n);
        for (int i = 0; i < n; ++i) {
            const QListWidgetItem* item = form_->CheckListBox1->item(i);
            const auto layer = form_->Map1->Layers().Item(i);
            EXPECT_EQ(layer, form_->Map2->Layers().Item(i)) << i;
            // The layer's name must equal the key derived from the path held in the item's text.
            EXPECT_EQ(layer->Name(), LayerKeyOf(ThemeEntryOfItem(item->text()).path)) << i;
            EXPECT_EQ(layer->Visible(), item->checkState() == Qt::Checked) << i;
        }
        // The form's theme model must also agree with the list: same count, the same item text for
        // each entry, and the layer of Map1 at the same index.
        ASSERT_EQ(form_->Themes().Count(), n);
        for (int i = 0; i < n; ++i) {
            EXPECT_EQ(ThemeItemText(form_->Themes().At(i).Entry()),
                      form_->CheckListBox1->item(i)->text())
                << i;
            EXPECT_EQ(form_->Themes().At(i).layer, form_->Map1->Layers().Item(i)) << i;
        }
    }

    support::TestHome home_;
    platform::ScopedScriptedDialogs dialogs_;
    ViewerWindows windows_;
    // Members are destroyed in reverse order, so the form goes before windows_, from which it was
    // built.
    std::unique_ptr<TForm1> form_;
};

// nc alone first: it must load the map, turn the coordinate display on, count one theme, show
// Edit2, and zoom both maps to its whole extent.
TEST_F(ThemeFormTest, AddedThemeGoesOnTopCheckedAndOthersKeepTheirMarks) {
    ASSERT_TRUE(Add(Sample("nc")));
    ExpectListMatchesMaps();
    EXPECT_EQ(Texts(), QStringList{ThemeItemText(NewThemeEntry(Sample("nc")))});
    EXPECT_EQ(form_->Navigation.MapLoaded, 1);
    EXPECT_EQ(form_->Modes.CoordinateDisplayOn, 1);
    EXPECT_EQ(form_->ThemeCounter, 1);
    EXPECT_FALSE(form_->Edit2->isHidden());
    // Both maps show the whole theme.
    const mapcontrol::Rectangle full = form_->Map1->FullExtent();
    // 1e-9 allows for rounding when the extent is set to the full extent.
    EXPECT_LE(form_->Map1->Extent().left, full.left + 1e-9);
    EXPECT_GE(form_->Map1->Extent().right, full.right - 1e-9);
    EXPECT_LE(form_->Navigation.CurrentExtent.left, full.left + 1e-9);
    EXPECT_TRUE(dialogs_.messages.empty());

    // The new theme goes to row 0 checked, and nc, moved down to row 1, keeps the unchecked mark
    // it had.
    SetChecked(0, false);
    ASSERT_TRUE(Add(Sample("naturalearth_cities")));
    ExpectListMatchesMaps();
    EXPECT_EQ(LayerNames(form_->Map1), (QStringList{"naturalearth_cities", "nc"}));
    EXPECT_EQ(form_->CheckListBox1->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(form_->CheckListBox1->item(1)->checkState(), Qt::Unchecked);
    EXPECT_EQ(form_->ThemeCounter, 2);
}

// A second nc from another folder is refused because its base name is taken, while NC differs in
// case and is accepted, so the names are compared with case.
TEST_F(ThemeFormTest, SameBaseNameElsewhereIsRefusedOtherCaseAccepted) {
    support::CopySample("nc", home_.DriveC() + "/outra", "nc");
    support::CopySample("nc", home_.DriveC() + "/maiuscula", "NC");
    ASSERT_TRUE(Add(Sample("nc")));
    EXPECT_FALSE(Add("C:\\outra\\nc.shp"));
    EXPECT_EQ(dialogs_.messages,
              std::vector<QString>{"Existe tema com este nome, confira a operação ou mude o nome "
                                   "do tema que vai ser aberto"});
    ExpectListMatchesMaps();
    EXPECT_TRUE(Add("C:\\maiuscula\\NC.shp"));
    ExpectListMatchesMaps();
    EXPECT_EQ(form_->CheckListBox1->count(), 2);
}

// A folder with a dot in its name must not confuse the kind test: the shapefile inside still
// loads, while a .tiff is refused with kUnknownThemeKindMessage.
TEST_F(ThemeFormTest, ExtensionDecidesKindUnknownOnesAreRefusedWithAMessage) {
    support::CopySample("nc", home_.DriveC() + "/dados.v2", "nc");
    EXPECT_TRUE(Add("C:\\dados.v2\\nc.shp"));
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_FALSE(Add("C:\\amostra\\geomatrix.tiff"));
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0], kUnknownThemeKindMessage);
    ExpectListMatchesMaps();
}

// A file that is not a shapefile is refused after nc is loaded, and the list, the maps, their
// extent and the theme counter must all stay as they were.
TEST_F(ThemeFormTest, RefusedLayerLeavesListMapsAndExtentAsTheyWere) {
    ASSERT_TRUE(Add(Sample("nc")));
    const mapcontrol::Rectangle before = form_->Map1->Extent();
    QFile broken(home_.DriveC() + "/amostra/quebrado.shp");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a shapefile");
    broken.close();
    EXPECT_FALSE(Add("C:\\amostra\\quebrado.shp"));
    // The fixed message, then why, naming the file.
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    // section('\n', 0, 0) takes only the first line, the fixed text; the file path is expected in
    // the rest.
    EXPECT_EQ(dialogs_.messages[0].section('\n', 0, 0), "Nao posso adicionar tema");
    EXPECT_TRUE(dialogs_.messages[0].contains("C:\\amostra\\quebrado.shp"))
        << dialogs_.messages[0].toStdString();
    ExpectListMatchesMaps();
    EXPECT_EQ(form_->CheckListBox1->count(), 1);
    EXPECT_DOUBLE_EQ(form_->Map1->Extent().left, before.left);
    EXPECT_DOUBLE_EQ(form_->Map1->Extent().top, before.top);
    EXPECT_EQ(form_->ThemeCounter, 1);
}

// When the very first add fails, the map must stay not loaded and the coordinate display off.
TEST_F(ThemeFormTest, RefusedFirstThemeLeavesMapNotLoaded) {
    EXPECT_FALSE(Add("C:\\amostra\\nada.shp"));
    EXPECT_EQ(form_->Navigation.MapLoaded, 0);
    EXPECT_EQ(form_->Modes.CoordinateDisplayOn, 0);
    ExpectListMatchesMaps();
}

TEST_F(ThemeFormTest, The2002ndThemeIsRefused) {
    // A project of 2001 copies of one small theme fills the list.
    ASSERT_TRUE(support::WriteShapefile(home_.DriveC() + "/t/ponto.shp", wkbPoint, {},
                                        {{support::PointWkt(1, 2), {}}}));
    // LoadProject fills the list to kMaxThemes in one step, so the next add must be refused with
    // kTooManyThemesMessage, leaving the layer count unchanged.
    form_->ThemesOnMaps().LoadProject(
        std::vector<ThemeEntry>(kMaxThemes, ThemeEntry{"C:\\t\\ponto.shp", true}));
    ASSERT_EQ(form_->Themes().Count(), kMaxThemes);
    EXPECT_FALSE(Add(Sample("nc")));
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{kTooManyThemesMessage});
    EXPECT_EQ(form_->Map1->Layers().Count(), kMaxThemes);
    ExpectListMatchesMaps();
}

TEST_F(ThemeFormTest, CancelledDialogChangesNothing) {
    // With no answer queued the scripted dialog returns as cancelled; the recorded request shows
    // the dialog was still asked.
    form_->SpeedButton3Click();  // no answer queued: cancelled
    EXPECT_EQ(form_->CheckListBox1->count(), 0);
    EXPECT_TRUE(dialogs_.messages.empty());
    ASSERT_EQ(dialogs_.requests.size(), 1u);
}

// Each add goes on top, so the rows are naturalearth_cities, olinda1, nc; deleting row 1 moves nc
// up, and its statistical flag must move with it to row 1.
TEST_F(ThemeFormTest, DeleteRemovesTheSelectedThemeFromListAndBothMaps) {
    ASSERT_TRUE(Add(Sample("nc")));
    ASSERT_TRUE(Add(Sample("olinda1")));
    ASSERT_TRUE(Add(Sample("naturalearth_cities")));
    form_->Themes().SetStatistical(2, 1);  // nc
    form_->SelectTheme(1);                 // olinda1
    form_->SpeedButton17Click();
    ExpectListMatchesMaps();
    EXPECT_EQ(LayerNames(form_->Map2), (QStringList{"naturalearth_cities", "nc"}));
    EXPECT_EQ(form_->Themes().Statistical(1), 1);
    EXPECT_EQ(form_->Themes().Statistical(2), 0);

    // With nothing selected, deleting only shows the message and removes nothing.
    form_->CheckListBox1->clearSelection();
    form_->SpeedButton17Click();
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{"Selecione um tema para ser deletado"});
    EXPECT_EQ(form_->CheckListBox1->count(), 2);

    // Deleting row 0 twice empties the list and both maps, yet the map stays marked as loaded.
    form_->SelectTheme(0);
    form_->SpeedButton17Click();
    form_->SelectTheme(0);
    form_->SpeedButton17Click();
    ExpectListMatchesMaps();
    EXPECT_EQ(form_->Map1->Layers().Count(), 0);
    EXPECT_EQ(form_->Navigation.MapLoaded, 1);
}

TEST_F(ThemeFormTest, MovingEntry3UpTwiceMovesLayer3To1OnBothMaps) {
    // Added in this order, the rows end up reversed: naturalearth_cities, olinda1, nc,
    // naturalearth_lowres.
    for (const char* base : {"naturalearth_lowres", "nc", "olinda1", "naturalearth_cities"}) {
        ASSERT_TRUE(Add(Sample(base)));
    }
    // cities, olinda1, nc, lowres
    SetChecked(3, false);
    form_->Themes().SetStatistical(3, 1);
    const auto moving = form_->Map1->Layers().Item(3);
    form_->SelectTheme(3);
    // SpeedButton29 starts the move and enables SpeedButton30, which moves the selected theme up
    // one row per click, so two clicks take row 3 to row 1.
    form_->SpeedButton29Click();
    EXPECT_EQ(form_->Modes.MoveThemeMode, 1);
    EXPECT_TRUE(form_->SpeedButton30->isEnabled());
    form_->SpeedButton30Click();
    form_->SpeedButton30Click();
    // The list and the layers take the new order at once; the maps draw it at the end.
    EXPECT_EQ(ThemeBaseName(form_->Themes().At(1).path), "naturalearth_lowres");
    ExpectListMatchesMaps();
    // SpeedButton32 ends the move; the check mark, the hidden layer, the statistical flag and the
    // selection must all have followed the theme to row 1.
    form_->SpeedButton32Click();
    EXPECT_EQ(form_->Modes.MoveThemeMode, 0);
    EXPECT_FALSE(form_->SpeedButton30->isEnabled());
    EXPECT_EQ(form_->Map1->Layers().Item(1), moving);
    EXPECT_EQ(form_->Map2->Layers().Item(1), moving);
    EXPECT_EQ(LayerNames(form_->Map1),
              (QStringList{"naturalearth_cities", "naturalearth_lowres", "olinda1", "nc"}));
    EXPECT_EQ(form_->CheckListBox1->item(1)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(moving->Visible());
    EXPECT_EQ(form_->Themes().Statistical(1), 1);
    EXPECT_EQ(form_->Themes().Statistical(3), 0);
    EXPECT_EQ(form_->SelectedThemeIndex(), 1);
    ExpectListMatchesMaps();
}

// SpeedButton30 on the top row and SpeedButton31 on the bottom row must leave the list unchanged.
TEST_F(ThemeFormTest, TopCannotMoveUpNorBottomDown) {
    ASSERT_TRUE(Add(Sample("nc")));
    ASSERT_TRUE(Add(Sample("olinda1")));
    const QStringList before = Texts();
    form_->SelectTheme(0);
    form_->SpeedButton29Click();
    form_->SpeedButton30Click();
    form_->SpeedButton32Click();
    EXPECT_EQ(Texts(), before);
    form_->SelectTheme(1);
    form_->SpeedButton29Click();
    form_->SpeedButton31Click();
    form_->SpeedButton32Click();
    EXPECT_EQ(Texts(), before);
    ExpectListMatchesMaps();
}

// SpeedButton29 and SpeedButton28 each show their own message when no theme is selected, and move
// mode stays off.
TEST_F(ThemeFormTest, StartWithoutSelectionShowsMessageAndStaysOff) {
    ASSERT_TRUE(Add(Sample("nc")));
    form_->CheckListBox1->clearSelection();
    form_->SpeedButton29Click();
    form_->SpeedButton28Click();
    EXPECT_EQ(dialogs_.messages, (std::vector<QString>{"Selecione um tema  para mover",
                                                       "Selecione um tema para mover"}));
    EXPECT_EQ(form_->Modes.MoveThemeMode, 0);
}

// Rows are naturalearth_cities, olinda1, nc; F1 starts moving nc from row 2, and each
// SpeedButton30 click takes it one row up until it reaches the top.
TEST_F(ThemeFormTest, F1StartsAMoveThatAClickInTheListEnds) {
    ASSERT_TRUE(Add(Sample("nc")));
    ASSERT_TRUE(Add(Sample("olinda1")));
    ASSERT_TRUE(Add(Sample("naturalearth_cities")));
    form_->SelectTheme(2);
    form_->CheckListBox1KeyDown(Qt::Key_F1);
    EXPECT_EQ(form_->Modes.MoveThemeMode, 1);
    EXPECT_EQ(form_->MoveThemeStartIndex, 2);
    form_->CheckListBox1KeyUp(Qt::Key_F1);
    EXPECT_EQ(form_->Modes.MoveThemeMode, 1);  // releasing F1 leaves the layers to the end step
    form_->SpeedButton30Click();
    // F1 again while moving: the move so far is finished first.
    form_->CheckListBox1KeyDown(Qt::Key_F1);
    ExpectListMatchesMaps();
    // The second F1 first ends the move so far, then starts a new one from nc's current row, 1.
    EXPECT_EQ(form_->MoveThemeStartIndex, 1);
    form_->SpeedButton30Click();
    // A click in the list ends the move, leaving nc, naturalearth_cities, olinda1.
    form_->CheckListBox1Click();
    EXPECT_EQ(form_->Modes.MoveThemeMode, 0);
    ExpectListMatchesMaps();
    EXPECT_EQ(LayerNames(form_->Map1), (QStringList{"nc", "naturalearth_cities", "olinda1"}));
}

// The Delete key in the list does the same as the delete button for the selected theme.
TEST_F(ThemeFormTest, DeleteKeyDeletesTheSelectedTheme) {
    ASSERT_TRUE(Add(Sample("nc")));
    form_->SelectTheme(0);
    form_->CheckListBox1KeyDown(Qt::Key_Delete);
    EXPECT_EQ(form_->CheckListBox1->count(), 0);
    ExpectListMatchesMaps();
}

// Unchecking row 1 hides only layer 1, and on both maps, since they share the layer object.
TEST_F(ThemeFormTest, CheckMarksAndTodosSetVisibilityOfLayerIOnBothMaps) {
    ASSERT_TRUE(Add(Sample("nc")));
    ASSERT_TRUE(Add(Sample("olinda1")));
    SetChecked(1, false);
    EXPECT_FALSE(form_->Map2->Layers().Item(1)->Visible());
    EXPECT_TRUE(form_->Map2->Layers().Item(0)->Visible());
    ExpectListMatchesMaps();

    // The ck box drives every row: unchecked it clears all marks and hides the layers, and checked
    // it shows them all again.
    form_->ck->setChecked(false);
    form_->ckClick();
    EXPECT_EQ(form_->CheckListBox1->item(0)->checkState(), Qt::Unchecked);
    EXPECT_FALSE(form_->Map1->Layers().Item(0)->Visible());
    ExpectListMatchesMaps();
    form_->ck->setChecked(true);
    form_->ckClick();
    EXPECT_TRUE(form_->Map1->Layers().Item(0)->Visible());
    EXPECT_TRUE(form_->Map1->Layers().Item(1)->Visible());
    ExpectListMatchesMaps();
}

// A double click without F2 first asks for nothing, and asks again for nothing on a second try.
TEST_F(ThemeFormTest, F2ThenDoubleClickGivesALabel) {
    ASSERT_TRUE(Add(Sample("nc")));
    form_->SelectTheme(0);
    form_->CheckListBox1DblClick();  // not armed: nothing asked
    EXPECT_TRUE(dialogs_.inputs.empty());
    const size_t requestsBefore = dialogs_.requests.size();
    form_->CheckListBox1DblClick();
    EXPECT_EQ(dialogs_.requests.size(), requestsBefore);

    // F2 arms the label edit, and the queued answer is what the input dialog returns on the next
    // double click.
    form_->CheckListBox1KeyDown(Qt::Key_F2);
    dialogs_.inputs.push_back("Condados, NC");
    form_->CheckListBox1DblClick();
    // The comma typed in the answer does not reach the label; the item text is the label padded to
    // 40 characters, then a comma, then the path.
    EXPECT_EQ(Texts()[0], QString("Condados NC").leftJustified(40) + "," + Sample("nc"));
    EXPECT_EQ(form_->Modes.LabelEditArmed, 0);
    ExpectListMatchesMaps();
}

// Project entries are loaded with entry 0 on top; the entry saved with a false flag comes back
// unchecked and hidden, and the maps' extent is marked as changed.
TEST_F(ThemeFormTest, ReloadAddsEveryEntryWithEntry0OnTopAndChecksAsVisibility) {
    form_->ThemesOnMaps().LoadProject({NewThemeEntry(Sample("naturalearth_cities")),
                                       {Sample("nc"), false},
                                       NewThemeEntry(Sample("naturalearth_lowres"))});
    form_->ReloadThemeLayers();
    ExpectListMatchesMaps();
    EXPECT_EQ(LayerNames(form_->Map1),
              (QStringList{"naturalearth_cities", "nc", "naturalearth_lowres"}));
    EXPECT_FALSE(form_->Map1->Layers().Item(1)->Visible());
    EXPECT_EQ(form_->Navigation.ExtentChanged, 1);
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(ThemeFormTest, ReloadDropsAThemeItCannotAddAndGoesOn) {
    // The refusals are reported in the list's order, for the window to say in one message.
    const ThemeLoadReport report = form_->ThemesOnMaps().LoadProject(
        {NewThemeEntry(Sample("naturalearth_cities")), NewThemeEntry("C:\\amostra\\falta.shp"),
         NewThemeEntry("C:\\amostra\\falta.tif"), NewThemeEntry(Sample("nc"))});
    EXPECT_TRUE(dialogs_.messages.empty());
    ASSERT_EQ(report.refused.size(), 2u);
    EXPECT_EQ(report.refused[0].path, "C:\\amostra\\falta.shp");
    EXPECT_EQ(report.refused[0].message.section('\n', 0, 0), "Nao posso  adicionar tema");
    EXPECT_TRUE(report.refused[0].message.contains("C:\\amostra\\falta.shp"));
    EXPECT_EQ(report.refused[1].path, "C:\\amostra\\falta.tif");
    EXPECT_EQ(report.refused[1].message.section('\n', 0, 0), "Non puede adicionar tema");
    EXPECT_TRUE(report.refused[1].message.contains("C:\\amostra\\falta.tif"));
    EXPECT_EQ(report.leftOut, 0);
    ExpectListMatchesMaps();
    EXPECT_EQ(LayerNames(form_->Map1), (QStringList{"naturalearth_cities", "nc"}));

    // nc's flag follows it when a theme above it goes; its default renderer then resets it.
    form_->Themes().SetStatistical(1, 5);
    QFile::remove(home_.DriveC() + "/amostra/naturalearth_cities.shp");
    dialogs_.messages.clear();
    form_->ReloadThemeLayers();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0].section('\n', 0, 0), "Nao posso  adicionar tema");
    ExpectListMatchesMaps();
    EXPECT_EQ(LayerNames(form_->Map1), (QStringList{"nc"}));
    EXPECT_EQ(form_->Themes().Statistical(0), 0);
}

// Statistical flags, transparency, query selection, the query fields and Edit2 must all be reset
// by the new project, while ThemeCounter is not.
TEST_F(ThemeFormTest, NewProjectEmptiesEverything) {
    ASSERT_TRUE(Add(Sample("nc")));
    ASSERT_TRUE(Add(Sample("olinda1")));
    form_->Themes().SetStatistical(0, 1);
    form_->Classification.TransparencyOn = 1;
    form_->Navigation.QuerySelectionActive = 1;
    form_->Edit8->setText("NAME = 'Ashe'");
    form_->Edit9->setText("nc");
    form_->NewMap1Click();
    ExpectListMatchesMaps();
    EXPECT_EQ(form_->CheckListBox1->count(), 0);
    EXPECT_EQ(form_->Navigation.MapLoaded, 0);
    EXPECT_EQ(form_->Modes.CoordinateDisplayOn, 0);
    EXPECT_TRUE(form_->Edit2->isHidden());
    EXPECT_EQ(form_->Edit2->text(), " ");
    EXPECT_EQ(form_->Themes().Statistical(0), 0);
    EXPECT_EQ(form_->Classification.TransparencyOn, 0);
    EXPECT_EQ(form_->Navigation.QuerySelectionActive, 0);
    EXPECT_TRUE(form_->Edit8->text().isEmpty());
    EXPECT_TRUE(form_->Edit9->text().isEmpty());
    EXPECT_EQ(form_->ThemeCounter, 2);  // counts themes added since start-up

    // The emptied form must still accept a theme as usual.
    ASSERT_TRUE(Add(Sample("nc")));
    ExpectListMatchesMaps();
}

// After "Novo projeto" no old picture stays on screen: both maps are drawn again, empty.
TEST_F(ThemeFormTest, NewProjectDrawsBothMapsWhite) {
    // The window is shown at a fixed size with the overview on, so both maps really paint a
    // picture.
    form_->resize(1024, 730);
    form_->show();
    form_->RadioGroup1->SetItemIndex(0);
    form_->RadioGroup1Click();  // the overview shown
    ASSERT_TRUE(Add(Sample("naturalearth_lowres")));
    QCoreApplication::processEvents();
    // Samples every fourth pixel in both directions and counts those that are pure white, against
    // the number sampled.
    const auto whitePixels = [](mapcontrol::Map* map) {
        const QImage picture = map->grab().toImage();
        int white = 0;
        int all = 0;
        for (int y = 0; y < picture.height(); y += 4) {
            for (int x = 0; x < picture.width(); x += 4) {
                ++all;
                white += picture.pixelColor(x, y) == QColor(Qt::white) ? 1 : 0;
            }
        }
        return std::pair{white, all};
    };
    for (mapcontrol::Map* map : {form_->Map1, form_->Map2}) {
        const auto [white, all] = whitePixels(map);
        // Before the new project each map must show something other than white, or the later
        // all-white check would prove nothing.
        ASSERT_LT(white, all) << map->objectName().toStdString() << " shows no map to clear";
    }
    form_->NewMap1Click();
    QCoreApplication::processEvents();
    for (mapcontrol::Map* map : {form_->Map1, form_->Map2}) {
        const auto [white, all] = whitePixels(map);
        EXPECT_EQ(white, all) << map->objectName().toStdString();
    }
}

// A .cor file beside nc.shp names the field and gives Ashe its colour; that colour must replace
// the default one.
TEST_F(ThemeFormTest, PaletteBesideTheShapefileColoursItInsteadOfTheDefault) {
    QFile palette(home_.DriveC() + "/amostra/nc.cor");
    ASSERT_TRUE(palette.open(QIODevice::WriteOnly));
    palette.write("NAME,1\r\nAshe,255,2,2,0\r\n");
    palette.close();
    ASSERT_TRUE(Add(Sample("nc")));
    ASSERT_TRUE(Add(Sample("olinda1")));
    // nc went in first, so after olinda1 is added it is layer 1.
    auto paletted =
        std::dynamic_pointer_cast<mapcontrol::MapLayer>(form_->Map1->Layers().Item(1))->Renderer();
    auto renderer = std::dynamic_pointer_cast<mapcontrol::ValueMapRenderer>(paletted);
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->Field(), "NAME");
    const int ashe = renderer->ClassOf("Ashe");
    ASSERT_GE(ashe, 0);
    EXPECT_EQ(renderer->Symbol(ashe)->Color(), mapcontrol::Bgr(255, 2, 2));

    // A reload keeps the statistical flag of a palette-coloured theme and clears the flag of a
    // theme coloured by default.
    form_->Themes().SetStatistical(0, 1);
    form_->Themes().SetStatistical(1, 1);
    form_->ReloadThemeLayers();
    ExpectListMatchesMaps();
    EXPECT_EQ(form_->Themes().Statistical(0), 0);
    EXPECT_EQ(form_->Themes().Statistical(1), 1);
}

// A pipe or a link to a device under the palette's name is no palette: the theme loads in the
// default colours at once instead of waiting for a writer that never comes.
TEST_F(ThemeFormTest, PipeOrDeviceNamedLikeThePaletteGivesTheDefaultColours) {
    const QString palette = home_.DriveC() + "/amostra/nc.cor";
    // Each round puts a FIFO or a link to /dev/zero under the palette's name, starts a new project
    // and adds nc again.
    for (const char* kind : {"pipe", "device"}) {
        SCOPED_TRACE(kind);
        // Removes the previous round's entry, since mkfifo and QFile::link both fail when the name
        // already exists.
        QFile::remove(palette);
        if (QByteArray(kind) == "pipe") {
            ASSERT_EQ(mkfifo(QFile::encodeName(palette).constData(), 0600), 0);
        } else {
            ASSERT_TRUE(QFile::link("/dev/zero", palette));
        }
        form_->NewMap1Click();
        dialogs_.messages.clear();
        ASSERT_TRUE(Add(Sample("nc")));
        // No message must appear, and every class must have the default blue, as if no palette
        // were there.
        EXPECT_TRUE(dialogs_.messages.empty());
        const auto renderer = std::dynamic_pointer_cast<mapcontrol::ValueMapRenderer>(
            std::dynamic_pointer_cast<mapcontrol::MapLayer>(form_->Map1->Layers().Item(0))
                ->Renderer());
        ASSERT_TRUE(renderer);
        ASSERT_GT(renderer->ValueCount(), 0);
        for (int i = 0; i < renderer->ValueCount(); ++i) {
            EXPECT_EQ(renderer->Symbol(i)->Color(), mapcontrol::Bgr(0, 0, 255)) << i;
        }
    }
}

// Rows are naturalearth_cities, olinda1, nc; nc is moved up to row 1, the themes are reloaded
// mid-move, and the list and maps must still match both then and after the move ends.
TEST_F(ThemeFormTest, ReloadDuringAMoveKeepsMapsWithTheList) {
    ASSERT_TRUE(Add(Sample("nc")));
    ASSERT_TRUE(Add(Sample("olinda1")));
    ASSERT_TRUE(Add(Sample("naturalearth_cities")));
    form_->SelectTheme(2);
    form_->SpeedButton29Click();
    form_->SpeedButton30Click();
    form_->ReloadThemeLayers();
    ExpectListMatchesMaps();
    form_->SpeedButton32Click();
    ExpectListMatchesMaps();
    EXPECT_EQ(LayerNames(form_->Map1), (QStringList{"naturalearth_cities", "nc", "olinda1"}));
}

}  // namespace
