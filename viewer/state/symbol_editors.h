#pragma once

// What the two symbol editors share from one run to the next.

#include <QColor>
#include <QString>

struct SymbolEditorState {
    QColor SymbolColor = Qt::black;  // the colour chosen last in either editor
    int SymbolSize = 0;              // the marker size read at the last run
    QString SymbolStyleCode;         // "0" to "4" once a style was chosen
};
