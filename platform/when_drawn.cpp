#include "platform/when_drawn.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWindow>

namespace platform {

namespace {

// Waits, as a child of the window, for the window's first paint; then runs its task once that
// paint is on the screen, and goes.
class FirstPaintWatch final : public QObject {
  public:
    FirstPaintWatch(QWidget& window, std::function<void()> then)
        : QObject(&window), window_(window), then_(std::move(then)) {
        qApp->installEventFilter(this);
    }
    ~FirstPaintWatch() override { qApp->removeEventFilter(this); }

  protected:
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Paint && target->isWidgetType() &&
            static_cast<QWidget*>(target)->window() == &window_) {
            qApp->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] {
                const std::function<void()> then = std::move(then_);
                deleteLater();
                then();
            });
        }
        return false;
    }

  private:
    QWidget& window_;
    std::function<void()> then_;
};

}  // namespace

void WhenDrawn(QWidget& window, std::function<void()> then) {
    const QWindow* handle = window.windowHandle();
    const bool coming = window.isVisible() && (handle == nullptr || !handle->isExposed());
    if (!coming || qApp == nullptr) {
        then();
        return;
    }
    new FirstPaintWatch(window, std::move(then));
}

}  // namespace platform
