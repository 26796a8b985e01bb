#pragma once

// The WMS window's scan of a capabilities reply. It is a line scan, not an XML parser: it relies
// on one element per line and on a layer's title standing on the line after its name, as the
// services of its users write them.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "mapcontrol/geometry.h"

namespace remote {

// The request: the address as typed, then the parameters with "&&" as sent.
QString CapabilitiesRequest(const QString& serviceAddress);

// The geographic box gathered over all the services of one scan, in decimal degrees. The start
// values lie outside every real box, so the first real side replaces each of them.
struct WmsBox {
    double top = -12121212121.0;
    double bottom = 1212121212.0;
    double right = -1212121212.0;
    double left = 12121212121.0;
    bool widened = false;  // some reply held a bounding box

    void Widen(double minx, double miny, double maxx, double maxy);
};

struct CapabilitiesScan {
    QStringList entries;   // one layer entry per layer, in reply order
    bool anyLine = false;  // the reply had a line (the service item is then cut at its ",")
};

// Scans one reply of service k. A "<Layer>" or "Layer queryable" line arms the scan; the next
// "<Name>" line without "default" gives a layer (the title is the cut of the line after it) and
// disarms it. The service's first "LatLonBoundingBox" line with four quoted values widens `box`.
CapabilitiesScan ScanCapabilities(const QStringList& lines, int service, WmsBox& box);

// Whether a reply is a capabilities document of WMS 1.1.1 or 1.3.0 at all, and not an error
// page, an exception report or other text.
bool IsCapabilitiesDocument(const QByteArray& reply);
inline const QString kNotCapabilitiesReason =
    QStringLiteral("não é um documento de capacidades WMS");

// The reply's lines, as text: UTF-8 when the bytes are UTF-8 (as XML says when nothing else is
// declared), otherwise Windows-1252. Line ends CR LF, LF or CR.
QStringList CapabilitiesLines(const QByteArray& reply);

// The reply with every line ending in CR LF, bytes otherwise unchanged.
QByteArray WithCrLfLineEnds(const QByteArray& reply);

// The WMS window's four box edits: Top, Bottom, Right, Left.
struct WmsBoxEdits {
    QString top;
    QString bottom;
    QString right;
    QString left;
};
// "Default": the gathered box with 8 decimals, at least 3 characters each.
WmsBoxEdits DefaultBoxTexts(const WmsBox& box);
// "Atual": the current extent in the default scientific form ("-4.85000000000000E+0001").
WmsBoxEdits CurrentBoxTexts(const mapcontrol::Rectangle& extent);
// The box of the edits as the locale-independent parser reads them.
mapcontrol::Rectangle BoxFromTexts(const WmsBoxEdits& texts);

}  // namespace remote
