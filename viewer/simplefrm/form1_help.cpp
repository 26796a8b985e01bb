// The help and about windows, opened from the side buttons and the menu once the running tools
// have ended.

#include <QAction>

#include "viewer/dialogs/about_window.h"
#include "viewer/dialogs/help_window.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"

void TForm1::ConnectHelpCommands() {
    connect(SpeedButton15, &QAbstractButton::clicked, this, [this] { SpeedButton15Click(); });
    // SpeedButton60 opens the same window as SpeedButton15.
    connect(SpeedButton60, &QAbstractButton::clicked, this, [this] { SpeedButton15Click(); });
    connect(SpeedButton16, &QAbstractButton::clicked, this, [this] { SpeedButton16Click(); });
    connect(Ajuda1, &QAction::triggered, this, [this] { Ajuda1Click(); });
}

// Both help buttons share this. The distance measure, move-theme mode and map tip end even when
// the window then turns out to be unavailable.
void TForm1::EndRunningTools() {
    FinishDistanceMeasure();
    if (Modes.MoveThemeMode == 1) {
        EndMoveThemeMode();
    }
    DisarmMapTip();
}

void TForm1::SpeedButton15Click() {
    EndRunningTools();
    if (windows_.Form6.Available()) {
        windows_.Form6->show();
        windows_.Form6->raise();
    }
}

void TForm1::SpeedButton16Click() {
    EndRunningTools();
    if (windows_.Form7.Available()) {
        windows_.Form7->show();
        windows_.Form7->raise();
    }
}

// The menu entry opens Form7 through SpeedButton16's handler, not Form6.
void TForm1::Ajuda1Click() {
    SpeedButton16Click();
}
