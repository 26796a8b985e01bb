#pragma once

// One refresh of the WMS picture without the windows: which services are asked for what, and
// how their replies are stacked into one picture.

#include <QImage>
#include <QSize>
#include <QString>
#include <QStringList>
#include <vector>

#include "mapcontrol/geometry.h"
#include "platform/download.h"
#include "viewer/remote/wms_layers.h"
#include "viewer/remote/wms_picture.h"

namespace remote {

struct WmsRequest {
    int service = 0;  // position in the service list
    QString address;  // the service's address as typed
    QString url;      // its GetMap request
};

struct WmsRefreshPlan {
    // The box asked for: the extent with its latitudes kept inside -90..90.
    mapcontrol::Rectangle box;
    WmsRequestSize size;
    std::vector<WmsRequest> requests;  // services with checked layers, in list order
};

WmsRefreshPlan PlanWmsRefresh(const QStringList& services, const std::vector<CheckedEntry>& entries,
                              const mapcontrol::Rectangle& extent, QSize box);

struct WmsStack {
    // The stacked pictures of the box's size; null when no service answered with a picture.
    QImage composite;
    int answered = 0;
    // One line per service that failed: its address and why (what its reply was instead of a
    // picture, or why its download failed).
    QStringList failures;
    // Of those, the services from which no answer came at all (no connection, no reply).
    int unanswered = 0;
    QByteArray lastReply;    // the reply of the last service that answered, as sent
    bool cancelled = false;  // the user pressed "Cancelar" during the downloads
    // Services whose download raised an error below it: failed, but not among `failures`.
    int raised = 0;
};

// The replies in request order: the first picture copied onto a white picture, every later one
// drawn over it with `mode`, each at the plan's place. A reply that is not a picture counts as a
// failed service.
WmsStack StackWmsReplies(const WmsRefreshPlan& plan,
                         const std::vector<platform::DownloadReply>& replies, QSize box,
                         RasterMode mode);

// One refresh's downloads and stacking: every request of the plan is downloaded side by side,
// then the replies are stacked in the plan's order. The WMS window and the refresh benchmark
// both go through it.
WmsStack FetchWmsStack(const WmsRefreshPlan& plan, QSize box, RasterMode mode);

// The line naming one service that failed and why: "address - reason".
QString ServiceFailureLine(const QString& address, const QString& reason);

// The message naming the services that failed; empty when none did.
QString WmsFailureMessage(const QStringList& failures);

// The one message after a refresh, cut for a message box; empty when there is nothing to say.
// Without any picture: "Não foi realizada conexão, verifique a Internet" when no service was
// asked or none answered (then followed by each service and why). Otherwise, and after
// "Cancelar", only the services that failed, if any: a server that answered is named already.
QString WmsRefreshMessage(const WmsStack& stack);

// After a capabilities scan or a legend: "Problemas com a conexão - verifique!", followed by a
// line for every service that failed; the first line alone when the list held no service.
QString ServicesFailureMessage(const QStringList& failures);

}  // namespace remote
