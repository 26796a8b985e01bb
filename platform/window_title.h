#pragma once

#include <QString>

class QCoreApplication;
class QWidget;

namespace platform {

// The width a window needs for its whole title to show in the title bar: the title in the bold
// face window managers draw titles in, and room for the bar's icon and buttons. A window
// narrower than that shows its title cut.
int WidthForTitle(const QString& title);

// Makes a top-level window at least as wide as its title needs.
void FitWidthToTitle(QWidget& window);

// Qt's own dialog texts ("Save As", "Cancel", ...) in Brazilian Portuguese, as the rest of the
// programs speak. Returns false when the translations are not installed (English stays).
bool LoadPortugueseQtTexts(QCoreApplication& application);

}  // namespace platform
