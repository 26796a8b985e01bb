#pragma once

// What the legend and the classification of the themes share: the class breaks and colour
// ramp of the latest classification, the transparency switch and the legend's last swatch.

#include <QColor>
#include <vector>

#include "viewer/state/flag.h"

struct ClassificationState {
    Flag TransparencyOn = 0;
    std::vector<double> ClassBreakValues;
    QColor RampStartColor;
    QColor RampEndColor;
    int LegendBitmapLast = 0;  // index of the legend's last swatch, -1 for an empty legend
};
