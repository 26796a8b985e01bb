#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <stdexcept>

#include "platform/long_work.h"
#include "platform/settings.h"
#include "support/long_work_window.h"
#include "support/test_data.h"
#include "support/test_home.h"
#include "support/user_input.h"

namespace {

using platform::LongWorkControl;
using platform::LongWorkEnd;
using platform::RunLongWork;

using support::WhenOnWindowThread;

// A job that would run for ten seconds unless it is cancelled; `pressedAt` starts when the test
// presses, and the wait's end is measured from there.
struct StoppableJob {
    QElapsedTimer pressedAt;
    std::atomic<bool> sawCancel{false};

    LongWorkEnd Run() {
        return RunLongWork("Transferindo dados de servidor", [this](LongWorkControl& control) {
            QElapsedTimer running;
            running.start();
            while (!control.Cancelled() && running.elapsed() < 10000) {
                QThread::msleep(5);
            }
            sawCancel = control.Cancelled();
        });
    }
    qint64 SincePress() const { return pressedAt.elapsed(); }
};

// A window of the program that counts what reaches it.
class CountingWindow final : public QPushButton {
  public:
    CountingWindow() : QPushButton("outro") {
        connect(this, &QPushButton::clicked, [this] { ++clicks; });
        resize(120, 40);
        show();
    }
    int clicks = 0;
    int keys = 0;
    int closes = 0;
    std::atomic<int> paints{0};
    std::atomic<int> moves{0};

