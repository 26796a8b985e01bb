// The tool group (at most one map tool down, all may be up) and the radio group (ItemIndex,
// -1 for none, clicks of the user only).

#include <gtest/gtest.h>

#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include "viewer/radio_group.h"
#include "viewer/speed_button.h"
#include "viewer/tool_group.h"

namespace {

// Three buttons share group index 1 and belong to one ToolGroup on a shown panel, as the map tools
// do.
struct Tools {
    QWidget panel;
    ToolGroup group;
    SpeedButton* pan = new SpeedButton("pan", &panel);
    SpeedButton* zoom = new SpeedButton("zoom", &panel);
    SpeedButton* identify = new SpeedButton("identify", &panel);

    Tools() {
        for (SpeedButton* b : {pan, zoom, identify}) {
            // Setting the group index before Add puts all three in the same exclusive group.
            b->SetGroupIndex(1);
            group.Add(b);
        }
        // The panel is shown so that QTest mouse clicks reach the buttons.
        panel.show();
    }
};

TEST(ToolGroup, PressingAToolRaisesTheOtherAndPressingItAgainLeavesAllUp) {
    Tools tools;
    EXPECT_EQ(tools.group.DownButton(), nullptr);

    QTest::mouseClick(tools.pan, Qt::LeftButton);
    EXPECT_EQ(tools.group.DownButton(), tools.pan);

    QTest::mouseClick(tools.zoom, Qt::LeftButton);
    EXPECT_TRUE(tools.zoom->Down());
    EXPECT_FALSE(tools.pan->Down());

    // A second click on the button that is already down raises it, leaving the group with no
    // button down.
    QTest::mouseClick(tools.zoom, Qt::LeftButton);
    EXPECT_FALSE(tools.zoom->Down());
    EXPECT_EQ(tools.group.DownButton(), nullptr);
}

TEST(ToolGroup, DownFromCodeKeepsTheGroupExclusiveAndRunsNoHandler) {
    Tools tools;
    QSignalSpy clicks(tools.identify, &QAbstractButton::clicked);
    // Pressing identify from code raises pan, as a click would, but emits no clicked signal.
    tools.pan->SetDown(true);
    tools.identify->SetDown(true);
    EXPECT_FALSE(tools.pan->Down());
    EXPECT_TRUE(tools.identify->Down());
    EXPECT_EQ(clicks.count(), 0);

    tools.identify->SetDown(false);
    EXPECT_EQ(tools.group.DownButton(), nullptr);
    tools.zoom->SetDown(true);
    // ReleaseAll raises whatever button is down, here zoom, and leaves the group empty.
    tools.group.ReleaseAll();
    EXPECT_EQ(tools.group.DownButton(), nullptr);
}

TEST(SpeedButton, PushButtonsNeverStayDown) {
    QWidget panel;
    SpeedButton button("push", &panel);
    // With no group index set, the button neither stays down when set from code nor when clicked.
    button.SetDown(true);
    EXPECT_FALSE(button.Down());
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_FALSE(button.Down());
}

TEST(SpeedButton, ToggleOfItsOwnGroupStaysDownUntilPressedAgain) {
    QWidget panel;
    SpeedButton button("legend", &panel);
    // Group index 3 with no other members: each click flips the button between down and up.
    button.SetGroupIndex(3);
    panel.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_TRUE(button.Down());
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_FALSE(button.Down());
}

TEST(RadioGroup, ItemIndexFromCodeIsSilentAndMinusOneChoosesNothing) {
    RadioGroup group("RadioGroup1", "Navegação");
    group.SetItems({"Visível", "Invisivel"});
    QSignalSpy clicks(&group, &RadioGroup::Clicked);
    EXPECT_EQ(group.ItemIndex(), -1);

    group.SetItemIndex(1);
    EXPECT_EQ(group.ItemIndex(), 1);
    group.SetItemIndex(0);
    EXPECT_EQ(group.ItemIndex(), 0);
    // -1 unchecks every radio button rather than leaving the last choice checked.
    group.SetItemIndex(-1);
    EXPECT_EQ(group.ItemIndex(), -1);
    for (QRadioButton* button : group.findChildren<QRadioButton*>()) {
        EXPECT_FALSE(button->isChecked());
    }
    EXPECT_EQ(clicks.count(), 0);
}

TEST(RadioGroup, UserClickChoosesTheItemAndIsReported) {
    RadioGroup group("RadioGroup1", "Navegação");
    group.SetItems({"Visível", "Invisivel"});
    group.SetItemIndex(1);
    group.show();
    QSignalSpy clicks(&group, &RadioGroup::Clicked);
    const auto buttons = group.findChildren<QRadioButton*>();
    ASSERT_EQ(buttons.size(), 2);
    // The test relies on findChildren listing the buttons in item order, so buttons[0] is the
    // first item.
    QTest::mouseClick(buttons[0], Qt::LeftButton);
    EXPECT_EQ(group.ItemIndex(), 0);
    EXPECT_EQ(clicks.count(), 1);
    // After "none" the user can still choose again.
    group.SetItemIndex(-1);
    QTest::mouseClick(buttons[1], Qt::LeftButton);
    EXPECT_EQ(group.ItemIndex(), 1);
    EXPECT_EQ(clicks.count(), 2);
}

}  // namespace
