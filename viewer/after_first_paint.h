#pragma once

// Things a window asks for while it is being made, done once it has been drawn: a message of
// the start-up comes over the main window, not over an empty screen before it.

#include <QObject>

#include <functional>
#include <vector>

class QWidget;

class AfterFirstPaint final : public QObject {
  public:
    // A child of `window`, made before the window is first shown.
    explicit AfterFirstPaint(QWidget& window);

    // `action` runs from the event loop once some part of the window has been painted; at once
    // when that happened already.
    void Run(std::function<void()> action);
    bool Painted() const { return painted_; }

  protected:
    bool eventFilter(QObject* target, QEvent* event) override;

  private:
    QWidget& window_;
    bool painted_ = false;
    std::vector<std::function<void()>> pending_;
};
