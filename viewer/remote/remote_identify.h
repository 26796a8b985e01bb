#pragma once

// What an identify press on a remote picture asks of the remote sources: the feature information
// of the WMS layer chosen in the WMS window or of the bedrock geology, the WMS services that
// cover a sheet of the index map, and the identify page of the map generator's map. The answers
// open in the record-page window; the services of a sheet join the WMS window's service list.

#include <QString>

#include "viewer/lazy_window.h"
#include "viewer/remote/remote_sources.h"

class TForm16;
class TForm19;
class TForm24;

namespace remote {

// The windows the answers go to: the record pages, the source legend window and the WMS window,
// whose layer and service list the WMS identify and the index lookup use.
struct RemoteIdentifyWindows {
    LazyWindow<TForm16>& Form16;
    LazyWindow<TForm19>& Form19;
    LazyWindow<TForm24>& Form24;
};

// The press is the latest one of the navigation state (its pixel and its map point).
void IdentifyOnWmsLayer(const RemoteSourceContext& context, const RemoteIdentifyWindows& windows);
void IdentifyOnBedrockGeology(const RemoteSourceContext& context,
                              const RemoteIdentifyWindows& windows);
void LookUpIndexSheetServices(const RemoteSourceContext& context,
                              const RemoteIdentifyWindows& windows);
void IdentifyOnMapGroup(const RemoteSourceContext& context, const RemoteIdentifyWindows& windows);

// The feature-information answer, kept in the program's folder and shown from there.
inline constexpr char kFeatureInfoFile[] = "identifica.htm";

inline const QString kNothingFoundMessage =
    QStringLiteral("Nada foi encontrado neste ponto do mapa.");
// Followed by "host: reason" of the failed request.
inline const QString kFeatureInfoFailedMessage =
    QStringLiteral("O serviço WMS não respondeu à identificação:\n");
// Followed by the service's own text.
inline const QString kFeatureInfoRefusedMessage =
    QStringLiteral("O serviço WMS recusou a identificação:\n");

// The reply of the index-sheet lookup, kept in the program's folder until the next lookup.
inline constexpr char kIndexLookupReplyFile[] = "listawms1.txt";

inline const QString kWmsServiceMissingMessage =
    QStringLiteral("Endereço do serviço WMS sem servidor - verifique!");
inline const QString kBedrockHostMissingMessage = QStringLiteral(
    "O endereço do servidor da geologia não está configurado. Informe o servidor em Hosts/"
    "BedrockServerHost no arquivo quintara.ini.");

}  // namespace remote
