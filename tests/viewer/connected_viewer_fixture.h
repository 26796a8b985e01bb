#pragma once

// The main window with the connected remote sources, the ones the program runs with, for tests
// of the remote windows against the loopback servers.

#include <QCoreApplication>
#include <memory>

#include "platform/settings.h"
#include "support/map_generator_standin.h"
#include "support/mapserver_wms.h"
#include "viewer/remote/connected_sources.h"
#include "viewer_fixture.h"

namespace viewer_tests {

class ConnectedViewerFixture : public ViewerFixture {
  protected:
    // The main window with the connected sources; the windows made after it take its state.
    TForm1& MakeConnectedForm() {
        form_ = std::make_unique<TForm1>(windows_.ForMainWindow(),
                                         remote::ConnectedSourcesFactory(windows_.ForRemoteSources()));
        return *form_;
    }
    // The main window on screen in its normal state at 1024 x 740, its first events handled.
    void ShowMainWindow() {
        form_->setWindowState(Qt::WindowNoState);
        ShowAndSettle(QSize(1024, 740));
    }

    TForm1& F() { return *form_; }
};

// Every host of the built-in sources on one loopback server: MapServer for the WMS paths, the
// map generator's fixtures for its own.
inline void ServeBuiltInSources(support::MapServerWms& wms) {
    support::AddMapGeneratorFixtures(wms.Server());
    for (const char* key :
         {"Hosts/MapServerHost", "Hosts/GeologyWmsHost", "Hosts/ImageryWmsHost"}) {
        platform::SetSetting(key, wms.BaseUrl());
    }
}

}  // namespace viewer_tests
