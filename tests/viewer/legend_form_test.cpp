// The legend on a real main window (offscreen): what the build lists for the checked themes,
// how entries are drawn, the class click's refusals, and a picture of the sample project's legend.

#include <gtest/gtest.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTest>

#include <gdal_priv.h>
#include <ogrsf_frmts.h>

#include "list_check_box.h"
#include "mapcontrol/class_breaks_renderer.h"
#include "mapcontrol/factories.h"
#include "mapcontrol/layers.h"
#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/value_map_renderer.h"
#include "platform/scripted_dialogs.h"
#include "support/shapefile_writer.h"
#include "support/test_data.h"
#include "support/test_home.h"
#include "support/user_input.h"
#include "value_renderer_fixture.h"
#include "viewer/model/legend_entries.h"
#include "viewer/model/legend_swatch.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/simplefrm/viewer_windows.h"
#include "viewer/speed_button.h"
#include "support/user_input.h"

namespace {

class LegendFormTest : public testing::Test {
  protected:
    void SetUp() override {
        if (!QFile::exists(support::SamplePath("nc.shp"))) {
            GTEST_SKIP() << "sample data missing";
        }
        support::CopySamples(home_.DriveC() + "/amostra");
        MakeLineTheme();
        form_ = std::make_unique<TForm1>(windows_.ForMainWindow());
        dialogs_.messages.clear();
    }

    // Three rivers of two kinds, made through OGR.
    void MakeLineTheme() {
        std::vector<support::ShapeFeature> rivers;
        for (const char* kind : {"perene", "intermitente", "perene"}) {
            const double i = static_cast<double>(rivers.size());
            rivers.push_back({support::LineWkt({{-80 + i, 35}, {-79 + i, 36}}), {kind}});
        }
        EXPECT_TRUE(support::WriteShapefile(home_.DriveC() + "/amostra/rios.shp", wkbLineString,
                                            {{"TIPO"}}, rivers));
    }

    bool Add(const QString& base, const QString& extension = "shp") {
        const int before = form_->CheckListBox1->count();
        dialogs_.openFileNames.push_back("C:\\amostra\\" + base + "." + extension);
        form_->SpeedButton3Click();
        return form_->CheckListBox1->count() == before + 1;
    }

    std::shared_ptr<mapcontrol::MapLayer> Layer(const QString& name) const {
        return std::dynamic_pointer_cast<mapcontrol::MapLayer>(form_->Map1->Layers().Item(name));
    }

    void SetChecked(int row, bool checked) {
        form_->CheckListBox1->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }

    // A value-map renderer with the given values on the layer, colours and styles chosen here.
    std::shared_ptr<mapcontrol::ValueMapRenderer> SetValues(const QString& layerName,
                                                            const QString& field,
                                                            const QStringList& values,
                                                            int symbolType) {
        auto renderer = viewer_tests::MakeValueRenderer(
            field, values, symbolType, [](int i, mapcontrol::Symbol& symbol) {
                symbol.SetColor(mapcontrol::Bgr(10 * i, 200, 50));
                symbol.SetStyle(i % 4);
            });
        Layer(layerName)->SetRenderer(renderer);
        return renderer;
    }

    QStringList Texts() const {
        QStringList texts;
        for (int i = 0; i < form_->ListBox1->count(); ++i) {
            texts << form_->ListBox1->item(i)->text();
        }
        return texts;
    }

    QImage Picture(int row) const {
        return form_->ListBox1->item(row)->data(legend::kPictureRole).value<QImage>();
    }

    static QString Heading(const QString& display, const QString& field) {
        return " ***" + display + "***" + QString(72, ' ') + "," + field;
    }

