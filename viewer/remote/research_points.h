#pragma once

// The points of a database search drawn over the remote picture, and the files around them: the
// saved search page, the result file the map generator keeps, the tab-separated text export.

#include <QImage>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <optional>

#include "mapcontrol/geometry.h"

namespace remote {

// The result's name on the server: the fourth line of the saved search page without its first
// 11 characters; "" when the page is shorter.
QString ResearchFileNameFromPage(const QStringList& pageLines);
// A name the viewer may download to and read from its own folder: no folder separator, not "."
// or "..", not empty.
bool IsBareFileName(const QString& name);
// The result file's address; the name is percent-encoded.
QString ResearchResultRequest(const QString& mapServerHost, const QString& fileName);

// Logical drawing window: the longer side of the extent gets 4,000,000 units.
struct ResearchWindow {
    long long width = 0;
    long long height = 0;
};
ResearchWindow ResearchWindowFor(const mapcontrol::Rectangle& extent);

// Latitude and longitude of a point line ("id,lat,lon,..."); the longitude runs to the next ","
// or to the end of the line.
struct ResearchPoint {
    double latitude = 0;
    double longitude = 0;
};
ResearchPoint ParseResearchPoint(const QString& line);

// The point in window units, y upwards from the extent's bottom.
QPoint ResearchPointUnits(const mapcontrol::Rectangle& extent, const ResearchPoint& point);
// Window units to pixels of a picture of `size`: equal scale on both axes, origin at the
// picture's bottom-left corner.
QPointF ResearchUnitsToPixel(const ResearchWindow& window, QSize size, QPointF units);

// Draws every point of the result (the header line is skipped) on `picture` for `extent`: a
// yellow circle outlined in black, labelled with its number (1 for the first point) when the
// extent is at most 0.3333 units wide.
void DrawResearchPoints(QImage& picture, const mapcontrol::Rectangle& extent,
                        const QStringList& resultLines);

// A line of the text export: ",2," becomes ",", then every "," a tab, then (points only) every
// "." a ",".
QString ResearchTextHeader(const QString& line);
QString ResearchTextLine(const QString& line);
// The whole text export of a result file: its header, then every point line.
QStringList ResearchTextLines(const QStringList& resultLines);

}  // namespace remote
