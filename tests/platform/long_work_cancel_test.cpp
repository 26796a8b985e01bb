// A download from a server that never answers, stopped by the user through the progress window
// as the window system hands it input ("Cancelar", Escape, its close box): it ends within a
// second of the press, as a cancel, and leaves no file behind.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "platform/download.h"
#include "platform/long_work.h"
#include "platform/settings.h"
#include "support/long_work_window.h"
#include "support/standin_server.h"
#include "support/test_home.h"
#include "support/user_input.h"

namespace {

TEST(LongWorkCancel, EveryWayEndsADownloadFromASilentServerWithinASecond) {
    support::TestHome home;
    QDir().mkpath(home.DriveC() + "/Quintara");
    support::StandInServer server;
    server.SetMode(support::StandInServer::Mode::Silent);
    // Only the user can end these downloads early.
    platform::SetSetting(QStringLiteral("Download/TotalTimeoutSeconds"), 60);
    platform::SetSetting(QStringLiteral("LongWork/ShowAfterMs"), 0);
    for (const auto& [name, press] : support::kCancelWays) {
        QElapsedTimer pressed;
        support::WhenOnWindowThread([] { return support::VisibleProgressWindow() != nullptr; },
                                    [&pressed, press = press] {
                                        pressed.start();
                                        press(support::VisibleProgressWindow());
                                    });
        const platform::DownloadResult result =
            platform::Download(server.Url("/lista.txt"), "C:\\Quintara\\lista.txt");
        ASSERT_TRUE(pressed.isValid()) << name;
        EXPECT_LT(pressed.elapsed(), 1000) << name;
        EXPECT_TRUE(result.Cancelled()) << name << ": " << result.reason.toStdString();
        EXPECT_TRUE(QDir(home.DriveC() + "/Quintara").isEmpty(QDir::Files | QDir::Hidden))
            << name << ": nothing of the reply is left behind";
    }
}

}  // namespace