    support::TestHome home_;
    platform::ScopedScriptedDialogs dialogs_;
    ViewerWindows windows_;
    std::unique_ptr<TForm1> form_;
};

TEST_F(LegendFormTest, EmptyThemeListGivesEmptyLegend) {
    form_->SpeedButton18Click();
    EXPECT_EQ(form_->ListBox1->count(), 0);
    EXPECT_EQ(form_->Classification.LegendBitmapLast, -1);
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(LegendFormTest, SectionsOfCheckedShapefileThemes) {
    ASSERT_TRUE(Add("nc"));                   // position 2 after the next two
    ASSERT_TRUE(Add("rios"));                 // position 1
    ASSERT_TRUE(Add("naturalearth_cities"));  // position 0
    SetValues("nc", "NAME", {"Ashe", "Alleghany"}, 2);
    SetValues("rios", "TIPO", {"perene", "intermitente"}, 1);
    SetValues("naturalearth_cities", "name", {"Lisbon"}, 0);
    dialogs_.messages.clear();

    form_->SpeedButton18Click();
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_EQ(Texts(), (QStringList{Heading("naturalearth_cities.shp", "name"), "Lisbon", "  ",
                                    Heading("rios.shp", "TIPO"), "perene", "intermitente", "  ",
                                    Heading("nc.shp", "NAME"), "Ashe", "Alleghany"}));
    EXPECT_EQ(form_->Classification.LegendBitmapLast, 4);
    EXPECT_EQ(form_->LegendBitmaps.size(), 5u);
    // Headings and blanks carry the 10 x 10 separator, classes their 15 x 15 swatch drawn from
    // the class symbol: Ashe is solid (style 0), Alleghany style 1 (white).
    EXPECT_EQ(Picture(0).size(), QSize(10, 10));
    EXPECT_EQ(Picture(2).size(), QSize(10, 10));
    EXPECT_EQ(Picture(1).size(), QSize(15, 15));
    EXPECT_EQ(Picture(8).pixel(7, 7) | 0xff000000u, qRgb(0, 200, 50));
    EXPECT_EQ(Picture(9).pixel(7, 7) | 0xff000000u, qRgb(255, 255, 255));
    EXPECT_EQ(Picture(8), legend::DrawSwatch({23, false, mapcontrol::Bgr(0, 200, 50), 0}));
    EXPECT_EQ(Picture(4), legend::DrawSwatch({22, false, mapcontrol::Bgr(0, 200, 50), 0}));
    EXPECT_EQ(Picture(5), legend::DrawSwatch({22, false, mapcontrol::Bgr(10, 200, 50), 1}));
    EXPECT_EQ(Picture(1), legend::DrawSwatch({21, false, mapcontrol::Bgr(0, 200, 50), 0}));

    // Unchecking the top theme: the next section starts the legend, without a blank entry.
    SetChecked(0, false);
    form_->SpeedButton18Click();
    EXPECT_EQ(Texts().first(), Heading("rios.shp", "TIPO"));
    EXPECT_EQ(form_->ListBox1->count(), 7);
    EXPECT_EQ(form_->Classification.LegendBitmapLast, 3);
}

TEST_F(LegendFormTest, ImageThemeFirstGivesBlankEntryFirst) {
    ASSERT_TRUE(Add("nc"));
    ASSERT_TRUE(Add("geomatrix", "tif"));
    SetValues("nc", "NAME", {"Ashe"}, 2);
    dialogs_.messages.clear();
    form_->SpeedButton18Click();
    EXPECT_EQ(Texts(), (QStringList{"  ", Heading("nc.shp", "NAME"), "Ashe"}));
}

TEST_F(LegendFormTest, ClassBreaksSectionFromItsOwnBreaks) {
    ASSERT_TRUE(Add("nc"));
    auto breaks = mapcontrol::CreateClassBreaksRenderer();
    breaks->SetField("AREA");
    breaks->SetSymbolType(2);
    breaks->SetBreakCount(2);
    breaks->SetBreak(0, 1.5);
    breaks->SetBreak(1, 10.0);
    Layer("nc")->SetRenderer(breaks);
    form_->Themes().SetStatistical(0, 1);
    // Another classification's table does not label this theme.
    form_->Classification.ClassBreakValues = {0, 99, 100};
    form_->SpeedButton18Click();
    EXPECT_EQ(Texts(), (QStringList{"nc", "<    1.5000", "    1.5000-   10.0000", ">   10.0000"}));
    EXPECT_EQ(Picture(1), legend::DrawSwatch({23, true, breaks->Symbol(0)->Color(), 0}));
}

TEST_F(LegendFormTest, LabelPlacerThemeListsItsBackgroundClasses) {
    ASSERT_TRUE(Add("nc"));
    auto values = SetValues("nc", "NAME", {"Ashe", "Wake"}, 2);
    auto labels = mapcontrol::CreateLabelPlacer();
    labels->SetField("NAME");
    labels->SetBackgroundRenderer(values);
    Layer("nc")->SetRenderer(labels);
    form_->SpeedButton18Click();
    EXPECT_EQ(Texts(), (QStringList{Heading("nc.shp", "NAME"), "Ashe", "Wake"}));
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(LegendFormTest, TooManyClassesStopsWithMessageKeepingEntriesSoFar) {
    ASSERT_TRUE(Add("nc"));
    QStringList values;
    for (int i = 0; i < legend::kMaxSwatches + 5; ++i) {
        values << QString::number(i);
    }
    SetValues("nc", "NAME", values, 2);
    form_->SpeedButton18Click();
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{legend::kTooManyClassesMessage});
    EXPECT_EQ(form_->Classification.LegendBitmapLast, 5000);
    EXPECT_EQ(form_->ListBox1->count(), 1 + legend::kMaxSwatches);
}

// A checked theme whose layer left the map is named as such, and the other themes keep their
// sections.
TEST_F(LegendFormTest, MissingLayerIsNamedAndTheOtherThemesListed) {
    ASSERT_TRUE(Add("nc"));
    ASSERT_TRUE(Add("rios"));
    SetValues("nc", "NAME", {"Ashe", "Wake"}, 2);
    ASSERT_TRUE(form_->CheckListBox1->item(0)->text().toLower().startsWith("rios"));
    form_->Map1->Layers().Remove(0);  // the rivers' layer, first on the map as in the list
    dialogs_.messages.clear();
    form_->SpeedButton18Click();
    EXPECT_EQ(dialogs_.messages,
              std::vector<QString>{legend::ThemesWithoutLayerMessage({"C:\\amostra\\rios.shp"})});
    ASSERT_GE(Texts().size(), 3);
    EXPECT_EQ(Texts().mid(Texts().size() - 3),
              (QStringList{Heading("nc.shp", "NAME"), "Ashe", "Wake"}));
    EXPECT_EQ(form_->Classification.LegendBitmapLast, 1);
}

TEST_F(LegendFormTest, RebuildReplacesPreviousLegend) {
    ASSERT_TRUE(Add("nc"));
    SetValues("nc", "NAME", {"Ashe", "Wake", "Dare"}, 2);
    form_->SpeedButton18Click();
    ASSERT_EQ(form_->ListBox1->count(), 4);
    SetValues("nc", "NAME", {"Ashe"}, 2);
    form_->SpeedButton18Click();
    EXPECT_EQ(form_->ListBox1->count(), 2);
    EXPECT_EQ(form_->LegendBitmaps.size(), 1u);
    EXPECT_EQ(form_->Classification.LegendBitmapLast, 0);
}

TEST_F(LegendFormTest, TabAndMenuBuildTheLegendWithoutPressingTheButton) {
    ASSERT_TRUE(Add("nc"));
    SetValues("nc", "NAME", {"Ashe"}, 2);
    form_->ListBox1->clear();
    form_->PageControl1->setCurrentIndex(1);
    EXPECT_EQ(form_->ListBox1->count(), 2);
    EXPECT_FALSE(form_->SpeedButton18->Down());
    form_->ListBox1->clear();
    form_->PageControl1->setCurrentIndex(0);  // the theme tab builds nothing
    EXPECT_EQ(form_->ListBox1->count(), 0);
    form_->Ativaedesativa2->trigger();
    EXPECT_EQ(form_->ListBox1->count(), 2);
    form_->ListBox1->clear();
    form_->show();
    form_->ListBox1->clear();  // showing the window builds the legend too
    support::Click(form_->SpeedButton18);
    EXPECT_EQ(form_->ListBox1->count(), 2);
}

TEST_F(LegendFormTest, ShowingTheWindowBuildsTheLegend) {
    ASSERT_TRUE(Add("nc"));
    SetValues("nc", "NAME", {"Ashe"}, 2);
    form_->ListBox1->clear();
    form_->show();
    EXPECT_EQ(Texts(), (QStringList{Heading("nc.shp", "NAME"), "Ashe"}));
}

TEST_F(LegendFormTest, EntriesAreTwentyPixelsHighAndDrawnPictureFirst) {
    ASSERT_TRUE(Add("nc"));
    SetValues("nc", "NAME", {"Ashe"}, 2);
    form_->SpeedButton18Click();
    form_->resize(1000, 700);
    form_->show();
    form_->PageControl1->setCurrentIndex(1);
    form_->ListBox1->scrollToItem(form_->ListBox1->item(0), QAbstractItemView::PositionAtTop);
    EXPECT_EQ(form_->ListBox1->sizeHintForRow(0), 20);
    EXPECT_EQ(form_->ListBox1->sizeHintForRow(1), 20);
    const QImage shot = form_->ListBox1->viewport()->grab().toImage();
    const QRect classRow = form_->ListBox1->visualItemRect(form_->ListBox1->item(1));
    EXPECT_EQ(classRow.height(), 20);
    // The swatch of the class sits at (left + 2, top + 2): its black corner, its colour inside.
    const QPoint corner = classRow.topLeft() + QPoint(2, 2);
    EXPECT_EQ(shot.pixel(corner) | 0xff000000u, qRgb(0, 0, 0));
    EXPECT_EQ(shot.pixel(corner + QPoint(7, 7)) | 0xff000000u, qRgb(0, 200, 50));
}

TEST_F(LegendFormTest, ClassClickRefusals) {
    ASSERT_TRUE(Add("nc"));
    ASSERT_TRUE(Add("rios"));
    SetValues("nc", "NAME", {"Ashe"}, 2);
    dialogs_.messages.clear();

    // Two themes shown.
    form_->ListBox1Click();
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{legend::kOneThemeClickMessage});

    // The theme in question is statistical: that message first.
    dialogs_.messages.clear();
    form_->SelectTheme(1);
    form_->Themes().SetStatistical(1, 1);
    form_->ListBox1Click();
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{legend::kStatisticalClickMessage});

