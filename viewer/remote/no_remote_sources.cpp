#include "viewer/remote/no_remote_sources.h"

#include "viewer/main_window_commands.h"

namespace remote {

RemoteSourcesFactory NoRemoteSourcesFactory() {
    return [](const RemoteSourceContext& context) {
        return std::make_unique<NoRemoteSources>(context.Main);
    };
}

void NoRemoteSources::DisconnectWms() {
    main_.ReturnFromWms();
}

}  // namespace remote
