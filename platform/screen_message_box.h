#pragma once

// A message box that is never taller than its screen. A long text (a server's report of many
// lines, a list of names) would otherwise push the OK button below the screen's edge, where no
// one can press it.

#include <QMessageBox>

namespace platform {

class ScreenMessageBox final : public QMessageBox {
  public:
    ScreenMessageBox(Icon icon, const QString& title, const QString& text, StandardButtons buttons,
                     QWidget* parent);

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    // Cuts the text until the box fits the screen's free height, then keeps it on the screen.
    void FitToScreen();
};

// The first `lines` lines of `text` (at least its first characters when `lines` is 0), followed
// by "..." on its own line.
QString FirstLinesOf(const QString& text, int lines);

}  // namespace platform