    // Exactly one theme shown: no message (the symbol editor's turn).
    dialogs_.messages.clear();
    form_->Themes().SetStatistical(1, 0);
    SetChecked(0, false);
    form_->ListBox1Click();
    EXPECT_TRUE(dialogs_.messages.empty());

    // Nothing selected and two shown: the theme in question is position 1.
    dialogs_.messages.clear();
    SetChecked(0, true);
    form_->CheckListBox1->clearSelection();
    form_->Themes().SetStatistical(1, 1);
    form_->ListBox1Click();
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{legend::kStatisticalClickMessage});
}

// A click on a class answers about the theme whose section holds it, not about the theme chosen
// in the theme list.
TEST_F(LegendFormTest, ClassClickAnswersAboutTheClickedTheme) {
    ASSERT_TRUE(Add("nc"));
    ASSERT_TRUE(Add("rios"));  // position 0
    SetValues("nc", "NAME", {"Ashe"}, 2);
    SetValues("rios", "TIPO", {"cidade"}, 1);
    form_->resize(1000, 700);
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    form_->PageControl1->setCurrentIndex(1);
    support::Click(form_->SpeedButton18);
    ASSERT_EQ(Texts().size(), 5);
    const auto pressClass = [&](const QString& text) {
        dialogs_.messages.clear();
        QListWidget* legendList = form_->ListBox1;
        const QList<QListWidgetItem*> found = legendList->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        legendList->scrollToItem(found[0]);
        // On the class's text, near its left end: the entries are wider than the list.
        const QRect entry = legendList->visualItemRect(found[0]);
        support::Click(legendList->viewport(),
                                         QPoint(entry.left() + 30, entry.center().y()));
    };
    struct Row {
        const char* name;
        int statistical;  // the position marked statistical
        int selected;     // the theme chosen in the theme list
        const char* clicked;
        QString message;
    };
    const Row rows[] = {
        {"selected statistical, clicked not", 1, 1, "cidade", legend::kOneThemeClickMessage},
        {"clicked statistical, selected not", 0, 1, "cidade", legend::kStatisticalClickMessage},
        {"the other class", 0, 1, "Ashe", legend::kOneThemeClickMessage},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        for (int i = 0; i < 2; ++i) {
            form_->Themes().SetStatistical(i, i == row.statistical ? 1 : 0);
        }
        form_->SelectTheme(row.selected);
        pressClass(row.clicked);
        EXPECT_EQ(dialogs_.messages, std::vector<QString>{row.message});
    }
}

