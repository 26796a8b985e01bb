#pragma once

// A press on an item's check box also chooses that item, as in a Windows check list box: the
// item becomes the current, selected one before the click is reported. Qt's list views only
// toggle the check mark there, so a window that reads the chosen item would find none.

class QListWidget;

namespace viewer {

void ChooseItemOnCheckPress(QListWidget& list);

}  // namespace viewer
