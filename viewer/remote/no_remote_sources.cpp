#include "viewer/remote/no_remote_sources.h"

namespace remote {

RemoteSourcesFactory NoRemoteSourcesFactory() {
    return [](const RemoteSourceContext&) { return std::make_unique<NoRemoteSources>(); };
}

}  // namespace remote
