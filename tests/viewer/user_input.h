#pragma once

// Presses as a user presses: the mouse goes to the window that shows the widget, at the widget's
// place in that window, so the press takes the road real input takes.

#include <QListWidget>
#include <QPoint>
#include <QTabWidget>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <optional>

#include "list_check_box.h"

namespace viewer_tests {

// A left click at `point` of the widget (its middle when none).
inline void ClickThroughWindow(QWidget* widget, std::optional<QPoint> point = std::nullopt) {
    QWidget* top = widget->window();
    const QPoint at = widget->mapTo(top, point.value_or(widget->rect().center()));
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
}

// A click on the shown part of a list entry (a wide entry may run under a neighbour of the list),
// scrolled into view first.
inline void ClickListRow(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    const QRect shown =
        list->visualItemRect(item) & list->viewport()->visibleRegion().boundingRect();
    ClickThroughWindow(list->viewport(), shown.center());
}

// A click on the check box of a list entry.
inline void ClickListCheckBox(QListWidget* list, int row) {
    QListWidgetItem* item = list->item(row);
    list->scrollToItem(item);
    ClickThroughWindow(list->viewport(), CheckBoxOf(*list, *item).center());
}

inline void ClickTab(QTabWidget* tabs, int index) {
    ClickThroughWindow(tabs->tabBar(), tabs->tabBar()->tabRect(index).center());
}

}  // namespace viewer_tests
