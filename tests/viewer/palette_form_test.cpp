// Palette files through the main window: "Grava legenda" with its refusals, and the palette read
// when a theme is added.

#include <gtest/gtest.h>
#include <QTest>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QListWidget>

#include "mapcontrol/class_breaks_renderer.h"
#include "mapcontrol/factories.h"
#include "mapcontrol/layers.h"
#include "mapcontrol/map.h"
#include "mapcontrol/map_layer.h"
#include "mapcontrol/renderers.h"
#include "mapcontrol/value_map_renderer.h"
#include "platform/scripted_dialogs.h"
#include "support/test_data.h"
#include "support/test_home.h"
#include "user_input.h"
#include "value_renderer_fixture.h"
#include "viewer/model/palette_file.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/simplefrm/viewer_windows.h"
#include "viewer/speed_button.h"

using mapcontrol::Bgr;
using support::FixturesFolder;
using support::SamplesFolder;

namespace {

// Fixture that drives the main window TForm1 as a user would. Each test gets its own test home,
// scripted dialogs that record shown messages and supply open-file names, and a fresh form over
// copies of the sample files.
class PaletteFormTest : public testing::Test {
  protected:
    void SetUp() override {
        // The test is skipped, not failed, when the sample shapefile is absent, because every test
        // below relies on the copies in Folder().
        if (!QFile::exists(SamplesFolder() + "/nc.shp")) {
            GTEST_SKIP() << "sample data missing";
        }
        // Only these extensions are copied, so no .cor palette sits in the folder at the start; a
        // test that needs one writes it itself.
        support::CopySamples(Folder(), {"*.shp", "*.shx", "*.dbf", "*.prj", "*.cpg", "*.tif"});
        form_ = std::make_unique<TForm1>(windows_.ForMainWindow());
        // Messages shown while the form is built are dropped so that each test counts only the
        // messages its own clicks produce.
        dialogs_.messages.clear();
    }

    // Native folder that the form sees as C:\amostra, the Windows path used by the file names
    // queued in Add.
    QString Folder() const { return home_.DriveC() + "/amostra"; }

    // Adds a theme the way the user does: it queues a Windows path for the scripted open dialog,
    // then calls the add button's slot. Success means the theme list grew by exactly one. Messages
    // from loading, such as palette problems, are discarded, so a test that checks them clicks the
    // button itself.
    bool Add(const QString& file) {
        const int before = form_->CheckListBox1->count();
        dialogs_.openFileNames.push_back("C:\\amostra\\" + file);
        form_->SpeedButton3Click();
        dialogs_.messages.clear();
        return form_->CheckListBox1->count() == before + 1;
    }

    // Finds the layer by theme name; the cast gives null when the item is not a MapLayer.
    std::shared_ptr<mapcontrol::MapLayer> Layer(const QString& name) const {
        return std::dynamic_pointer_cast<mapcontrol::MapLayer>(form_->Map1->Layers().Item(name));
    }

    // Puts a value renderer on the layer. Class i gets colour Bgr(10*i, 20*i, 30*i) and style i,
    // so class 2 of three, written as a polygon palette, reads "Surry,20,40,60,2". The renderer is
    // returned so that a test can change symbols afterwards.
    std::shared_ptr<mapcontrol::ValueMapRenderer> SetValues(const QString& layerName,
                                                            const QString& field,
                                                            const QStringList& values,
                                                            int symbolType) {
        auto renderer = viewer_tests::MakeValueRenderer(
            field, values, symbolType, [](int i, mapcontrol::Symbol& symbol) {
                symbol.SetColor(Bgr(10 * i, 20 * i, 30 * i));
                symbol.SetStyle(i);
            });
        Layer(layerName)->SetRenderer(renderer);
        return renderer;
    }

    // The check state marks a theme as shown or hidden, and the palette button chooses its theme
    // from it.
    void SetChecked(int row, bool checked) {
        form_->CheckListBox1->item(row)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    }