TEST_F(LegendFormTest, MouseOverLegendEndsHoverTips) {
    form_->Modes.FeatureTipArmed = 1;
    form_->SpeedButton19->SetDown(true);
    form_->ListBox1MouseMove();
    EXPECT_EQ(form_->Modes.FeatureTipArmed, 0);
    EXPECT_FALSE(form_->SpeedButton19->Down());
}

// The legend of the sample project (points, lines, polygons), saved for looking at: one column
// per section, each scrolled to its heading.
TEST_F(LegendFormTest, SampleProjectLegendPicture) {
    if (!QFile::exists(home_.DriveC() + "/amostra/amostra.jjj")) {
        GTEST_SKIP() << "sample project missing";
    }
    // Palettes beside three of its themes, so the legend shows styles and colours of each kind
    // (Lobamba is pure red: its marker shows the list's background).
    const QString fixtures = support::FixturesFolder();
    for (const auto& [from, to] :
         {std::pair{"olinda1_bairros.cor", "OLINDA1.COR"},
          std::pair{"nc_limites.cor", "nc_limites.cor"},
          std::pair{"naturalearth_cities.cor", "naturalearth_cities.cor"}}) {
        QFile::copy(fixtures + "/palettes/" + from, home_.DriveC() + "/amostra/" + to);
    }
    dialogs_.openFileNames.push_back("C:\\amostra\\amostra.jjj");
    form_->Projeto1Click();
    ASSERT_GE(form_->CheckListBox1->count(), 3);
    dialogs_.messages.clear();
    form_->SpeedButton18Click();
    EXPECT_TRUE(dialogs_.messages.empty());

    form_->resize(1000, 700);
    form_->show();
    form_->PageControl1->setCurrentIndex(1);
    QListWidget* list = form_->ListBox1;
    std::vector<int> headings;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->text().startsWith(" ***")) {
            headings.push_back(i);
        }
    }
    ASSERT_GE(headings.size(), 3u);
    std::vector<QImage> columns;
    for (int row : headings) {
        list->scrollToItem(list->item(row), QAbstractItemView::PositionAtTop);
        columns.push_back(list->viewport()->grab().toImage());
    }
    QImage sheet(static_cast<int>(columns.size()) * (columns[0].width() + 4), columns[0].height(),
                 QImage::Format_RGB32);
    sheet.fill(Qt::darkGray);
    {
        QPainter p(&sheet);
        for (size_t i = 0; i < columns.size(); ++i) {
            p.drawImage(static_cast<int>(i) * (columns[0].width() + 4), 0, columns[i]);
        }
    }
    EXPECT_TRUE(sheet.save(support::ArtifactsFolder() + "/legend_sample_project.png"));
}

}  // namespace

