#pragma once

// The modes that the main window's tools switch on and off, which the other windows and the
// steps of every handler read to know what the user is in the middle of.

#include <QString>

#include "viewer/state/flag.h"

struct ModeState {
    Flag MoveThemeMode = 0;        // a theme is being moved up or down the theme list
    Flag FeatureTipArmed = 0;      // the map tip shows the feature under the pointer
    Flag DistanceMeasuring = 0;    // the distance tool takes the presses on the picture
    Flag LabelEditArmed = 0;       // a label of the theme list is being edited
    Flag ScaleBarVisible = 0;      // the scale bar is on show and follows every extent
    Flag ScaleBarDragging = 0;     // the scale bar follows the pointer over the window
    Flag CoordinateDisplayOn = 0;  // the pointer's coordinates are shown as it moves
    QString FeatureTipField;       // the field whose value the map tip shows
};
