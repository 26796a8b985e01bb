#pragma once

// The class that a symbol editor changes: class k - 1 of the value-map renderer of the one
// checked theme, k being the selected legend entry.

#include <QColor>
#include <QString>
#include <memory>
#include <optional>

class ThemeWindowsHost;

namespace mapcontrol {
class ValueMapRenderer;
}

// What the two editors share from one run to the next.
struct SymbolEditorState {
    QColor SymbolColor = Qt::black;  // the colour chosen last in either editor
    int SymbolSize = 0;
    QString SymbolStyleCode;  // "0" to "4" once a style was chosen
};

struct SymbolTarget {
    std::shared_ptr<mapcontrol::ValueMapRenderer> renderer;
    int cls = 0;
    int shapeType = 0;
};

// None (and the editor does nothing) unless exactly one theme is checked, it is not drawn by a
// statistics classification, a class entry of the legend is selected and the theme is a
// shapefile theme with value-map classes.
std::optional<SymbolTarget> FindSymbolTarget(ThemeWindowsHost& host);
