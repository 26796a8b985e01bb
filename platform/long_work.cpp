#include "platform/long_work.h"

#include <QApplication>
#include <QEventLoop>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <exception>
#include <memory>
#include <vector>

#include "platform/input_hold.h"
#include "platform/progress_window.h"
#include "platform/settings.h"

namespace platform {

namespace {

// How long a job runs before its progress window shows (setting LongWork/ShowAfterMs), and how
// often the window is updated.
constexpr int kShowAfterMs = 500;
constexpr int kUpdateEveryMs = 100;

// The jobs the window thread waits for, the innermost last.
std::vector<LongWorkControl*>& Waiting() {
    static std::vector<LongWorkControl*> waiting;
    return waiting;
}

// A quit that came during a wait, held until the waits on the stack have ended.
bool& QuitHeld() {
    static bool held = false;
    return held;
}

QPointer<QWidget>& MainWindow() {
    static QPointer<QWidget> window;
    return window;
}

void HoldQuit() {
    QuitHeld() = true;
    for (LongWorkControl* control : Waiting()) {
        control->Cancel();
    }
}

// Once the handlers that waited have unwound, the program ends as it was asked to.
void PassHeldQuitOn() {
    QMetaObject::invokeMethod(
        qApp,
        [] {
            QuitHeld() = false;
            QCoreApplication::quit();
        },
        Qt::QueuedConnection);
}

bool OnWindowThread() {
    auto* app = qobject_cast<QApplication*>(QCoreApplication::instance());
    return app != nullptr && QThread::currentThread() == app->thread();
}

}  // namespace

LongWorkEnd RunLongWork(const QString& what, const std::function<void(LongWorkControl&)>& job) {
    LongWorkControl control;
    if (!OnWindowThread()) {
        const CurrentLongWorkScope current(control);
        job(control);
        return control.Cancelled() ? LongWorkEnd::Cancelled : LongWorkEnd::Done;
    }
    if (QuitHeld()) {
        return LongWorkEnd::Cancelled;  // the program is on its way out
    }
    std::exception_ptr failure;
    std::unique_ptr<QThread> worker(QThread::create([&] {
        // The job keeps the window thread's priority: lowered, on a busy machine it was left
        // without a turn for seconds while holding what the window thread waited for, and the
        // window froze with it (a close box answered after 6 s, a progress window empty).
        const CurrentLongWorkScope current(control);
        try {
            job(control);
        } catch (...) {
            failure = std::current_exception();
        }
    }));
    QEventLoop loop;
    QObject::connect(worker.get(), &QThread::finished, &loop, &QEventLoop::quit);

    QPointer<QDialog> window;
    const InputHold hold(window, MainWindow(), HoldQuit);
    QTimer showTimer;
    showTimer.setSingleShot(true);
    QObject::connect(&showTimer, &QTimer::timeout, &loop, [&] {
        window = new ProgressWindow(what, control, QApplication::activeWindow());
        window->show();
    });
    QTimer updateTimer;
    QObject::connect(&updateTimer, &QTimer::timeout, &loop, [&] {
        if (auto* progress = static_cast<ProgressWindow*>(window.data())) {
            progress->Update();
        }
    });

    Waiting().push_back(&control);
    worker->start();
    showTimer.start(
        std::max(0, Setting(QStringLiteral("LongWork/ShowAfterMs"), kShowAfterMs).toInt()));
    updateTimer.start(kUpdateEveryMs);
    loop.exec();
    if (!worker->isFinished()) {
        control.Cancel();  // the loop was ended from outside: the program is ending
    }
    worker->wait();
    Waiting().pop_back();
    showTimer.stop();
    updateTimer.stop();
    delete window.data();
    if (Waiting().empty() && QuitHeld()) {
        PassHeldQuitOn();
    }

    if (failure) {
        std::rethrow_exception(failure);
    }
    return control.Cancelled() ? LongWorkEnd::Cancelled : LongWorkEnd::Done;
}

bool LongWorkRunning() {
    return !Waiting().empty();
}

void SetLongWorkMainWindow(QWidget& window) {
    MainWindow() = &window;
}

}  // namespace platform
