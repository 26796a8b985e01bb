#pragma once

// The coordinate window over a real map, with the main window's state and a host that records
// what the window asks of the main window.

#include "theme_windows_fixture.h"
#include "viewer/dialogs/coordinate_zoom_window.h"
#include "viewer/state/modes.h"
#include "viewer/state/navigation.h"
#include "viewer/state/remote_source.h"

namespace viewer_tests {

struct CoordinateWindowHost {
    NavigationState navigation;
    ModeState modes;
    RemoteSourceState remoteSource;
    RecordingHost host;
    TForm14 window{navigation, modes, remoteSource, host.map, host, host, host};
};

}  // namespace viewer_tests
