#pragma once

#include <QWidget>

#include <functional>

class QToolButton;

// An up-down control: two arrow buttons stepping a position between Min and Max, without
// wrapping. OnChanging runs before every step with the position from before it, so a handler
// that reads the position lags one click behind the control. It runs at the ends of the range
// too, where the position then stays: one more click at the top still reaches the top value.
class UpDown : public QWidget {
    Q_OBJECT
  public:
    UpDown(const QString& name, int min, int max, int position, QWidget* parent = nullptr);

    int Position() const { return position_; }
    void SetPosition(int position);
    int Min() const { return min_; }
    int Max() const { return max_; }

    // A click on the up (+1) or the down (-1) arrow, as the user's; does nothing while the
    // control is disabled.
    void Click(int direction);

    std::function<void(int positionBefore)> OnChanging;

    QToolButton* UpButton() const { return up_; }
    QToolButton* DownButton() const { return down_; }

  private:
    int min_;
    int max_;
    int position_;
    QToolButton* up_;
    QToolButton* down_;
};
