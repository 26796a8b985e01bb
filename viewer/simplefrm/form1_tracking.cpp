// Field-team tracking as the main window sees it: the button that opens the tracking window and
// the picture box that every tracking cycle draws on.

#include <QLineEdit>
#include <QTimer>

#include "mapcontrol/map.h"
#include "viewer/picture_box.h"
#include "viewer/remote/remote_sources.h"
#include "viewer/remote/tracking_window.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"

void TForm1::ConnectTrackingCommands() {
    connect(SpeedButton42, &QAbstractButton::clicked, this, [this] { SpeedButton42Click(); });
}

void TForm1::SpeedButton42Click() {
    if (windows_.Form21 == nullptr)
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
    Image1->OnMouseDown = [this](int button, int shift, int x, int y) {
        Image1MouseDown(button, shift, x, y);
    };
    if (Modes.MoveThemeMode == 1)
        EndMoveThemeMode();
    SpeedButton19->SetDown(false);
    Timer1->stop();
    Modes.FeatureTipArmed = 0;
    Edit10->clear();
    Image1->setCursor(Qt::ArrowCursor);
    // Over the live map every cycle starts from a fresh picture of it; a remote picture keeps
    // the marks of the cycles before.
    if (RemoteSources().BuiltInSourceChoice() == -1 && RemoteSource.PictureMode == 0)
        Image1->SetPicture(Map1->RenderToImage(Image1->size()));
    Map1->hide();
    Modes.DistanceMeasuring = 1;
    DistancePointCount = 0;
    DistanceTotal = 0;
    Image1->show();
    Image1->raise();
}