    // Gives an empty array when the file cannot be opened, so a missing palette compares equal to
    // an empty one.
    QByteArray Read(const QString& name) const {
        QFile file(Folder() + "/" + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // An ASSERT inside a void helper ends only this helper on failure; the calling test carries
    // on.
    void Write(const QString& name, const QByteArray& bytes) const {
        QFile file(Folder() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Members are destroyed in reverse order, so form_ goes first while the windows, the scripted
    // dialogs and the test home still exist.
    support::TestHome home_;
    platform::ScopedScriptedDialogs dialogs_;
    ViewerWindows windows_;
    std::unique_ptr<TForm1> form_;
};

using Messages = std::vector<QString>;

// The header line holds the field and the class count. Each class follows on its own CRLF-ended
// line as value, the three numbers given to Bgr in order, then the fill style. Class 1 is
// Alleghany: colour (10, 20, 30) and style 1.
TEST_F(PaletteFormTest, WritesPolygonPaletteOfSelectedTheme) {
    ASSERT_TRUE(Add("nc.shp"));
    SetValues("nc", "NAME", {"Ashe", "Alleghany", "Surry"}, 2);
    form_->SelectTheme(0);
    // The palette is written to the shapefile's stem with a lower-case .cor extension, beside the
    // theme's file.
    form_->SpeedButton25Click();
    EXPECT_EQ(dialogs_.messages, Messages{palette::kWrittenMessage});
    EXPECT_EQ(Read("nc.cor"), QByteArray("NAME,3\r\nAshe,0,0,0,0\r\nAlleghany,10,20,30,1\r\n"
                                         "Surry,20,40,60,2\r\n"));
}

TEST_F(PaletteFormTest, MenuEntryWritesToo) {
    ASSERT_TRUE(Add("nc.shp"));
    SetValues("nc", "NAME", {"Ashe"}, 2);
    form_->SelectTheme(0);
    // The "Grava legenda" menu action reaches the same writer as the button.
    form_->Gravalegenda1->trigger();
    EXPECT_EQ(dialogs_.messages, Messages{palette::kWrittenMessage});
    EXPECT_FALSE(Read("nc.cor").isEmpty());
}

// Point palettes add a sixth number, the size, after the style. Size 0 is written as 6 and size 9
// stays 9. Porto's style 7 comes out as 0.
TEST_F(PaletteFormTest, PointPaletteWritesSizeSixForSizeZero) {
    ASSERT_TRUE(Add("naturalearth_cities.shp"));
    auto renderer = SetValues("naturalearth_cities", "name", {"Lisbon", "Porto"}, 0);
    renderer->Symbol(0)->SetSize(0);
    renderer->Symbol(1)->SetSize(9);
    renderer->Symbol(1)->SetStyle(7);
    form_->SelectTheme(0);
    form_->SpeedButton25Click();
    EXPECT_EQ(Read("naturalearth_cities.cor"),
              QByteArray("name,2\r\nLisbon,0,0,0,0,6\r\nPorto,10,20,30,0,9\r\n"));
}

// Steps through how the theme to write is chosen. An empty list asks for a selection. With several
// themes shown, only position 0 may be written, and only while it is selected. With exactly one
// theme shown, that theme is written whatever is selected.
TEST_F(PaletteFormTest, WhichThemeAndTheRefusals) {
    // Nothing in the list.
    form_->SpeedButton25Click();
    EXPECT_EQ(dialogs_.messages, Messages{palette::kSelectThemeMessage});
    dialogs_.messages.clear();

    // A newly added theme takes position 0 and pushes earlier ones down, which is why nc ends at
    // position 1.
    ASSERT_TRUE(Add("nc.shp"));                   // position 1
    ASSERT_TRUE(Add("naturalearth_cities.shp"));  // position 0
    SetValues("nc", "NAME", {"Ashe"}, 2);
    SetValues("naturalearth_cities", "name", {"Lisbon"}, 0);

    // Both shown, position 1 selected.
    form_->SelectTheme(1);
    form_->SpeedButton25Click();
    EXPECT_EQ(dialogs_.messages, Messages{palette::kOnlyOneShownMessage});
    // A refusal creates no palette file.
    EXPECT_FALSE(QFile::exists(Folder() + "/nc.cor"));
    dialogs_.messages.clear();

    // Both shown and nothing selected: position 0 is chosen, but a selection is required.
    form_->CheckListBox1->clearSelection();
    form_->SpeedButton25Click();
    EXPECT_EQ(dialogs_.messages, Messages{palette::kSelectThemeMessage});
    dialogs_.messages.clear();

    // Position 0 can be written while others are shown.
    form_->SelectTheme(0);
    form_->SpeedButton25Click();
    EXPECT_EQ(dialogs_.messages, Messages{palette::kWrittenMessage});
    EXPECT_TRUE(QFile::exists(Folder() + "/naturalearth_cities.cor"));
    dialogs_.messages.clear();

    // Only position 1 shown: it is the one written, whatever is selected.
    SetChecked(0, false);
    form_->SelectTheme(0);
    form_->SpeedButton25Click();
    EXPECT_EQ(dialogs_.messages, Messages{palette::kWrittenMessage});
    // Ashe is class 0, so its colour and style are all zeros in the written line.
    EXPECT_EQ(Read("nc.cor"), QByteArray("NAME,1\r\nAshe,0,0,0,0\r\n"));
}

// Each refusal shows its own message and leaves a hand-written palette byte for byte as it was.
// The refusals are a statistical theme, transparency on, and a renderer with no value classes.
TEST_F(PaletteFormTest, RefusalsLeaveTheExistingPaletteAlone) {
    ASSERT_TRUE(Add("nc.shp"));
    SetValues("nc", "NAME", {"Ashe"}, 2);
    form_->SelectTheme(0);
    const QByteArray before("NAME,1\r\nAshe,1,2,3,4\r\n");
    Write("nc.cor", before);

    // Each flag is set back after its click, so that the next click meets one refusal only.
    form_->Themes().SetStatistical(0, 1);
    form_->SpeedButton25Click();
    EXPECT_EQ(dialogs_.messages, Messages{palette::kStatisticalMessage});
    form_->Themes().SetStatistical(0, 0);
    dialogs_.messages.clear();

    form_->Classification.TransparencyOn = 1;
    form_->SpeedButton25Click();
    EXPECT_EQ(dialogs_.messages, Messages{palette::kTransparencyOnMessage});
    form_->Classification.TransparencyOn = 0;
    dialogs_.messages.clear();

    // A class-breaks renderer is not a value renderer, so the writer finds no value classes to
    // save.
    auto breaks = mapcontrol::CreateClassBreaksRenderer();
    breaks->SetField("AREA");
    breaks->SetBreakCount(1);
    Layer("nc")->SetRenderer(breaks);
    form_->SpeedButton25Click();
    EXPECT_EQ(dialogs_.messages, Messages{palette::kNoValueClassesMessage});

    EXPECT_EQ(Read("nc.cor"), before);
}

// For a raster theme the button shows nothing and creates no palette in either letter case.
TEST_F(PaletteFormTest, ImageThemeWritesNothingSilently) {
    ASSERT_TRUE(Add("geomatrix.tif"));
    form_->SelectTheme(0);
    form_->SpeedButton25Click();
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_TRUE(QDir(Folder()).entryList({"*.cor", "*.COR"}).isEmpty());
}

// When a label placer carries a value renderer as its background, the palette is written from that
// background renderer.
TEST_F(PaletteFormTest, LabelledThemeWritesItsBackgroundClasses) {
    ASSERT_TRUE(Add("nc.shp"));
    auto values = SetValues("nc", "NAME", {"Ashe"}, 2);
    auto labels = mapcontrol::CreateLabelPlacer();
    labels->SetBackgroundRenderer(values);
    Layer("nc")->SetRenderer(labels);
    form_->SelectTheme(0);
    form_->SpeedButton25Click();
    EXPECT_EQ(dialogs_.messages, Messages{palette::kWrittenMessage});
    EXPECT_EQ(Read("nc.cor"), QByteArray("NAME,1\r\nAshe,0,0,0,0\r\n"));
}

// A comma inside a value is written unchanged, so "a,b,0,0,0,0" carries an extra field. Two values
// hold commas, yet the warning shows once, before the written message.
TEST_F(PaletteFormTest, CommaValueIsWrittenWithOneWarning) {
    ASSERT_TRUE(Add("nc.shp"));
    SetValues("nc", "NAME", {"a,b", "c,d", "e"}, 2);
    form_->SelectTheme(0);
    form_->SpeedButton25Click();
    EXPECT_EQ(dialogs_.messages,
              (Messages{palette::kCommaInValueMessage, palette::kWrittenMessage}));
    EXPECT_TRUE(Read("nc.cor").startsWith("NAME,3\r\na,b,0,0,0,0\r\n"));
}

// The file bytes are Windows-1252, so "ã" is the single byte 0xE3 and not two UTF-8 bytes.
TEST_F(PaletteFormTest, AccentedValuesAreWrittenInWindows1252) {
    ASSERT_TRUE(Add("olinda1.shp"));
    SetValues("olinda1", "NM_BAIR", {QString::fromUtf8("São Benedito")}, 2);
    form_->SelectTheme(0);
    form_->SpeedButton25Click();
    EXPECT_EQ(Read("olinda1.cor"), QByteArray("NM_BAIR,1\r\nS\xe3o Benedito,0,0,0,0\r\n"));
}

// Adding a theme colours it from the palette beside it, whatever the letter case of the
// palette's name, and a palette written by the window comes back on the next load.
class PaletteNameCase : public PaletteFormTest, public testing::WithParamInterface<const char*> {};

// Copies a fixture palette beside olinda1.shp under the name this parameter gives. The added
// theme's renderer then takes the fixture's field and colours, so the palette is found whatever
// its letter case.
TEST_P(PaletteNameCase, AddedThemeTakesPalette) {
    QFile::copy(FixturesFolder() + "/palettes/olinda1_bairros.cor",
                Folder() + "/" + QString::fromUtf8(GetParam()));
    ASSERT_TRUE(Add("olinda1.shp"));
    const auto renderer =
        std::dynamic_pointer_cast<mapcontrol::ValueMapRenderer>(Layer("olinda1")->Renderer());
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->Field(), "NM_BAIR");
    const int cls = renderer->ClassOf(QString::fromUtf8("Caixa D'Água"));
    ASSERT_GE(cls, 0);
    EXPECT_EQ(renderer->Symbol(cls)->Color(), Bgr(250, 200, 0));
    EXPECT_EQ(renderer->Symbol(cls)->Style(), 7);
}

INSTANTIATE_TEST_SUITE_P(Names, PaletteNameCase,
                         testing::Values("olinda1.cor", "OLINDA1.COR", "Olinda1.Cor"));

// Eleven classes, i from 0 to 10, are written; then the theme is removed and added again so the
// palette beside it is read back. Colours return unchanged, while polygon styles 8 to 10 return as
// 0 because they are written as solid.
TEST_F(PaletteFormTest, PolygonStylesSurviveWriteAndReload) {
    ASSERT_TRUE(Add("nc.shp"));
    const QStringList names{"Ashe",   "Alleghany", "Surry",  "Currituck", "Northampton", "Hertford",
                            "Camden", "Gates",     "Warren", "Stokes",    "Caswell"};
    SetValues("nc", "NAME", names, 2);
    form_->SelectTheme(0);
    form_->SpeedButton25Click();
    ASSERT_EQ(dialogs_.messages, Messages{palette::kWrittenMessage});

    // With the only theme removed, the list must be empty before the theme is added again.
    form_->SpeedButton17Click();  // remove the theme, then load it again
    dialogs_.messages.clear();
    ASSERT_EQ(form_->CheckListBox1->count(), 0) << "theme not removed";
    ASSERT_TRUE(Add("nc.shp"));
    const auto renderer =
        std::dynamic_pointer_cast<mapcontrol::ValueMapRenderer>(Layer("nc")->Renderer());
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->Field(), "NAME");
    for (int i = 0; i < names.size(); ++i) {
        const int cls = renderer->ClassOf(names[i]);
        ASSERT_GE(cls, 0) << names[i].toStdString();
        // Stokes, at i = 9, reads back style 0 and colour (90, 180, 270 clamped by Bgr or not);
        // Currituck, at i = 3, keeps style 3.
        EXPECT_EQ(renderer->Symbol(cls)->Style(), i <= 7 ? i : 0) << i;
        EXPECT_EQ(renderer->Symbol(cls)->Color(), Bgr(10 * i, 20 * i, 30 * i)) << i;
    }
}

}  // namespace

namespace {

// A directory named nc.cor makes the write fail. Exactly one message is shown, and it is not the
// success message. The directory stays, and no file matching nc.cor* or *.tmp is left behind.
TEST_F(PaletteFormTest, FailedWriteIsReportedAndLeavesNoPartialFile) {
    ASSERT_TRUE(Add("nc.shp"));
    SetValues("nc", "NAME", {"Ashe"}, 2);
    form_->SelectTheme(0);
    // Something that is not a file stands where the palette goes.
    ASSERT_TRUE(QDir().mkpath(Folder() + "/nc.cor"));
    form_->SpeedButton25Click();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_NE(dialogs_.messages.front(), palette::kWrittenMessage);
    EXPECT_TRUE(QFileInfo(Folder() + "/nc.cor").isDir());
    EXPECT_EQ(QDir(Folder()).entryList({"nc.cor*", "*.tmp"}, QDir::Files), QStringList());
}

// A palette edited by hand beside a theme the user adds: the message names the file and its bad
// lines, the junk line's class keeps the default colour instead of black, and the class of the
// line past the count takes its colour.
TEST_F(PaletteFormTest, AddedThemeWithJunkPaletteLinesSaysWhichAndKeepsTheGoodOnes) {
    QFile palette(Folder() + "/nc.cor");
    ASSERT_TRUE(palette.open(QIODevice::WriteOnly));
    palette.write(
        "SID74,2\r\n1.000000000000000,abc,xyz,,0\r\n0.000000000000000,0,128,0,0\r\n"
        "2.000000000000000,0,0,255,0\r\n");
    palette.close();
    // The form is shown and exposed so the click goes through the real button widget; Add, by
    // contrast, calls the slot directly and throws messages away.
    form_->resize(1000, 700);
    form_->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form_.get()));
    dialogs_.openFileNames.push_back("C:\\amostra\\nc.shp");
    support::Click(form_->SpeedButton3);  // "Adiciona tema"
    ASSERT_EQ(form_->CheckListBox1->count(), 1);

