// Where top-level windows first appear: centred over the window they belong to (or the screen),
// wholly on the screen; later showings keep the place the user moved them to.

#include "platform/window_position.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace {

using platform::CentredPosition;
using platform::InsideScreenPosition;

TEST(WindowPosition, CentredOverTheOwnerAndWhollyOnTheScreen) {
    const QRect screen(0, 0, 1024, 768);
    const struct {
        const char* name;
        QRect owner;
        QSize frame;
        QPoint expected;
    } rows[] = {
        // A maximised main window: the middle of the screen.
        {"maximised owner", QRect(0, 0, 1024, 768), {422, 365}, {301, 201}},
        {"odd sizes round alike", QRect(0, 0, 1023, 767), {421, 364}, {301, 201}},
        {"smaller owner", QRect(100, 50, 600, 400), {300, 200}, {250, 150}},
        // Larger than its owner: still centred over it, spilling over its edges.
        {"window larger than its owner", QRect(300, 300, 200, 100), {400, 300}, {200, 200}},
        // Centred over an owner near an edge, it would leave the screen: it moves back in.
        {"owner at the bottom right", QRect(800, 600, 300, 200), {400, 300}, {624, 468}},
        {"owner at the top left", QRect(-50, -20, 200, 150), {400, 300}, {0, 0}},
        // No owner, or one off the screen (a hidden window): the middle of the screen.
        {"no owner", QRect(), {400, 300}, {312, 234}},
        {"owner off the screen", QRect(3000, 3000, 400, 300), {400, 300}, {312, 234}},
        // Larger than the screen: its title bar stays on it.
        {"window larger than the screen", QRect(0, 0, 1024, 768), {1200, 900}, {0, 0}},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(CentredPosition(row.owner, row.frame, screen), row.expected) << row.name;
    }
}

TEST(WindowPosition, ScreenThatDoesNotStartAtTheOriginIsRespected) {
    // A second screen right of the first, its top taken by a panel.
    const QRect screen(1280, 30, 1024, 738);
    EXPECT_EQ(CentredPosition(QRect(1280, 30, 1024, 738), {400, 300}, screen), QPoint(1592, 249));
    EXPECT_EQ(CentredPosition(QRect(), {400, 300}, screen), QPoint(1592, 249));
    EXPECT_EQ(CentredPosition(QRect(2200, 0, 300, 200), {400, 300}, screen), QPoint(1904, 30));
}

TEST(WindowPosition, GrownFrameMovesBackInsideTheScreen) {
    const QRect screen(0, 0, 1024, 768);
    struct Row {
        const char* name;
        QPoint at;
        QSize frame;
        QPoint expected;
    } rows[] = {
        {"inside stays", {100, 100}, {300, 400}, {100, 100}},
        {"past the bottom moves up", {760, 330}, {290, 650}, {734, 118}},
        {"past the right moves left", {900, 10}, {300, 200}, {724, 10}},
        {"above and left of the screen moves in", {-20, -5}, {300, 200}, {0, 0}},
        {"taller than the screen keeps its title bar in", {10, 300}, {300, 900}, {10, 0}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(InsideScreenPosition(row.at, row.frame, screen), row.expected) << row.name;
    }
    // A screen that does not start at the origin.
    EXPECT_EQ(InsideScreenPosition({2300, 700}, {300, 200}, QRect(1280, 30, 1024, 738)),
              QPoint(2004, 568));
}

// A real top-level window on the offscreen screen: the first showing centres it over its
// owner; once the user has moved it, hiding and showing it again leaves it there.
TEST(WindowPosition, FirstShowingCentresLaterShowingsKeepTheUsersPlace) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget owner;
    owner.setGeometry(QRect(screen.topLeft() + QPoint(40, 60), QSize(600, 450)));
    owner.show();
    QWidget tool(nullptr, Qt::Window);
    tool.resize(300, 200);
    platform::CentreOnFirstShow(tool, [&owner] { return owner.frameGeometry(); });

    tool.show();
    const QRect frame = tool.frameGeometry();
    EXPECT_TRUE(screen.contains(frame));
    EXPECT_TRUE(owner.frameGeometry().contains(frame));
    EXPECT_LE((frame.center() - owner.frameGeometry().center()).manhattanLength(), 16);

    const QPoint moved = tool.pos() + QPoint(70, -30);
    tool.move(moved);
    tool.hide();
    owner.move(owner.pos() + QPoint(20, 20));  // the owner moving does not pull it along
    tool.show();
    EXPECT_EQ(tool.pos(), moved);
}

TEST(WindowPosition, OwnerHangingOffTheScreenStillLeavesTheWindowOnIt) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const QRect owner(screen.right() - 150, screen.bottom() - 100, 600, 450);
    QWidget tool(nullptr, Qt::Window);
    tool.resize(400, 300);
    platform::CentreOnFirstShow(tool, [owner] { return owner; });
    tool.show();
    EXPECT_TRUE(screen.contains(tool.frameGeometry()));
    EXPECT_TRUE(tool.frameGeometry().intersects(owner));
}

TEST(WindowPosition, WithoutAnOwnerTheWindowOpensInTheMiddleOfItsScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QWidget window(nullptr, Qt::Window);
    window.resize(400, 300);
    platform::CentreOnFirstShow(window, {});
    window.show();
    EXPECT_TRUE(screen.contains(window.frameGeometry()));
    EXPECT_LE((window.frameGeometry().center() - screen.center()).manhattanLength(), 16);
}

}  // namespace