  protected:
    void paintEvent(QPaintEvent* event) override {
        ++paints;
        QPushButton::paintEvent(event);
    }
    void moveEvent(QMoveEvent* event) override {
        ++moves;
        QPushButton::moveEvent(event);
    }
    void keyPressEvent(QKeyEvent* event) override {
        ++keys;
        QPushButton::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent* event) override {
        ++closes;
        QPushButton::closeEvent(event);
    }
};

// Runs `handler` inside the application's event loop, as the program's handlers run, and waits
// for the loop to end: true when a quit ended it, false when it still ran after 20 seconds.
bool RunHandlerUntilQuit(const std::function<void()>& handler) {
    QTimer::singleShot(0, qApp, handler);
    QTimer limit;
    limit.setSingleShot(true);
    QObject::connect(&limit, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    limit.start(20000);
    return QApplication::exec() == 0;
}

class LongWork : public testing::Test {
  protected:
    // The progress window shows at once, so that a test need not wait half a second for it.
    void ShowProgressAtOnce() { platform::SetSetting(QStringLiteral("LongWork/ShowAfterMs"), 0); }

    support::TestHome home_;
};

TEST_F(LongWork, RunsOffTheWindowThreadWhileItsTimersKeepTicking) {
    std::atomic<int> ticks{0};
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(5);
    QThread* jobThread = nullptr;
    // The job ends only once the window thread's timer has ticked: a job on the window thread,
    // or a window thread that stopped handling events, would never end.
    const LongWorkEnd end = RunLongWork("trabalho", [&](LongWorkControl&) {
        jobThread = QThread::currentThread();
        while (ticks < 5) {
            QThread::msleep(1);
        }
    });
    EXPECT_EQ(end, LongWorkEnd::Done);
    EXPECT_NE(jobThread, QThread::currentThread());
    EXPECT_FALSE(platform::LongWorkRunning());
}

// How a user asks the progress window to stop, through the window as the window system hands
// it input.
struct StopWay {
    const char* name;
    std::function<void(QWidget* progressWindow)> press;
};

class LongWorkStop : public LongWork, public testing::WithParamInterface<StopWay> {};

TEST_P(LongWorkStop, EndsTheJobWithinASecond) {
    ShowProgressAtOnce();
    StoppableJob job;
    WhenOnWindowThread([] { return support::VisibleProgressWindow() != nullptr; },
                       [&job] {
                           QWidget* window = support::VisibleProgressWindow();
                           EXPECT_EQ(window->windowTitle(), QStringLiteral("Aguarde"));
                           EXPECT_EQ(support::CancelarButton(window)->text(),
                                     QStringLiteral("Cancelar"));
                           job.pressedAt.start();
                           GetParam().press(window);
                       });
    const LongWorkEnd end = job.Run();
    ASSERT_TRUE(job.pressedAt.isValid());
    EXPECT_LT(job.SincePress(), 1000);
    EXPECT_EQ(end, LongWorkEnd::Cancelled);
    EXPECT_TRUE(job.sawCancel);
    EXPECT_EQ(support::VisibleProgressWindow(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    ThroughTheWindow, LongWorkStop,
    testing::Values(
        StopWay{"Cancelar", [](QWidget* w) { support::Click(support::CancelarButton(w)); }},
        StopWay{"Escape", [](QWidget* w) { support::PressKey(w, Qt::Key_Escape); }},
        StopWay{"CloseBox", [](QWidget* w) { support::PressCloseBox(w); }},
        StopWay{"SpaceOnCancelar", [](QWidget* w) { support::PressKey(w, Qt::Key_Space); }}),
    [](const testing::TestParamInfo<StopWay>& info) { return std::string(info.param.name); });

TEST_F(LongWork, OtherWindowsGetNoInputWhileTheProgressWindowDoes) {
    ShowProgressAtOnce();
    CountingWindow other;
    StoppableJob job;
    bool otherStayed = false;
    WhenOnWindowThread([] { return support::VisibleProgressWindow() != nullptr; },
                       [&] {
                           support::Click(&other);
                           support::PressKey(&other, Qt::Key_Space);
                           support::PressCloseBox(&other);
                           otherStayed = other.isVisible();
                           job.pressedAt.start();
                           support::PressCancelar();
                       });
    EXPECT_EQ(job.Run(), LongWorkEnd::Cancelled);
    EXPECT_TRUE(otherStayed);
    EXPECT_EQ(other.clicks, 0);
    EXPECT_EQ(other.keys, 0);
    EXPECT_EQ(other.closes, 0);
    // Once the work has ended, the same click goes through.
    support::Click(&other);
    EXPECT_EQ(other.clicks, 1);
}

// Only input is held: another window repaints, and moves when the window system moves it, while
// the job runs.
TEST_F(LongWork, OtherWindowsRepaintAndMoveWhileItWaits) {
    ShowProgressAtOnce();
    CountingWindow other;
    ASSERT_TRUE(QTest::qWaitFor([&] { return other.paints > 0; }, 10000));
    const QPoint target = other.windowHandle()->position() + QPoint(30, 20);
    int paintsBefore = 0;
    int movesBefore = 0;
    std::atomic<bool> asked{false};
    WhenOnWindowThread([] { return support::VisibleProgressWindow() != nullptr; },
                       [&] {
                           paintsBefore = other.paints;
                           movesBefore = other.moves;
                           other.update();
                           other.windowHandle()->setPosition(target);
                           asked = true;
                       });
    bool seen = false;
    RunLongWork("trabalho", [&](LongWorkControl&) {
        QElapsedTimer waiting;
        waiting.start();
        while (!seen && waiting.elapsed() < 20000) {
            seen = asked && other.paints > paintsBefore && other.moves > movesBefore;
            QThread::msleep(5);
        }
    });
    EXPECT_TRUE(seen);
    EXPECT_EQ(other.windowHandle()->position(), target);
}

TEST_F(LongWork, InputBeforeTheProgressWindowShowsIsDropped) {
    CountingWindow other;
    std::atomic<bool> pressed{false};
    WhenOnWindowThread([] { return true; },
                       [&] {
                           support::Click(&other);
                           support::PressKey(&other, Qt::Key_Space);
                           pressed = true;
                       });
    RunLongWork("trabalho", [&](LongWorkControl&) {
        while (!pressed) {
            QThread::msleep(1);
        }
    });
    EXPECT_EQ(other.clicks, 0);
    EXPECT_EQ(other.keys, 0);
}

TEST_F(LongWork, TheProgressWindowShowsItsTextWhole) {
    ShowProgressAtOnce();
    std::atomic<bool> longText{false};
    std::atomic<bool> done{false};
    QString firstShown;
    QString lastShown;
    bool wholeAtFirst = false;
    bool wholeAtLast = false;
    // Whether every line of the label shows, inside the window.
    const auto whole = [](QWidget* window) {
        const auto* label = window->findChild<QLabel*>();
        const QRect onWindow(label->mapTo(window, QPoint(0, 0)), label->size());
        return label->height() >= label->heightForWidth(label->width()) &&
               window->rect().contains(onWindow);
    };
    WhenOnWindowThread([] { return support::VisibleProgressWindow() != nullptr; },
                       [&] {
                           QWidget* window = support::VisibleProgressWindow();
                           firstShown = window->findChild<QLabel*>()->text();
                           wholeAtFirst = whole(window);
                           longText = true;
                       });
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        QWidget* window = support::VisibleProgressWindow();
        if (window != nullptr && window->findChild<QLabel*>()->text().contains("lidos")) {
            lastShown = window->findChild<QLabel*>()->text();
            wholeAtLast = whole(window);
            window->grab().save(support::ArtifactsFolder() + "/long_work_progress.png");
            look.stop();
            done = true;
        }
    });
    look.start(20);
    RunLongWork("Abrindo o tema setores_censitarios_2010.shp", [&](LongWorkControl& control) {
        while (!longText) {
            QThread::msleep(1);
        }
        control.SetProgress(749568, 16000000);
        control.SetText(QStringLiteral("749.568 de 16.000.000 registros lidos"));
        while (!done) {
            QThread::msleep(1);
        }
    });
    EXPECT_EQ(firstShown, QStringLiteral("Abrindo o tema setores_censitarios_2010.shp"));
    EXPECT_TRUE(wholeAtFirst);
    EXPECT_EQ(lastShown, QStringLiteral("Abrindo o tema setores_censitarios_2010.shp\n"
                                        "749.568 de 16.000.000 registros lidos"));
    EXPECT_TRUE(wholeAtLast);
}

TEST_F(LongWork, AQuitWhileItWaitsCancelsTheJobAndGoesOnAfterwards) {
    ShowProgressAtOnce();
    StoppableJob job;
    LongWorkEnd end = LongWorkEnd::Done;
    bool ranAfterwards = false;
    LongWorkEnd endAfterwards = LongWorkEnd::Done;
    const bool quit = RunHandlerUntilQuit([&] {
        WhenOnWindowThread([] { return support::VisibleProgressWindow() != nullptr; },
                           [&job] {
                               job.pressedAt.start();
                               QCoreApplication::quit();
                           });
        end = job.Run();
        // The handler goes on to more work: it ends at once, without running.
        endAfterwards = RunLongWork("trabalho", [&](LongWorkControl&) { ranAfterwards = true; });
    });
    EXPECT_TRUE(quit);
    EXPECT_EQ(end, LongWorkEnd::Cancelled);
    EXPECT_LT(job.SincePress(), 1000);
    EXPECT_TRUE(job.sawCancel);
    EXPECT_EQ(endAfterwards, LongWorkEnd::Cancelled);
    EXPECT_FALSE(ranAfterwards);

    // Once the quit has gone on, later work runs as before.
    bool ran = false;
    EXPECT_EQ(RunLongWork("trabalho", [&](LongWorkControl&) { ran = true; }), LongWorkEnd::Done);
    EXPECT_TRUE(ran);
}

TEST_F(LongWork, AQuitInANestedWaitCancelsEveryJob) {
    StoppableJob inner;
    std::atomic<bool> outerCancelled{false};
    LongWorkEnd end = LongWorkEnd::Done;
    const bool quit = RunHandlerUntilQuit([&] {
        // A timer's handler that waits for work of its own while another wait is on the stack.
        QTimer::singleShot(0, [&] {
            WhenOnWindowThread([] { return true; }, [] { QCoreApplication::quit(); });
            inner.Run();
        });
        end = RunLongWork("trabalho", [&](LongWorkControl& control) {
            while (!control.Cancelled()) {
                QThread::msleep(5);
            }
            outerCancelled = true;
        });
    });
    EXPECT_TRUE(quit);
    EXPECT_EQ(end, LongWorkEnd::Cancelled);
    EXPECT_TRUE(inner.sawCancel);
    EXPECT_TRUE(outerCancelled);
}

TEST_F(LongWork, TheMainWindowsCloseBoxCancelsTheJobAndQuits) {
    // Before the progress window shows, and once it does.
    for (const int showAfterMs : {60000, 0}) {
        CountingWindow main;
        platform::SetLongWorkMainWindow(main);
        platform::SetSetting(QStringLiteral("LongWork/ShowAfterMs"), showAfterMs);
        StoppableJob job;
        LongWorkEnd end = LongWorkEnd::Done;
        int closesWhileWaiting = -1;
        const bool quit = RunHandlerUntilQuit([&] {
            WhenOnWindowThread(
                [showAfterMs] { return showAfterMs > 0 || support::VisibleProgressWindow(); },
                [&] {
                    job.pressedAt.start();
                    support::PressCloseBox(&main);
                });
            end = job.Run();
            closesWhileWaiting = main.closes;
        });
        EXPECT_TRUE(quit) << showAfterMs;
        EXPECT_EQ(end, LongWorkEnd::Cancelled) << showAfterMs;
        EXPECT_LT(job.SincePress(), 1000) << showAfterMs;
        EXPECT_EQ(closesWhileWaiting, 0) << showAfterMs;  // the quit closes it, after the wait
        EXPECT_FALSE(main.isVisible()) << showAfterMs;
    }
}

// Closing every window goes through each window's close box, the progress window's too (which
// asks the job to stop): it must come back (it once spun for ever) and close nothing under the
// handler that waits.
TEST_F(LongWork, ClosingEveryWindowWhileItWaitsIsRefused) {
    ShowProgressAtOnce();
    CountingWindow other;
    std::atomic<bool> closed{false};
    WhenOnWindowThread([] { return support::VisibleProgressWindow() != nullptr; },
                       [&] {
                           QApplication::closeAllWindows();
                           closed = true;
                       });
    RunLongWork("trabalho", [&](LongWorkControl&) {
        while (!closed) {
            QThread::msleep(5);
        }
    });
    EXPECT_TRUE(other.isVisible());
    EXPECT_EQ(other.closes, 0);
}

TEST_F(LongWork, AnExceptionOfTheJobReachesTheCaller) {
    EXPECT_THROW(
        RunLongWork("trabalho", [](LongWorkControl&) { throw std::runtime_error("falhou"); }),
        std::runtime_error);
    EXPECT_FALSE(platform::LongWorkRunning());
}

TEST_F(LongWork, OutsideTheWindowThreadTheJobRunsWhereItIsCalled) {
    QThread* jobThread = nullptr;
    QThread* caller = nullptr;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        caller = QThread::currentThread();
        RunLongWork("trabalho", [&](LongWorkControl&) { jobThread = QThread::currentThread(); });
    }));
    thread->start();
    thread->wait();
    EXPECT_EQ(jobThread, caller);
}

}  // namespace
