/*
 * Installs an event filter on a list widget's viewport that makes the item under a left-button
 * press the current item. The filter then lets the press go on to the list.
 */
#include "viewer/check_list_press.h"

#include <QEvent>
#include <QListWidget>
#include <QMouseEvent>

namespace viewer {

namespace {

class ChooseOnPress final : public QObject {
  public:
    // The list is the filter's parent, so the filter is deleted with the list.
    explicit ChooseOnPress(QListWidget& list) : QObject(&list), list_(list) {}

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) {
            const auto* press = static_cast<const QMouseEvent*>(event);
            if (press->button() == Qt::LeftButton) {
                if (QListWidgetItem* item = list_.itemAt(press->position().toPoint())) {
                    list_.setCurrentItem(item);
                }
            }
        }
        // The press is never consumed, so the list still toggles the check box after the item has
        // been made current.
        return QObject::eventFilter(watched, event);
    }

  private:
    QListWidget& list_;
};

}  // namespace

void ChooseItemOnCheckPress(QListWidget& list) {
    // Mouse presses reach the viewport, and their positions are in viewport coordinates, which is
    // what itemAt expects.
    list.viewport()->installEventFilter(new ChooseOnPress(list));
}

}  // namespace viewer
