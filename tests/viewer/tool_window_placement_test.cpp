// The main window's tool windows (classification, attribute queries, labels, symbol editors,
// about, help) on the real main window: their first showing lands centred over the main window
// and wholly on the screen, never pushed into the screen's top-left corner over the theme list;
// later showings keep the place the user moved them to. CTest also runs these on screens of
// 1280 x 1024 and 1024 x 768.

#include <QCoreApplication>
#include <QPainter>
#include <QScreen>
#include <functional>

#include "make_window.h"
#include "support/shapefile_writer.h"
#include "support/test_data.h"
#include "viewer/dialogs/about_window.h"
#include "viewer/dialogs/classification_window.h"
#include "viewer/dialogs/help_window.h"
#include "viewer/dialogs/label_window.h"
#include "viewer/dialogs/point_symbol_window.h"
#include "viewer/dialogs/polygon_symbol_window.h"
#include "viewer/dialogs/query_window.h"
#include "viewer/speed_button.h"
#include "viewer_fixture.h"

namespace viewer_tests {
namespace {

// A tool window and the main window's command that opens it.
struct ToolWindow {
    // Label used in failure messages, the window under test, and the main-window action that opens
    // it.
    const char* name;
    QWidget* window;
    std::function<void(TForm1&)> open;
};

class ToolWindowPlacement : public ViewerFixture {
  protected:
    // Builds each tool window over the real main window, then records the screen's available area,
    // which is what the placement checks measure against.
    void SetUp() override {
        TForm1& form = MakeForm();
        form4_ =
            MakeWindow(windows_.Form4, form.Classification, *form.Map1, form, form, form, form);
        form5_ = MakeWindow(windows_.Form5, form, form, form, form);
        form6_ = MakeWindow(windows_.Form6);
        form7_ = MakeWindow(windows_.Form7);
        form9_ = MakeWindow(windows_.Form9, form.SymbolEditors, *form.Map1, form, form, form);
        form11_ = MakeWindow(windows_.Form11, form.SymbolEditors, *form.Map1, form, form, form);
        form13_ = MakeWindow(windows_.Form13, *form.Map1, form, form, form, form);
        screen_ = form.screen()->availableGeometry();

        // Writes a one-polygon shapefile and scripts the open-file dialog with its path, so
        // SpeedButton3Click loads it as a theme; a theme is then selected.
        const QString path = home_.DriveC() + "/dados/geo.shp";
        ASSERT_TRUE(support::WriteShapefile(
            path, wkbPolygon, {{"SIGLA_UNID"}},
            {{support::PolygonWkt({{0, 0}, {10, 0}, {10, 10}, {0, 10}}), {"Ka"}}}));
        dialogs_.openFileNames.push_back("C:\\dados\\geo.shp");
        form.SpeedButton3Click();
        form.SelectTheme(0);
        // Clears the loading messages, so a failure message shows only what the tool windows
        // reported.
        dialogs_.messages.clear();
    }
    // Destroys the tool windows in the reverse of their creation order, before the fixture's own
    // teardown.
    void TearDown() override {
        form13_.reset();
        form11_.reset();
        form9_.reset();
        form7_.reset();
        form6_.reset();
        form5_.reset();
        form4_.reset();
    }

    // The classification and query entries press their button down before running its click
    // handler, as a user's click leaves the button down when the handler runs.
    std::vector<ToolWindow> Windows() {
        return {
            {"classification", form4_.get(),
             [](TForm1& f) {
                 f.SpeedButton9->SetDown(true);
                 f.SpeedButton9Click();
             }},
            {"queries", form5_.get(),
             [](TForm1& f) {
                 f.SpeedButton10->SetDown(true);
                 f.SpeedButton10Click();
             }},
            {"labels", form13_.get(), [](TForm1& f) { f.SpeedButton34Click(); }},
            {"polygon symbols", form11_.get(), [](TForm1& f) { f.ShowPolygonSymbolEditor(); }},
            {"point and line symbols", form9_.get(),
             [](TForm1& f) { f.ShowPointLineSymbolEditor(); }},
            {"about", form6_.get(), [](TForm1& f) { f.SpeedButton15Click(); }},
            {"help", form7_.get(), [](TForm1& f) { f.SpeedButton16Click(); }},
        };
    }

