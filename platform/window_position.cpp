#include "platform/window_position.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <algorithm>
#include <utility>

namespace platform {

namespace {

// Borders of a frame not yet drawn by the window manager, on each side.
constexpr int kBorderAllowance = 6;

// Places its window once, on the window's first showing, then goes away.
class FirstShowCentring final : public QObject {
  public:
    FirstShowCentring(QWidget& window, std::function<QRect()> ownerFrame)
        : QObject(&window), window_(window), ownerFrame_(std::move(ownerFrame)) {
        window.installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        // The show event comes before the window is mapped, so the window manager sees the
        // window where it belongs from the start.
        if (watched == &window_ && event->type() == QEvent::Show && !event->spontaneous()) {
            PlaceCentredOver(window_, ownerFrame_ ? ownerFrame_() : QRect());
            window_.removeEventFilter(this);
            deleteLater();
        }
        return false;
    }

  private:
    QWidget& window_;
    std::function<QRect()> ownerFrame_;
};

}  // namespace

QRect AvailableAreaFor(const QWidget& window, const QRect& ownerFrame) {
    const QScreen* screen =
        ownerFrame.isEmpty() ? nullptr : QGuiApplication::screenAt(ownerFrame.center());
    if (screen == nullptr) {
        screen = window.screen();
    }
    if (screen == nullptr) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen != nullptr ? screen->availableGeometry() : ownerFrame;
}

QPoint InsideScreenPosition(QPoint frameTopLeft, QSize frameSize, const QRect& screenArea) {
    const int x = std::max(
        std::min(frameTopLeft.x(), screenArea.x() + screenArea.width() - frameSize.width()),
        screenArea.x());
    const int y = std::max(
        std::min(frameTopLeft.y(), screenArea.y() + screenArea.height() - frameSize.height()),
        screenArea.y());
    return {x, y};
}

QPoint CentredPosition(const QRect& ownerFrame, QSize frameSize, const QRect& screenArea) {
    const QRect owner = ownerFrame.intersects(screenArea) ? ownerFrame : screenArea;
    // Twice the coordinates, so that odd sizes round the same way on both sides.
    const QPoint centre((2 * owner.x() + owner.width() - frameSize.width()) / 2,
                        (2 * owner.y() + owner.height() - frameSize.height()) / 2);
    return InsideScreenPosition(centre, frameSize, screenArea);
}

QMargins ExpectedFrameMargins(const QWidget& window) {
    const QRect frame = window.frameGeometry();
    const QRect client = window.geometry();
    if (frame != client) {
        return {client.left() - frame.left(), client.top() - frame.top(),
                frame.right() - client.right(), frame.bottom() - client.bottom()};
    }
    const int titleBar = window.style()->pixelMetric(QStyle::PM_TitleBarHeight);
    return {kBorderAllowance, titleBar + kBorderAllowance, kBorderAllowance, kBorderAllowance};
}

void PlaceCentredOver(QWidget& window, const QRect& ownerFrame) {
    const QMargins margins = ExpectedFrameMargins(window);
    const QPoint frame = CentredPosition(ownerFrame, window.size().grownBy(margins),
                                         AvailableAreaFor(window, ownerFrame));
    // The client area is placed: where a move() puts a window not yet framed differs between
    // window systems.
    window.setGeometry(QRect(frame + QPoint(margins.left(), margins.top()), window.size()));
}

QRect ActiveWindowFrame() {
    const QWidget* active = QApplication::activeWindow();
    return active != nullptr && active->isVisible() ? active->frameGeometry() : QRect();
}

void CentreOnFirstShow(QWidget& window, std::function<QRect()> ownerFrame) {
    new FirstShowCentring(window, std::move(ownerFrame));  // owned by the window
}

}  // namespace platform
