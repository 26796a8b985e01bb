#pragma once

// What the legend and the classification of the themes share: the class breaks and colour
// ramp of the latest classification, the transparency switch with the looks it puts back, and
// the legend's last swatch.

#include <QColor>
#include <vector>

#include "viewer/model/temporary_looks.h"
#include "viewer/state/flag.h"

struct ClassificationState {
    Flag TransparencyOn = 0;
    // What turning transparency off gives back: the looks of the themes that the switch or a
    // statistics classification changed since it was last off.
    TemporaryLooks LooksBeforeTransparency;
    std::vector<double> ClassBreakValues;
    QColor RampStartColor;
    QColor RampEndColor;
    int LegendBitmapLast = 0;  // index of the legend's last swatch, -1 for an empty legend
};
