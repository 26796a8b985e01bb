/*
 * Installs an application-wide event filter for the life of an InputHold. Quit requests become
 * calls of the stored quit function. Activations of other widgets bring the progress window back
 * to the front. User input and spontaneous closes are dropped unless they reach the progress
 * window. The progress pointer is held by reference, so a progress window the caller creates later
 * is seen at once.
 */
#include "platform/input_hold.h"

#include <QApplication>
#include <QEvent>
#include <QWindow>

#include <utility>

namespace platform {

namespace {

// Mouse, key, shortcut, context-menu, touch and drag events; paint, timers and everything else
// pass the hold untouched.
bool IsUserInput(QEvent::Type type) {
    switch (type) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Shortcut:
        case QEvent::ShortcutOverride:
        case QEvent::ContextMenu:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
            return true;
        default:
            return false;
    }
}

// Whether `target` is `window` itself, its QWindow or a widget on it.
bool Within(QObject* target, const QWidget& window, bool childrenToo) {
    // A QWindow matches only as the window's own handle, whatever childrenToo says.
    if (target->isWindowType()) {
        return target == window.windowHandle();
    }
    if (!target->isWidgetType()) {
        return false;
    }
    const auto* widget = static_cast<const QWidget*>(target);
    return widget == &window || (childrenToo && window.isAncestorOf(widget));
}

}  // namespace

InputHold::InputHold(const QPointer<QDialog>& progress, QPointer<QWidget> mainWindow,
                     std::function<void()> quit)
    : progress_(progress), mainWindow_(std::move(mainWindow)), quit_(std::move(quit)) {
    qApp->installEventFilter(this);
}

InputHold::~InputHold() {
    qApp->removeEventFilter(this);
}

bool InputHold::eventFilter(QObject* target, QEvent* event) {
    const QEvent::Type type = event->type();
    // Swallowed, so the event loop does not end here; what follows is left to quit_.
    if (type == QEvent::Quit) {
        quit_();
        return true;
    }
    if (type == QEvent::WindowActivate) {
        KeepProgressInFront(target);
        return false;
    }
    // Only closes sent by the window system are held back; a close the program sends itself passes
    // through.
    const bool close = type == QEvent::Close && event->spontaneous();
    if ((!close && !IsUserInput(type)) || OnProgressWindow(target)) {
        return false;
    }
    if (close) {
        if (IsMainWindow(target)) {
            quit_();
        }
        event->ignore();  // the window stays open, and says so to whoever asked
    }
    return true;
}

bool InputHold::OnProgressWindow(QObject* target) const {
    return progress_ && Within(target, *progress_, true);
}

bool InputHold::IsMainWindow(QObject* target) const {
    return mainWindow_ && Within(target, *mainWindow_, false);
}

// Another of the program's windows brought forward (by a click on it) would hide the progress
// window, which alone takes input now.
void InputHold::KeepProgressInFront(QObject* activated) {
    // No raise is needed when the progress window is not yet created or is hidden, when the
    // activated object is not a widget, or when it is the progress window itself.
    if (!progress_ || !progress_->isVisible() || !activated->isWidgetType() ||
        OnProgressWindow(activated)) {
        return;
    }
    // Queued, so the raise comes only after the activation being handled now has finished; the
    // lambda's own QPointer copy goes null if the dialog is deleted before then.
    QMetaObject::invokeMethod(
        progress_.data(),
        [progress = progress_] {
            if (progress && progress->isVisible()) {
                progress->raise();
                progress->activateWindow();
            }
        },
        Qt::QueuedConnection);
}

}  // namespace platform
