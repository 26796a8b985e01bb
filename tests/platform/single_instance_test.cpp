#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <unistd.h>

#include "platform/launcher.h"
#include "platform/settings.h"
#include "platform/single_instance.h"
#include "support/qt_printers.h"
#include "support/test_home.h"

namespace {

// Processes events until `done` holds or a generous deadline passes (no timing is asserted).
template <typename Predicate>
bool WaitFor(Predicate done) {
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    return done();
}

QString UniqueKey(const char* test) {
    return QStringLiteral("Quintara-Ulvena-test-%1-%2").arg(test).arg(getpid());
}

TEST(SingleInstance, SecondCopyAsksTheFirstToShowItself) {
    platform::SingleInstance first(UniqueKey("second"));
    platform::SingleInstance second(UniqueKey("second"));
    int shown = 0;
    QObject::connect(&first, &platform::SingleInstance::ShowRequested, [&] { ++shown; });
    EXPECT_FALSE(first.AnotherIsRunning());
    EXPECT_TRUE(second.AnotherIsRunning());
    EXPECT_TRUE(WaitFor([&] { return shown == 1; }));
    // A third start is answered as well.
    platform::SingleInstance third(UniqueKey("second"));
    EXPECT_TRUE(third.AnotherIsRunning());
    EXPECT_TRUE(WaitFor([&] { return shown == 2; }));
}

TEST(SingleInstance, NamedAfterTheKeyAndTheUser) {
    platform::SingleInstance instance("Quintara-Ulvena");
    EXPECT_EQ(instance.ServerName(), QStringLiteral("Quintara-Ulvena-%1").arg(getuid()));
}

TEST(SingleInstance, FirstCopyEndingFreesTheName) {
    {
        platform::SingleInstance first(UniqueKey("ending"));
        EXPECT_FALSE(first.AnotherIsRunning());
    }
    platform::SingleInstance next(UniqueKey("ending"));
    EXPECT_FALSE(next.AnotherIsRunning());
}

TEST(SingleInstance, SocketLeftByACrashedCopyIsTakenOver) {
    // A socket file nobody listens on, as a killed copy leaves behind.
    const QString name = UniqueKey("stale") + QStringLiteral("-%1").arg(getuid());
    const QString socketPath = QDir::tempPath() + u'/' + name;
    {
        QFile stale(socketPath);
        ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    }
    platform::SingleInstance instance(UniqueKey("stale"));
    EXPECT_FALSE(instance.AnotherIsRunning());
    platform::SingleInstance later(UniqueKey("stale"));
    EXPECT_TRUE(later.AnotherIsRunning());
}

TEST(Launcher, BrowserGetsTheAddressAsOneArgumentWithoutAShell) {
    support::TestHome home;
    QTemporaryDir folder;
    // `touch` creates a file named exactly by its one argument; a shell would have split it
    // and run the second command.
    const QString address = folder.path() + "/page.htm?a=1&&b=2;touch pwned $HOME";
    platform::SetSetting("Programs/Browser", "touch");
    ASSERT_TRUE(platform::LaunchBrowser(address));
    EXPECT_TRUE(WaitFor([&] { return QFileInfo::exists(address); }));
    EXPECT_FALSE(QFileInfo::exists("pwned"));
}

TEST(Launcher, MissingBrowserProgramReportsFailure) {
    support::TestHome home;
    platform::SetSetting("Programs/Browser", "/nonexistent/browser");
    EXPECT_FALSE(platform::LaunchBrowser("http://example.org/"));
}

}  // namespace
