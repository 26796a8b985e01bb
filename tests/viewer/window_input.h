#pragma once

// Input sent as a user sends it: through the top-level window, at the control's place in it, so
// that whatever filters or routes input on the way takes part.

#include <QPoint>
#include <QTest>
#include <QWidget>
#include <QWindow>

namespace viewer_tests {

// A left click on `widget` at `at` (its own coordinates; its centre when left out).
inline void PressThroughWindow(QWidget* widget, QPoint at = QPoint(-1, -1)) {
    if (at == QPoint(-1, -1)) {
        at = widget->rect().center();
    }
    QWidget* top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, widget->mapTo(top, at));
}

// A click into the text box `box`, its text selected (Ctrl+A) and replaced by `text` typed key by
// key (Latin-1 text).
inline void TypeThroughWindow(QWidget* box, const QString& text) {
    PressThroughWindow(box);
    QWindow* window = box->window()->windowHandle();
    QTest::keyClick(window, Qt::Key_A, Qt::ControlModifier);
    for (const QChar c : text) {
        QTest::keyClick(window, c.toLatin1());
    }
}

inline void KeyThroughWindow(QWidget* widget, Qt::Key key) {
    QTest::keyClick(widget->window()->windowHandle(), key);
}

}  // namespace viewer_tests
