#pragma once

#include <QBrush>
#include <QImage>
#include <QPen>

#include "mapcontrol/symbol.h"

namespace mapcontrol {

// Qt's pens and brushes for the symbol styles. The style number is read by the kind of geometry
// being drawn, not by the symbol's own type: a fill symbol drawn on a line gives a line style.
QBrush FillBrush(const Symbol& symbol);
QPen OutlinePen(const Symbol& symbol);  // Qt::NoPen when the symbol has no outline
QPen LinePen(const Symbol& symbol);
// The marker as a small picture centred on the returned hot spot, drawn once per symbol and then
// copied at every point.
QImage MarkerImage(const Symbol& symbol, QPoint& hotSpot);

}  // namespace mapcontrol
