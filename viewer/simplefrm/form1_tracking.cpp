// Field-team tracking as the main window sees it: the button that opens the tracking window and
// the picture box that every tracking cycle draws on.

#include "viewer/remote/tracking_window.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/simplefrm/tools/distance_tool.h"
#include "viewer/speed_button.h"

void TForm1::ConnectTrackingCommands() {
    connect(SpeedButton42, &QAbstractButton::clicked, this, [this] { SpeedButton42Click(); });
}

void TForm1::SpeedButton42Click() {
    if (!windows_.Form21.Available())
        return;
    const QStringList teams = windows_.Form21->ListLines();
    if (teams.size() > 1 && !teams[1].isEmpty())
        SpeedButton2->setEnabled(true);
    windows_.Form21->show();
    windows_.Form21->raise();
}

void TForm1::ShowTrackingButton(bool shown) {
    SpeedButton42->setVisible(shown);
    if (shown)
        SpeedButton42->setEnabled(true);
}

void TForm1::StartTrackingCycle() {
    distanceTool_->StartTrackingCycle();
}