    // All problems come back in one message, which names the palette by its Windows path and names
    // both line numbers.
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    const QString message = dialogs_.messages.front();
    EXPECT_TRUE(message.contains("C:\\amostra\\nc.cor")) << message.toStdString();
    EXPECT_TRUE(message.contains("A linha 2 foi ignorada")) << message.toStdString();
    EXPECT_TRUE(message.contains("mas a linha 4 também")) << message.toStdString();
    const auto renderer =
        std::dynamic_pointer_cast<mapcontrol::ValueMapRenderer>(Layer("nc")->Renderer());
    ASSERT_TRUE(renderer);
    EXPECT_EQ(renderer->Field(), "SID74");
    const int junk = renderer->ClassOf("1.000000000000000");
    ASSERT_GE(junk, 0);
    // The unreadable line leaves its class with the default colour for its class index, not black
    // from zeroed fields.
    EXPECT_EQ(renderer->Symbol(junk)->Color(), mapcontrol::DefaultClassColor(junk));
    EXPECT_EQ(renderer->Symbol(renderer->ClassOf("0.000000000000000"))->Color(), Bgr(0, 128, 0));
    EXPECT_EQ(renderer->Symbol(renderer->ClassOf("2.000000000000000"))->Color(), Bgr(0, 0, 255));
}

}  // namespace
