#pragma once

// The map generator of the map server as fixtures on a loopback stand-in: whole maps and parts of
// maps (acao2, acao1), legends (acao4), identify pages (acao3), the map list (acao5), the WMS
// catalogue (acao6) and a search result (acao7). Any other path is left to the server's own
// handler, so the same server can also be the WMS of the built-in sources (MapServerWms).

#include <QColor>
#include <QImage>

#include "support/standin_server.h"

namespace support {

// The colours the fixtures are drawn in, so a test can find them on the screen.
inline const QColor kMapGeneratorMapColour{230, 140, 40};
inline const QColor kMapGeneratorLegendColour{40, 120, 200};

// A JPEG of `size` filled with `colour` and a dark frame.
QByteArray FixtureJpeg(QSize size, QColor colour);

// The map list the fixtures answer with: one group-3 map (BR_GEO) and one map of group 6.
QByteArray MapGeneratorMapList();

// Installs the map generator's paths on `server`.
void AddMapGeneratorFixtures(StandInServer& server);

}  // namespace support
