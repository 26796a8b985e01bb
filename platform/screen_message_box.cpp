#include "platform/screen_message_box.h"

#include <QScreen>
#include <QShowEvent>

#include <algorithm>

namespace platform {

namespace {

const QString kCut = QStringLiteral("...");

// The part of the screen a window may take.
QRect FreeArea(const QWidget& window) {
    const QScreen* screen = window.screen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

}  // namespace

QString FirstLinesOf(const QString& text, int lines) {
    if (lines <= 0) {
        return text.left(80) + kCut;
    }
    qsizetype end = -1;
    for (int i = 0; i < lines; ++i) {
        end = text.indexOf(u'\n', end + 1);
        if (end < 0) {
            return text;
        }
    }
    return text.left(end) + u'\n' + kCut;
}

ScreenMessageBox::ScreenMessageBox(Icon icon, const QString& title, const QString& text,
                                   StandardButtons buttons, QWidget* parent)
    : QMessageBox(icon, title, text, buttons, parent) {}

void ScreenMessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);  // sizes the box for its text
    FitToScreen();
}

void ScreenMessageBox::FitToScreen() {
    const QRect free = FreeArea(*this);
    if (free.isEmpty() || frameGeometry().height() <= free.height()) {
        return;
    }
    // The most lines that fit, found by halving; setText sizes the shown box again.
    const QString whole = text();
    int fits = 0;
    int tooMany = static_cast<int>(whole.count(u'\n')) + 1;
    while (tooMany - fits > 1) {
        const int lines = fits + (tooMany - fits) / 2;
        setText(FirstLinesOf(whole, lines));
        if (frameGeometry().height() <= free.height()) {
            fits = lines;
        } else {
            tooMany = lines;
        }
    }
    setText(FirstLinesOf(whole, fits));
    // Kept whole on the screen, wherever its parent put it.
    QRect frame = frameGeometry();
    frame.moveTop(std::clamp(frame.top(), free.top(), free.bottom() - frame.height() + 1));
    move(frame.topLeft());
}

}  // namespace platform
