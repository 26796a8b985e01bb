#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QThread>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

#include "platform/long_work.h"
#include "support/long_work_window.h"

namespace {

using platform::LongWorkControl;
using platform::LongWorkEnd;
using platform::RunLongWork;

using support::WhenOnWindowThread;

TEST(LongWork, RunsOffTheWindowThreadWhileItsTimersKeepTicking) {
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

TEST(LongWork, CancelarInTheProgressWindowStopsTheJob) {
    WhenOnWindowThread([] { return support::VisibleProgressWindow() != nullptr; },
                       [] {
                           auto* button = support::VisibleProgressWindow()->findChild<QPushButton*>(
                               QLatin1String(platform::kLongWorkCancelName));
                           ASSERT_NE(button, nullptr);
                           EXPECT_EQ(button->text(), QStringLiteral("Cancelar"));
                           button->click();
                       });
    bool sawCancel = false;
    const LongWorkEnd end = RunLongWork("Transferindo", [&](LongWorkControl& control) {
        EXPECT_TRUE(platform::LongWorkRunning());
        while (!control.Cancelled()) {
            QThread::msleep(5);
        }
        sawCancel = true;
    });
    EXPECT_EQ(end, LongWorkEnd::Cancelled);
    EXPECT_TRUE(sawCancel);
    EXPECT_EQ(support::VisibleProgressWindow(), nullptr);
}

TEST(LongWork, InputToOtherWindowsIsDroppedWhileItWaits) {
    QPushButton other("outro");
    other.show();
    int clicks = 0;
    QObject::connect(&other, &QPushButton::clicked, [&] { ++clicks; });
    std::atomic<bool> pressed{false};
    WhenOnWindowThread([] { return true; },
                       [&] {
                           const QPointF at(5, 5);
                           QMouseEvent press(QEvent::MouseButtonPress, at, other.mapToGlobal(at),
                                             Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                           QMouseEvent release(QEvent::MouseButtonRelease, at,
                                               other.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                                               Qt::NoModifier);
                           QApplication::sendEvent(&other, &press);
                           QApplication::sendEvent(&other, &release);
                           pressed = true;
                       });
    RunLongWork("trabalho", [&](LongWorkControl&) {
        while (!pressed) {
            QThread::msleep(1);
        }
    });
    EXPECT_EQ(clicks, 0);
    // Once the work has ended, the same click goes through.
    const QPointF at(5, 5);
    QMouseEvent press(QEvent::MouseButtonPress, at, other.mapToGlobal(at), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, other.mapToGlobal(at), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&other, &press);
    QApplication::sendEvent(&other, &release);
    EXPECT_EQ(clicks, 1);
}

TEST(LongWork, AnExceptionOfTheJobReachesTheCaller) {
    EXPECT_THROW(
        RunLongWork("trabalho", [](LongWorkControl&) { throw std::runtime_error("falhou"); }),
        std::runtime_error);
    EXPECT_FALSE(platform::LongWorkRunning());
}

TEST(LongWork, OutsideTheWindowThreadTheJobRunsWhereItIsCalled) {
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
