// The program's windows behind their handles: none made before it is needed, each made once
// when first asked for (a window made from another finds the handles it was given), and all of
// them gone, newest first, when they are closed, after which none is made again.

#include <gtest/gtest.h>

#include <QStringList>
#include <QTest>

#include "platform/scripted_dialogs.h"
#include "support/test_home.h"
#include "viewer/dialogs/about_window.h"
#include "viewer/dialogs/help_window.h"
#include "viewer/remote/connected_sources.h"
#include "viewer/remote/overlay_mode_window.h"
#include "viewer/remote/wms_window.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/simplefrm/viewer_windows.h"

namespace {

class ProgramWindows : public ::testing::Test {
  protected:
    ProgramWindows() { windows_.MakeOnFirstUse(form_); }
    ~ProgramWindows() override { windows_.Close(); }  // before the main window, as the program

    // How many windows exist now.
    int MadeCount() {
        const bool made[] = {windows_.Form2.Made(),  windows_.Form4.Made(),  windows_.Form5.Made(),
                             windows_.Form6.Made(),  windows_.Form7.Made(),  windows_.Form8.Made(),
                             windows_.Form9.Made(),  windows_.Form10.Made(), windows_.Form11.Made(),
                             windows_.Form12.Made(), windows_.Form13.Made(), windows_.Form14.Made(),
                             windows_.Form15.Made(), windows_.Form16.Made(), windows_.Form17.Made(),
                             windows_.Form18.Made(), windows_.Form19.Made(), windows_.Form20.Made(),
                             windows_.Form21.Made(), windows_.Form22.Made(), windows_.Form23.Made(),
                             windows_.Form24.Made(), windows_.Form25.Made()};
        int count = 0;
        for (const bool m : made) {
            count += m ? 1 : 0;
        }
        return count;
    }

    support::TestHome home_;
    platform::ScopedScriptedDialogs dialogs_;
    ViewerWindows windows_;
    TForm1 form_{windows_.ForMainWindow(),
                 remote::ConnectedSourcesFactory(windows_.ForRemoteSources())};
};

TEST_F(ProgramWindows, NoneIsMadeWithTheMainWindowYetEachCanBe) {
    EXPECT_EQ(MadeCount(), 0);
    EXPECT_TRUE(windows_.Form6.Available());  // asking whether it can be had makes nothing
    EXPECT_TRUE(windows_.Form24.Available());
    EXPECT_EQ(MadeCount(), 0);
}

TEST_F(ProgramWindows, ShowingTheMainWindowMakesNoOther) {
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    QCoreApplication::processEvents();
    EXPECT_EQ(MadeCount(), 0);
}

TEST_F(ProgramWindows, TheAboutButtonMakesItsWindowOnceAndShowsItAgain) {
    form_.SpeedButton15Click();
    ASSERT_TRUE(windows_.Form6.Made());
    TForm6* about = windows_.Form6.get();
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(MadeCount(), 1);

    about->hide();
    form_.SpeedButton15Click();
    EXPECT_EQ(windows_.Form6.get(), about);
    EXPECT_TRUE(about->isVisible());
    EXPECT_EQ(MadeCount(), 1);
}

// The WMS window is made through the remote sources; its "Configura" button then makes the
// overlay mode window through the handle it was given.
TEST_F(ProgramWindows, AWindowMadeLaterReachesTheWindowsItWasGiven) {
    form_.RemoteSources().ShowWmsWindow();
    ASSERT_TRUE(windows_.Form24.Made());
    EXPECT_FALSE(windows_.Form25.Made());

    windows_.Form24->SpeedButton7Click();
    ASSERT_TRUE(windows_.Form25.Made());
    EXPECT_TRUE(windows_.Form25->isVisible());
    EXPECT_EQ(MadeCount(), 2);
}

TEST_F(ProgramWindows, CloseTakesTheWindowsNewestFirstAndMakesNoMore) {
    QStringList gone;
    const auto watch = [&gone](QWidget* window) {
        const QString name = window->objectName();
        QObject::connect(window, &QObject::destroyed, [&gone, name] { gone << name; });
    };
    form_.SpeedButton16Click();
    watch(windows_.Form7.get());
    form_.SpeedButton15Click();
    watch(windows_.Form6.get());
    form_.RemoteSources().ShowWmsWindow();
    watch(windows_.Form24.get());

    windows_.Close();

    EXPECT_EQ(gone, QStringList({"Form24", "Form6", "Form7"}));
    EXPECT_EQ(MadeCount(), 0);
    EXPECT_FALSE(windows_.Form6.Available());
    EXPECT_FALSE(windows_.Form2.Available());  // never made, and no longer makeable
    form_.SpeedButton15Click();              // the about button finds no window to show
    EXPECT_EQ(MadeCount(), 0);
}

}  // namespace
