/*
 * Gives the main window a remote-sources object that does nothing except hand the local map back
 * when WMS is left.
 */
#include "viewer/remote/no_remote_sources.h"

#include "viewer/main_window_roles.h"

namespace remote {

RemoteSourcesFactory NoRemoteSourcesFactory() {
    return [](const RemoteSourceContext& context) {
        return std::make_unique<NoRemoteSources>(context.PictureView);
    };
}

void NoRemoteSources::DisconnectWms() {
    pictureView_.ReturnFromWms();
}

}  // namespace remote
