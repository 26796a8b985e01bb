#include "viewer/after_first_paint.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

AfterFirstPaint::AfterFirstPaint(QWidget& window) : QObject(&window), window_(window) {
    // The paints go to the window's widgets, each drawing its part: every object's events are
    // watched, only until the first such paint.
    QCoreApplication::instance()->installEventFilter(this);
}

void AfterFirstPaint::Run(std::function<void()> action) {
    if (painted_ && pending_.empty()) {
        action();
        return;
    }
    pending_.push_back(std::move(action));
}

bool AfterFirstPaint::eventFilter(QObject* target, QEvent* event) {
    if (event->type() != QEvent::Paint || !target->isWidgetType() ||
        static_cast<QWidget*>(target)->window() != &window_) {
        return false;
    }
    QCoreApplication::instance()->removeEventFilter(this);
    painted_ = true;
    // Once this paint is done and on the screen.
    QTimer::singleShot(0, this, [this] {
        std::vector<std::function<void()>> actions;
        actions.swap(pending_);
        for (const auto& action : actions) {
            action();
        }
    });
    return false;
}
