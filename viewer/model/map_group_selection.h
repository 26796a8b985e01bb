#pragma once

// What the map-group panel of the main window tells the built-in sources window, and the kinds
// of preparation a fetched picture asks of the main window.

#include <QString>

namespace remote {

struct MapGroupSelection {
    QString mapLine;              // the chosen line of the map list; empty when none
    bool otherMapsGroup = false;  // the group "OUTROS MAPAS"
    bool drainage = false;        // "Drenagens"
    bool structural = false;      // "Estrutural"
    bool roads = false;           // "Estradas"
    bool cities = false;          // "Cidades"
    // What an identify press answers with: 0 "Click no mapa", 1 "Click em pontos pesq".
    int identifyClick = 0;
};

// Which tools, menus and modes a picture fetch sets on the main window.
enum class SourcePreparation {
    // The connections window's fetch of a WMS or imagery source: tools on, add theme off.
    Picture,
    // The same for the map generator: queries on too, add theme stays on.
    MapGroupPicture,
    // The map generator's refetch after a zoom: queries off, the clipboard left alone.
    MapGroupRefresh,
    // The imagery refetch after a zoom: no tool or menu changes, only the modes.
    ImageryRefresh,
    // The WMS services' picture: as Picture, and pan off while the map generator is chosen.
    WmsPicture,
};

}  // namespace remote
