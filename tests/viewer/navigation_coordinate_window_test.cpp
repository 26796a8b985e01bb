// The coordinate window's controls as the navigation handlers and the user find them.

#include <gtest/gtest.h>

#include <ostream>

#include <QLabel>
#include <QLineEdit>

#include "coordinate_window_host.h"
#include "viewer/dialogs/coordinate_zoom_window.h"
#include "viewer/lazy_window.h"
#include "viewer/radio_group.h"
#include "viewer/speed_button.h"

namespace {

// A handle given the window reads as it while the window lives, and as none once it is gone.
TEST(CoordinateWindow, IsTheOneForm14WhileItLives) {
    // The handle is declared outside the host's scope so it outlives the window it is given.
    LazyWindow<TForm14> Form14;
    {
        // The host, and with it the window, is destroyed at the closing brace, before Made() is
        // asked.
        viewer_tests::CoordinateWindowHost h;
        TForm14& window = h.window;
        Form14 = &window;
        EXPECT_EQ(Form14.get(), &window);
        EXPECT_EQ(window.objectName(), "Form14");
        EXPECT_EQ(window.windowTitle(), "Quintara -Ulvena");
        EXPECT_EQ(window.TitleLabel->text(), "Area de zoom - GMS");
    }
    // Made() turns false once the host is gone, with nothing assigned to the handle again.
    EXPECT_FALSE(Form14.Made());
}

// Twelve degree, minute and second boxes are on and editable, the four decimal boxes exist but are
// hidden, and no Edit5 exists at all.
TEST(CoordinateWindow, DegreeBoxesShownDecimalBoxesHidden) {
    viewer_tests::CoordinateWindowHost h;
    TForm14& window = h.window;
    for (const char* name : {"Edit1", "Edit2", "Edit3", "Edit7", "Edit8", "Edit9", "Edit4",
                             "Edit13", "Edit14", "Edit10", "Edit11", "Edit12"}) {
        auto* box = window.findChild<QLineEdit*>(name);
        ASSERT_NE(box, nullptr) << name;
        // isVisibleTo asks whether the box would show with the window, so the window need not be
        // on screen.
        EXPECT_TRUE(box->isVisibleTo(&window)) << name;
        EXPECT_FALSE(box->isReadOnly()) << name;
    }
    for (const char* name : {"Edit15", "Edit16", "Edit17", "Edit18"}) {
        auto* box = window.findChild<QLineEdit*>(name);
        ASSERT_NE(box, nullptr) << name;
        EXPECT_FALSE(box->isVisibleTo(&window)) << name;
    }
    // findChild returns null when no child has the name, so Edit5 is not merely hidden.
    EXPECT_EQ(window.findChild<QLineEdit*>("Edit5"), nullptr);
}

// name is the radio group's object name; caption is UTF-8 because of its accented letters.
struct ChoiceCase {
    const char* name;
    const char* caption;
    QStringList items;
    int start;
};

// Test names show the case, not its bytes.
void PrintTo(const ChoiceCase& c, std::ostream* os) {
    *os << c.name;
}

class CoordinateWindowChoices : public testing::TestWithParam<ChoiceCase> {};

TEST_P(CoordinateWindowChoices, CaptionItemsAndStart) {
    viewer_tests::CoordinateWindowHost h;
    TForm14& window = h.window;
    const ChoiceCase& c = GetParam();
    auto* group = window.findChild<RadioGroup*>(c.name);
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->title(), QString::fromUtf8(c.caption));
    EXPECT_EQ(group->Items(), c.items);
    EXPECT_EQ(group->ItemIndex(), c.start);
}

// Captions and items are compared exactly, doubled and trailing spaces included; only RadioGroup1
// starts on its second item.
INSTANTIATE_TEST_SUITE_P(
    Table, CoordinateWindowChoices,
    testing::Values(
        ChoiceCase{"RadioGroup3", "Valores", {"Graus,minutos e segundos", "décimos de graus"}, 0},
        ChoiceCase{"RadioGroup2",
                   "Quanto a operação de  zoom",
                   {"Não altera contexto", "Altera  contexto "},
                   0},
        ChoiceCase{"RadioGroup1",
                   "Esta_janela_na_tela_apos_zoom",
                   {"Sempre na tela", "Sai da tela apos zoom"},
                   1}),
    [](const auto& info) { return std::string(info.param.name); });

// Each button is found by object name and checked for its caption; only the zoom file save and
// open buttons start disabled.
TEST(CoordinateWindow, ButtonsWithTheirCaptionsFileButtonsDisabled) {
    viewer_tests::CoordinateWindowHost h;
    TForm14& window = h.window;
    // SpeedButton5 comes before SpeedButton4 here; the loop does not depend on order.
    const std::pair<const char*, const char*> buttons[] = {
        {"SpeedButton1", "REALIZA O ZOOM"},        {"SpeedButton2", "Grava arq. tif / tfw"},
        {"SpeedButton3", "Grava arquivo de zoom"}, {"SpeedButton5", "Abre arquivo de zoom"},
        {"SpeedButton4", "Apaga - lat lon"},
    };
    for (const auto& [name, caption] : buttons) {
        auto* button = window.findChild<SpeedButton*>(name);
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->text(), caption);
    }
    EXPECT_TRUE(window.SpeedButton1->isEnabled());
    EXPECT_TRUE(window.SpeedButton2->isEnabled());
    EXPECT_TRUE(window.SpeedButton4->isEnabled());
    EXPECT_FALSE(window.SpeedButton3->isEnabled());
    EXPECT_FALSE(window.SpeedButton5->isEnabled());
}

// The dialogs start with these file names as patterns, and SaveDialog1's filter must offer *.txt.
TEST(CoordinateWindow, DialogsRememberTheirNames) {
    viewer_tests::CoordinateWindowHost h;
    TForm14& window = h.window;
    EXPECT_EQ(window.SavePictureDialog1.FileName, "*.tif");
    EXPECT_EQ(window.SavePictureDialog2.FileName, "*.bmp");
    EXPECT_EQ(window.OpenDialog1.FileName, "*.txt");
    EXPECT_TRUE(window.SaveDialog1.Filter.contains("*.txt"));
}

}  // namespace
