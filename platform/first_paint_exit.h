#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace platform {

// For start-up measurements: when the environment variable QUINTARA_EXIT_AFTER_FIRST_PAINT is
// set, the program ends as soon as `window` (or a widget on it) has been painted for the first
// time, so that the time a whole run takes is the time to the first painted window. With the
// value "map", it ends at the first paint once `mapDrawn` says the window's map stands drawn:
// the time to the first painted map of a start-up project.
class FirstPaintExit final : public QObject {
  public:
    explicit FirstPaintExit(QWidget& window, std::function<bool()> mapDrawn = {})
        : window_(window), mapDrawn_(std::move(mapDrawn)) {
        if (qEnvironmentVariableIsSet("QUINTARA_EXIT_AFTER_FIRST_PAINT")) {
            waitForMap_ = qgetenv("QUINTARA_EXIT_AFTER_FIRST_PAINT") == "map" && mapDrawn_;
            QCoreApplication::instance()->installEventFilter(this);
        }
    }

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Paint && target->isWidgetType() &&
            static_cast<QWidget*>(target)->window() == &window_ && (!waitForMap_ || mapDrawn_())) {
            QCoreApplication::instance()->removeEventFilter(this);
            // Once this paint is done and shown.
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return false;
    }

  private:
    QWidget& window_;
    std::function<bool()> mapDrawn_;
    bool waitForMap_ = false;
};

}  // namespace platform
