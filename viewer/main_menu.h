#pragma once

#include <QAction>
#include <QMenuBar>

// The main menu bar. Handlers switch its top-level entries by position (0 is the first
// menu), so the entries are reachable as an indexed list.
class MainMenu : public QMenuBar {
    Q_OBJECT
  public:
    explicit MainMenu(const QString& name, QWidget* parent = nullptr) : QMenuBar(parent) {
        setObjectName(name);
    }
    int Count() const { return static_cast<int>(actions().size()); }
    // Null for a position out of range.
    QAction* Items(int index) const {
        const auto all = actions();
        return index >= 0 && index < all.size() ? all[index] : nullptr;
    }
};
