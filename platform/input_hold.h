#pragma once

#include <QDialog>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <functional>

namespace platform {

// While a long work waits on the window thread: drops the user's input to every window but the
// progress window (so no handler can run twice), and turns a request to end the program into a
// call of `quit`. The window system hands input to a window's QWindow before its widgets, so
// both are told apart here.
class InputHold final : public QObject {
  public:
    // `progress` is the progress window once it shows; `mainWindow` the window whose close box
    // ends the program (none: every close box but the progress window's is dropped).
    InputHold(const QPointer<QDialog>& progress, QPointer<QWidget> mainWindow,
              std::function<void()> quit);
    ~InputHold() override;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

  protected:
    bool eventFilter(QObject* target, QEvent* event) override;

  private:
    bool OnProgressWindow(QObject* target) const;
    bool IsMainWindow(QObject* target) const;
    void KeepProgressInFront(QObject* activated);

    const QPointer<QDialog>& progress_;
    QPointer<QWidget> mainWindow_;
    std::function<void()> quit_;
};

}  // namespace platform
