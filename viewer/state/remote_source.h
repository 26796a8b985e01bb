#pragma once

// What the main window and the remote sources agree on: which source feeds the picture, what
// is pending after a navigation step, the research points and the map group chosen, and the
// extent of the latest remote picture.

#include <QString>

#include "viewer/state/flag.h"

// The last WMS GetMap that was sent: its box in degrees, the picture's size and where the
// picture lies in the picture box (its top-left corner; negative when it was cut). Identify on
// the WMS picture asks the service about the same picture.
struct WmsGetMapRecord {
    bool Sent = false;
    double Left = 0;
    double Bottom = 0;
    double Right = 0;
    double Top = 0;
    int Width = 0;
    int Height = 0;
    int OriginX = 0;
    int OriginY = 0;
};

struct RemoteSourceState {
    Flag WmsMode = 0;           // the picture comes from WMS services
    Flag PictureMode = 0;       // a remote picture stands in for the live map
    Flag MemoryBlendMode = 0;   // the picture is a blend made in memory
    Flag CollectorTimerOn = 0;  // field-team tracking refreshes the picture on a timer
    Flag CollectorTrackingOn = 0;
    Flag IndexMapShown = 0;
    Flag IndexLookupMode = 0;  // the next press looks up the index sheet
    Flag ResearchPointsMode = 0;
    Flag WmsRefreshPending = 0;
    QString ResearchFileName;
    Flag ResearchActive = 0;
    QString GroupMapName;
    QString GroupMapCode;
    QString MapGroupNumber;
    Flag ConnectionControlsHidden = 0;
    double RemoteTop = 0;
    double RemoteLeft = 0;
    double RemoteBottom = 0;
    double RemoteRight = 0;
    WmsGetMapRecord LastWmsGetMap;
};
