/*
 * Checks SingleInstance, which lets one copy run per key, user and display, and the launcher that
 * opens addresses in the configured browser. Going by the tests, the name is claimed by the first
 * instance whose AnotherIsRunning call finds it free. A later instance with the same name makes
 * the owner emit ShowRequested and gets true. That request is delivered through the event loop, so
 * tests wait by processing events. Keys carry the test name and the process id.
 */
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
    // Each pass handles pending events for up to 50 ms and then sleeps briefly. done() is checked
    // once more after the loop, so a condition met on the last pass still counts.
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        QThread::msleep(5);
    }
    return done();
}

// The test name keeps tests apart within one run, and the process id keeps concurrent runs of the
// suite from sharing a server name.
QString UniqueKey(const char* test) {
    return QStringLiteral("Quintara-Ulvena-test-%1-%2").arg(test).arg(getpid());
}

// first is asked before second, so first owns the name, and second's call makes first emit
// ShowRequested once. A third instance is answered too, which shows the owner keeps listening
// after a request.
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

// The server name is the key, the user id and the display, with the colon of :1.0 turned into an
// underscore. Without a display argument the current one is used, offscreen here.
TEST(SingleInstance, NamedAfterTheKeyTheUserAndTheDisplay) {
    platform::SingleInstance onX("Quintara-Ulvena", ":1.0");
    EXPECT_EQ(onX.ServerName(), QStringLiteral("Quintara-Ulvena-%1-_1.0").arg(getuid()));
    platform::SingleInstance here("Quintara-Ulvena");  // the suites run offscreen
    EXPECT_EQ(here.ServerName(), QStringLiteral("Quintara-Ulvena-%1-offscreen").arg(getuid()));
}

struct DisplayRow {
    const char* name;
    const char* platform;
    const char* x11;
    const char* wayland;
    const char* expected;
};

// Each row gives the platform name, the X and Wayland display values, and the name DisplayName
// must build from them.
class DisplayNames : public testing::TestWithParam<DisplayRow> {};

TEST_P(DisplayNames, OnePerScreen) {
    const DisplayRow& row = GetParam();
    EXPECT_EQ(platform::DisplayName(row.platform, row.x11, row.wayland), row.expected);
}

// On X a missing screen number is filled in as .0, also for a remote host, and the Wayland value
// is ignored. On Wayland the socket name is used, with wayland-0 when it is empty, and offscreen
// is a name of its own. The row's name becomes the test name.
INSTANTIATE_TEST_SUITE_P(
    Table, DisplayNames,
    testing::Values(DisplayRow{"XWithoutScreenIsScreen0", "xcb", ":0", "wayland-0", ":0.0"},
                    DisplayRow{"XSecondScreen", "xcb", ":0.1", "", ":0.1"},
                    DisplayRow{"XOfAnotherHost", "xcb", "estacao:10", "", "estacao:10.0"},
                    DisplayRow{"XHostWithDots", "xcb", "a.b.c:2.0", "", "a.b.c:2.0"},
                    DisplayRow{"Wayland", "wayland", ":0", "wayland-1", "wayland-1"},
                    DisplayRow{"WaylandDefaultSocket", "wayland", "", "", "wayland-0"},
                    DisplayRow{"Offscreen", "offscreen", ":0", "", "offscreen"}),
    [](const auto& info) { return std::string(info.param.name); });

// The same key on :0.0 and on :1.0 gives two server names, so both copies run, while a second copy
// on :0.0 finds the first.
TEST(SingleInstance, CopiesOnTwoDisplaysRunSideBySide) {
    platform::SingleInstance first(UniqueKey("displays"), ":0.0");
    platform::SingleInstance other(UniqueKey("displays"), ":1.0");
    platform::SingleInstance same(UniqueKey("displays"), ":0.0");
    EXPECT_FALSE(first.AnotherIsRunning());
    EXPECT_FALSE(other.AnotherIsRunning());
    EXPECT_TRUE(same.AnotherIsRunning());
}

// When first goes out of scope its name is released, so the next instance with the key claims it.
TEST(SingleInstance, FirstCopyEndingFreesTheName) {
    {
        platform::SingleInstance first(UniqueKey("ending"));
        EXPECT_FALSE(first.AnotherIsRunning());
    }
    platform::SingleInstance next(UniqueKey("ending"));
    EXPECT_FALSE(next.AnotherIsRunning());
}

// A temporary instance only supplies the server name, from which the socket path under the temp
// folder is built. A plain file at that path must not stop a new instance from claiming the name,
// and a later instance must then find that new owner.
TEST(SingleInstance, SocketLeftByACrashedCopyIsTakenOver) {
    // A socket file nobody listens on, as a killed copy leaves behind.
    const QString name = platform::SingleInstance(UniqueKey("stale")).ServerName();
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
    // LaunchBrowser returns once the program starts, so the created file is waited for. A file
    // named pwned, had a shell run the second command, would appear in the current folder.
    ASSERT_TRUE(platform::LaunchBrowser(address));
    EXPECT_TRUE(WaitFor([&] { return QFileInfo::exists(address); }));
    EXPECT_FALSE(QFileInfo::exists("pwned"));
}

// A browser program that cannot be started makes LaunchBrowser return false.
TEST(Launcher, MissingBrowserProgramReportsFailure) {
    support::TestHome home;
    platform::SetSetting("Programs/Browser", "/nonexistent/browser");
    EXPECT_FALSE(platform::LaunchBrowser("http://example.org/"));
}

}  // namespace
