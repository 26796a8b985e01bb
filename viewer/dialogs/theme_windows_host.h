#pragma once

// What the classification, symbol and label windows ask of the main window. The main window
// gives itself to them through this at creation; they never touch its widgets.

#include <QColor>
#include <QString>
#include <QtGlobal>
#include <vector>

#include "viewer/simplefrm/theme_items.h"

namespace mapcontrol {
class Map;
}

class ThemeWindowsHost {
  public:
    virtual ~ThemeWindowsHost() = default;

    // The main map, whose layers the windows change.
    virtual mapcontrol::Map& MainMap() = 0;

    // ---- Theme list
    virtual std::vector<ThemeEntry> Themes() const = 0;
    // The last selected entry of the theme list, -1 when none is.
    virtual int SelectedTheme() const = 0;
    // Whether the theme at `position` is drawn by a statistics classification.
    virtual bool IsStatisticalTheme(int position) const = 0;
    virtual void SetStatisticalTheme(int position, bool statistical) = 0;

    // ---- Legend
    // The last selected legend entry, -1 when none is.
    virtual int SelectedLegendEntry() const = 0;
    virtual void ClearLegend() = 0;
    virtual void RebuildLegend() = 0;
    // Rebuilds the legend when its button is down.
    virtual void RebuildLegendIfShown() = 0;

    // ---- Tools and modes
    // The classification tool's button goes up.
    virtual void EndClassificationTool() = 0;
    // The map tips stop.
    virtual void EndMapTip() = 0;
    virtual bool TransparencyOn() const = 0;
    // The transparency switch, as its button runs it.
    virtual void SwitchTransparency() = 0;
    // A statistics classification leaves transparency on with its button up, so that the next
    // run of the switch gives every theme its loaded look back.
    virtual void KeepTransparencyOnWithButtonUp() = 0;
    // Every theme gets its loaded look back (the original-palette command).
    virtual void ReturnToOriginalPalette() = 0;
    // The extent counts as changed: the overview box and the query selection are redrawn.
    virtual void MarkExtentChanged() = 0;

    // ---- Shared values of the statistics classification
    virtual QColor& RampStartColor() = 0;
    virtual QColor& RampEndColor() = 0;
    virtual std::vector<double>& ClassBreakValues() = 0;
};
