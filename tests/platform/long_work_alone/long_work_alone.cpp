// A program of its own, built from the long work's header and the platform library alone: it
// starts a five-second job and, once the progress window shows, stops it as a user does, with a
// left click on "Cancelar" (argument "click") or with Escape ("escape"), either sent to the
// progress window's QWindow as the window system sends it. It succeeds when the job has ended
// within a second and a half of the press.

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QWidget>
#include <QWindow>

#include <cstdio>

#include "platform/long_work.h"

namespace {

constexpr int kJobMs = 5000;
constexpr int kEndWithinMs = 1500;

QWidget* ShownProgressWindow() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == QLatin1String(platform::kLongWorkWindowName) &&
            widget->isVisible() && widget->windowHandle() != nullptr) {
            return widget;
        }
    }
    return nullptr;
}

void Press(QWidget* window, bool click) {
    if (click) {
        auto* cancelar =
            window->findChild<QPushButton*>(QLatin1String(platform::kLongWorkCancelName));
        QTest::mouseClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier,
                          cancelar->mapTo(window, cancelar->rect().center()));
    } else {
        QTest::keyClick(window->windowHandle(), Qt::Key_Escape);
    }
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const QString way = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    if (way != QLatin1String("click") && way != QLatin1String("escape")) {
        std::fprintf(stderr, "usage: %s click|escape\n", argv[0]);
        return 2;
    }
    QElapsedTimer pressed;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&] {
        if (QWidget* window = ShownProgressWindow()) {
            look.stop();
            pressed.start();
            Press(window, way == QLatin1String("click"));
        }
    });
    look.start(10);
    const platform::LongWorkEnd end = platform::RunLongWork(
        QStringLiteral("Trabalho de cinco segundos"), [](platform::LongWorkControl& control) {
            QElapsedTimer running;
            running.start();
            while (!control.Cancelled() && running.elapsed() < kJobMs) {
                QThread::msleep(10);
            }
        });
    if (!pressed.isValid()) {
        std::fprintf(stderr, "FAIL: the progress window never showed\n");
        return 1;
    }
    const qint64 afterPress = pressed.elapsed();
    const bool cancelled = end == platform::LongWorkEnd::Cancelled;
    std::printf("%s: the job ended %lld ms after the press, %s\n", argv[1],
                static_cast<long long>(afterPress), cancelled ? "cancelled" : "not cancelled");
    return cancelled && afterPress < kEndWithinMs ? 0 : 1;
}
