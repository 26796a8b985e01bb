#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace platform {

// For start-up measurements: when the environment variable QUINTARA_EXIT_AFTER_FIRST_PAINT is
// set, the program ends as soon as `window` (or a widget on it) has been painted for the first
// time, so that the time a whole run takes is the time to the first painted window.
class FirstPaintExit final : public QObject {
  public:
    explicit FirstPaintExit(QWidget& window) : window_(window) {
        if (qEnvironmentVariableIsSet("QUINTARA_EXIT_AFTER_FIRST_PAINT")) {
            QCoreApplication::instance()->installEventFilter(this);
        }
    }

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Paint && target->isWidgetType() &&
            static_cast<QWidget*>(target)->window() == &window_) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Once this paint is done and shown.
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return false;
    }

  private:
    QWidget& window_;
};

}  // namespace platform