// A click on a theme's check box, as on its name, chooses the theme and runs the list's click:
// with the legend shown, the legend follows the new check marks at once.
TEST_F(LegendFormTest, ClickOnAThemesCheckBoxChoosesItAndRebuildsTheLegend) {
    ASSERT_TRUE(Add("nc"));
    ASSERT_TRUE(Add("rios"));  // position 0
    SetValues("nc", "NAME", {"Ashe"}, 2);
    SetValues("rios", "TIPO", {"perene"}, 1);
    form_->resize(1024, 740);
    form_->show();
    QCoreApplication::processEvents();
    support::Click(form_->SpeedButton18);
    ASSERT_TRUE(form_->SpeedButton18->Down());
    ASSERT_EQ(form_->ListBox1->count(), 5);
    QListWidget* list = form_->CheckListBox1;
    list->setCurrentRow(0);

    QListWidgetItem* item = list->item(1);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, CheckBoxOf(*list, *item).center());

    EXPECT_EQ(item->checkState(), Qt::Unchecked);
    EXPECT_EQ(list->currentRow(), 1) << "the pressed theme is the chosen one";
    EXPECT_EQ(Texts(), (QStringList{Heading("rios.shp", "TIPO"), "perene"}))
        << "the legend lists the checked themes only";
}
