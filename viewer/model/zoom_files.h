#pragma once

// The files of the coordinate window: the zoom-rectangle file (four corners in decimal degrees
// with a decimal comma) and the world file written beside a saved map picture.

#include <QSize>
#include <QString>
#include <QStringList>

#include "mapcontrol/geometry.h"
#include "viewer/model/degree_boxes.h"

namespace viewer {

// A decimal box's text: width 10, 8 decimals ("-43.50000000").
QString DecimalBoxText(double value);

// The first "." becomes ","; a text that has a comma already keeps it. A whole number (neither
// mark) gets ",0", so that the file reads back to the same value.
QString DecimalPointToComma(const QString& text);

// The decimal boxes as the file keeps them.
struct ZoomRectTexts {
    QString left;
    QString top;
    QString right;
    QString bottom;
};

// The four lines: upper-left, upper-right, lower-right, lower-left corner, each X, six blanks,
// Y, numbers with a decimal comma.
QStringList ZoomRectFileLines(const ZoomRectTexts& boxes);

// Lines 1 and 3 of the file: left and top from the first, right and bottom from the third (the
// text before the first blank, then the rest trimmed). Missing lines give empty texts.
ZoomRectTexts ZoomRectOfLines(const QStringList& lines);

// A decimal text of the file ("-43,50000000") in degree boxes: degrees before the comma, minutes
// and seconds from the fraction after it, seconds with 8 decimals. A text without a comma is
// whole degrees.
DegreeBoxes DegreeBoxesOfCommaText(const QString& text);

// The six lines of the world file of a picture of `pixels` showing `extent`; lines 5 and 6 are
// the outer corner of the upper-left pixel.
QStringList WorldFileLines(const mapcontrol::Rectangle& extent, QSize pixels);

// The world file's name: the picture's name cut at the first "." of its file name (never of a
// folder) followed by ".tfw"; a name without extension gets ".tfw" appended.
QString WorldFileName(const QString& pictureName);

}  // namespace viewer
