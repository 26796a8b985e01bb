// The main window's side of the WMS services: the two openers of the WMS window, the fetch
// after a release on the live map, and what the WMS window asks of the main window.

#include <QAction>
#include <QCheckBox>

#include "mapcontrol/map.h"
#include "viewer/main_menu.h"
#include "viewer/radio_group.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"

void TForm1::ConnectWmsCommands() {
    connect(BOTAO3, &QAbstractButton::clicked, this, [this] { botao3Click(); });
    connect(WMSservio1, &QAction::triggered, this, [this] { WMSservio1Click(); });
    connect(Map1, &mapcontrol::Map::MouseUp, this,
            [this](int button, int shift, int x, int y) { Map1MouseUp(button, shift, x, y); });
}

void TForm1::botao3Click() {
    if (CheckBox1->isChecked()) {
        CheckBox1->setChecked(false);
    }
    if (QAction* entry = MainMenu1->Items(11)) {  // Zoom_coord
        entry->setEnabled(true);
    }
    RemoteSources().ShowWmsWindow();
}

void TForm1::WMSservio1Click() {
    botao3Click();
}

void TForm1::Map1MouseUp(int, int, int, int) {
    if (RemoteSource.WmsMode == 1) {
        RemoteSources().RefreshWmsPicture();
    }
}

void TForm1::BeginWmsMode() {
    SpeedButton5->setEnabled(false);
    SpeedButton7->setEnabled(true);
    SpeedButton10->setEnabled(true);
    // Unlike a built-in source's fetch, nothing gives the map list back afterwards: it stays.
    ShowPictureCoordinates();
}

void TForm1::ZoomOut() {
    SpeedButton4Click();
}

bool TForm1::OverviewMapShown() const {
    return RadioGroup1->ItemIndex() == 0;
}

void TForm1::TurnCoordinateDisplayOn() {
    Modes.CoordinateDisplayOn = 1;
}

void TForm1::EnableDistanceTool() {
    SpeedButton13->setEnabled(true);
}

void TForm1::ReleaseIdentifyTool() {
    SpeedButton6->SetDown(false);
}
