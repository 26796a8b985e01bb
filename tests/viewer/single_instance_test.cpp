// One viewer per user: a second start of the real program asks the running one to come
// forward and ends without making its windows.

#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include "platform/single_instance.h"
#include "viewer/bring_forward.h"
#include "viewer_fixture.h"

namespace viewer_tests {
namespace {

// The viewer's socket lives in the temporary folder; a private one keeps the test away from a
// viewer that may be running on the machine.
class PrivateSocketFolder {
  public:
    PrivateSocketFolder()
        : previous_(qgetenv("TMPDIR")), had_(qEnvironmentVariableIsSet("TMPDIR")) {
        qputenv("TMPDIR", dir_.path().toLocal8Bit());
    }
    ~PrivateSocketFolder() {
        if (had_) {
            qputenv("TMPDIR", previous_);
        } else {
            qunsetenv("TMPDIR");
        }
    }
    QString Path() const { return dir_.path(); }

  private:
    QTemporaryDir dir_;
    QByteArray previous_;
    bool had_;
};

using SecondStart = ViewerFixture;

TEST_F(SecondStart, BringsTheRunningViewerForwardAndMakesNoWindow) {
    PrivateSocketFolder sockets;
    TForm1& form = MakeForm();
    form.show();
    form.setWindowState(Qt::WindowMaximized | Qt::WindowMinimized);

    platform::SingleInstance running(kApplicationTitle);
    ASSERT_FALSE(running.AnotherIsRunning());
    int requests = 0;
    QObject::connect(&running, &platform::SingleInstance::ShowRequested, &form, [&] {
        ++requests;
        BringForward(form);
    });

    // A second main window would remove this working picture at its start.
    const QString picture = CreateProgramFolderFile("temp.jpg");
    QProcess second;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUINTARA_HOME", home_.Path());
    env.insert("TMPDIR", sockets.Path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    second.setProcessEnvironment(env);
    second.start(QUINTARA_BINARY, {});
    ASSERT_TRUE(second.waitForStarted(10000));
    QElapsedTimer clock;
    clock.start();
    while ((second.state() != QProcess::NotRunning || requests == 0) && clock.elapsed() < 30000) {
        QTest::qWait(20);
    }

    ASSERT_EQ(second.state(), QProcess::NotRunning) << "the second start did not end";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_TRUE(QFileInfo::exists(picture));
    EXPECT_EQ(requests, 1);
    EXPECT_TRUE(form.isVisible());
    EXPECT_FALSE(form.windowState() & Qt::WindowMinimized);
    EXPECT_TRUE(form.windowState() & Qt::WindowMaximized);
}

TEST_F(SecondStart, AloneTheProgramStartsItsWindow) {
    PrivateSocketFolder sockets;
    const QString picture = CreateProgramFolderFile("temp.jpg");
    QProcess viewer;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QUINTARA_HOME", home_.Path());
    env.insert("TMPDIR", sockets.Path());
    env.insert("QT_QPA_PLATFORM", "offscreen");
    viewer.setProcessEnvironment(env);
    viewer.start(QUINTARA_BINARY, {});
    ASSERT_TRUE(viewer.waitForStarted(10000));
    QElapsedTimer clock;
    clock.start();
    while (QFileInfo::exists(picture) && clock.elapsed() < 30000) {
        QTest::qWait(20);
    }
    EXPECT_FALSE(QFileInfo::exists(picture)) << "the main window was not made";
    EXPECT_EQ(viewer.state(), QProcess::Running);
    viewer.kill();
    viewer.waitForFinished(10000);
}

}  // namespace
}  // namespace viewer_tests
