/*
 * Mirrors a ThemeList into a QListWidget as its observer: the constructor registers itself with
 * the model and builds the rows, and the model then calls ThemesReset, ThemeMoved or ThemeChanged
 * whenever its entries change. Every update runs with the widget's signals blocked, so only a
 * user's clicks reach the widget's handlers. CheckMarks, SelectedRow and Select read or set the
 * widget itself, not the model.
 */
#include "viewer/themes/theme_list_view.h"

#include <QListWidget>
#include <QSignalBlocker>

namespace {

Qt::CheckState CheckStateOf(const Theme& theme) {
    return theme.checked ? Qt::Checked : Qt::Unchecked;
}

}  // namespace

ThemeListView::ThemeListView(ThemeList& themes, QListWidget& list) : themes_(themes), list_(list) {
    // Registering first means every later model change reaches this view; the initial rebuild then
    // brings in the themes that are already there.
    themes_.SetObserver(this);
    ThemesReset();
}

ThemeListView::~ThemeListView() {
    // Unregistering keeps the model from calling into a destroyed view.
    themes_.SetObserver(nullptr);
}

std::vector<bool> ThemeListView::CheckMarks() const {
    std::vector<bool> marks;
    for (int i = 0; i < list_.count(); ++i) {
        // Reads the widget, not the model, so a check the user has just clicked shows here before
        // the model is told of it.
        marks.push_back(list_.item(i)->checkState() == Qt::Checked);
    }
    return marks;
}

int ThemeListView::SelectedRow() const {
    // The scan runs from the bottom, so with several rows selected the lowest one is returned.
    for (int i = list_.count() - 1; i >= 0; --i) {
        if (list_.item(i)->isSelected()) {
            return i;
        }
    }
    return -1;
}

void ThemeListView::Select(int row) {
    if (row >= 0 && row < list_.count()) {
        list_.setCurrentRow(row, QItemSelectionModel::ClearAndSelect);
    }
}

void ThemeListView::ThemesReset() {
    // Without the blocker, clearing, adding items and setting their check states would emit item
    // signals that look like user clicks.
    const QSignalBlocker blocker(&list_);
    list_.clear();
    for (int i = 0; i < themes_.Count(); ++i) {
        const Theme& theme = themes_.At(i);
        auto* row = new QListWidgetItem(ThemeItemText(theme.Entry()));
        // The checkable flag is added to the item's default flags, so the row stays selectable and
        // enabled.
        row->setFlags(row->flags() | Qt::ItemIsUserCheckable);
        row->setCheckState(CheckStateOf(theme));
        list_.addItem(row);  // the list owns the row
    }
}

void ThemeListView::ThemeMoved(int from, int to) {
    const QSignalBlocker blocker(&list_);
    // takeItem removes the row without deleting it, so the same item, with its text and check
    // state, goes back in at the new index.
    QListWidgetItem* row = list_.takeItem(from);
    list_.insertItem(to, row);
}

void ThemeListView::ThemeChanged(int row) {
    // A row the widget does not hold is ignored, so the model and the widget never index past the
    // rows they share.
    if (row < 0 || row >= list_.count()) {
        return;
    }
    const QSignalBlocker blocker(&list_);
    const Theme& theme = themes_.At(row);
    QListWidgetItem* item = list_.item(row);
    item->setText(ThemeItemText(theme.Entry()));
    item->setCheckState(CheckStateOf(theme));
}
