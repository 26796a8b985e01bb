#pragma once

// Where the remote sources live. Each is a setting of quintara.ini under Hosts/, written as a
// web address's start: scheme, host and an optional port ("http://mapas.example.org:8080").
// A host that is not set gives an empty text: a request built on it is not a web address, and
// its download fails as any failed download does.

#include <QString>

namespace remote {

// The map server: map generator, the relief and mineral WMS, field-team positions, WFS.
QString MapServerHost();
// The geology WMS: Hosts/GeologyWmsHost, by default the map server on port 82.
QString GeologyWmsHost();
// The public imagery WMS.
QString ImageryWmsHost();
// The bedrock-geology server, which answers the feature information of the geology picture.
QString BedrockServerHost();

}  // namespace remote