    // Opens each window as the user does, then closes it again.
    void OpenAndCheckEach(const std::string& where) {
        // The main window's frame is read once, before any tool window opens.
        const QRect main = Form().frameGeometry();
        for (const ToolWindow& tool : Windows()) {
            tool.open(Form());
            QCoreApplication::processEvents();
            const std::string name = std::string(tool.name) + ", " + where;
            ASSERT_TRUE(tool.window->isVisible())
                << name << ": " << Messages().join("; ").toStdString();
            const QRect frame = tool.window->frameGeometry();
            // A window that fits on the screen must lie wholly inside it; a larger one only needs
            // its top-left corner, and so its title bar, on screen.
            if (frame.width() <= screen_.width() && frame.height() <= screen_.height()) {
                EXPECT_TRUE(screen_.contains(frame)) << name;
            } else {
                EXPECT_TRUE(screen_.contains(frame.topLeft())) << name;  // its title bar
            }
            // Only the visible part of the main window counts. When the main window hangs off the
            // bottom right, the intersection is small, and the containment check below is skipped
            // for any window larger than it.
            const QRect mainOnScreen = main.intersected(screen_);
            if (frame.width() <= mainOnScreen.width() && frame.height() <= mainOnScreen.height()) {
                EXPECT_TRUE(mainOnScreen.contains(frame)) << name;
            }
            // The centring check runs only when the whole main window is on screen and the tool
            // window fits inside it; it allows 8 pixels horizontally and 16 vertically.
            if (screen_.contains(main) && frame.width() <= main.width() &&
                frame.height() <= main.height()) {
                // Centred, give or take the title bar the window manager adds.
                EXPECT_LE(std::abs(frame.center().x() - main.center().x()), 8) << name;
                EXPECT_LE(std::abs(frame.center().y() - main.center().y()), 16) << name;
            }
            // Each window is closed before the next opens, so every one is checked on its own
            // first showing.
            tool.window->close();
        }
    }

    // Composes the main window and the tool window over a dark grey screen-sized image, each
    // offset by the screen's top-left. geometry() leaves out the window-manager frame, so no title
    // bars are drawn.
    QImage Screenshot(QWidget& tool) {
        QImage picture(screen_.size(), QImage::Format_RGB32);
        picture.fill(Qt::darkGray);
        QPainter painter(&picture);
        for (QWidget* w : std::initializer_list<QWidget*>{&Form(), &tool}) {
            painter.drawPixmap(w->geometry().topLeft() - screen_.topLeft(), w->grab());
        }
        return picture;
    }

    // For example "1280x1024", used in failure messages and in screenshot file names.
    QString ScreenName() const {
        return QString("%1x%2").arg(screen_.width()).arg(screen_.height());
    }

    QRect screen_;
    std::unique_ptr<TForm4> form4_;
    std::unique_ptr<TForm5> form5_;
    std::unique_ptr<TForm6> form6_;
    std::unique_ptr<TForm7> form7_;
    std::unique_ptr<TForm9> form9_;
    std::unique_ptr<TForm11> form11_;
    std::unique_ptr<TForm13> form13_;
};

TEST_F(ToolWindowPlacement, FirstShowingIsCentredOverTheMaximisedMainWindow) {
    Form().showMaximized();
    QCoreApplication::processEvents();
    OpenAndCheckEach("maximised main window on " + ScreenName().toStdString());
    // The loop closed every window, so the classification handler runs again to put its window on
    // screen for the picture.
    Form().SpeedButton9Click();
    Screenshot(*form4_).save(support::ArtifactsFolder() + "/classification_window_on_main_" +
                             ScreenName() + ".png");
}

TEST_F(ToolWindowPlacement, FirstShowingFollowsTheMainWindowWhereverItIs) {
    // A main window smaller than the screen, moved away from the screen's top-left corner.
    Form().setGeometry(QRect(screen_.topLeft() + QPoint(screen_.width() / 3, screen_.height() / 5),
                             screen_.size() * 0.6));
    Form().show();
    QCoreApplication::processEvents();
    OpenAndCheckEach("main window in the lower right on " + ScreenName().toStdString());
}

TEST_F(ToolWindowPlacement, MainWindowHangingOffTheScreenStillLeavesThemOnIt) {
    // QRect's bottomRight is the last pixel, so only a 301 x 201 corner of the main window stays
    // on screen.
    Form().setGeometry(
        QRect(screen_.bottomRight() - QPoint(300, 200), QSize(screen_.width(), screen_.height())));
    Form().show();
    QCoreApplication::processEvents();
    OpenAndCheckEach("main window off the bottom right on " + ScreenName().toStdString());
}

TEST_F(ToolWindowPlacement, LaterShowingsKeepWhereTheUserPutTheWindows) {
    Form().showMaximized();
    QCoreApplication::processEvents();
    for (const ToolWindow& tool : Windows()) {
        tool.open(Form());
        ASSERT_TRUE(tool.window->isVisible()) << tool.name;
        // Moves the window by (-37, 23) from wherever it first appeared. After a close and reopen
        // it must be back at exactly that spot.
        const QPoint moved = tool.window->pos() + QPoint(-37, 23);
        tool.window->move(moved);
        tool.window->close();
        tool.open(Form());
        ASSERT_TRUE(tool.window->isVisible()) << tool.name;
        EXPECT_EQ(tool.window->pos(), moved) << tool.name;
        tool.window->close();
    }
}

}  // namespace
}  // namespace viewer_tests
