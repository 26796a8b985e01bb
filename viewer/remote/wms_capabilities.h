#pragma once

// The WMS window's reading of a capabilities reply. The reply is read as the XML it is, so names
// and titles come out as the server meant them (entities, comments, CDATA); a reply that is not
// well-formed XML goes through the line scan, which relies on one element per line and on a
// layer's title standing on the line after its name, as the services of its users write them.

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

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

// Called now and then while a reply is read, with how far the reading got (in characters of the
// reply, roughly its bytes); false stops the reading, which then gives what it read so far.
using CapabilitiesProgress = std::function<bool(qint64 done, qint64 total)>;

// Reads one reply of service k with the rules of the line scan, taken to the XML elements: every
// <Layer> arms, its first <Name> child without "default" gives a layer entry (the title is the
// same layer's <Title>), and the first <LatLonBoundingBox> with the four attributes minx, miny,
// maxx and maxy widens `box`. A name or title that runs over several lines is made one line. A
// reply that is not well-formed XML (a bare "&" in a name, bytes not in the declared encoding, a
// cut document) is scanned by lines instead, as ScanCapabilities(CapabilitiesLines(reply)).
CapabilitiesScan ReadCapabilities(const QByteArray& reply, int service, WmsBox& box,
                                  const CapabilitiesProgress& progress = {});

// What one service's capabilities request gave: its layers and its own box, or why it gave none.
struct CapabilitiesOutcome {
    std::optional<CapabilitiesScan> scan;  // none when the service did not answer with one
    WmsBox box;                            // the service's first bounding box, when it has one
    QString failure;                       // why there is no scan; empty when the user cancelled
};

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
