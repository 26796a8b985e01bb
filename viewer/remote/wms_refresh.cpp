/*
 * Plans and carries out one WMS refresh. PlanWmsRefresh clips the extent to the earth, sizes the
 * picture once and builds one GetMap request for each service that has checked layers.
 * FetchWmsStack downloads those requests together and hands the replies to StackWmsReplies, which
 * pairs replies with requests by position and stacks every picture onto one white composite. The
 * reply list must therefore come from that same plan's requests, in the same order.
 * WmsRefreshMessage then turns the stack's counts and failure lines into the single message shown
 * afterwards.
 */
#include "viewer/remote/wms_refresh.h"

#include "viewer/remote/compose_remote_picture.h"
#include "viewer/remote/remote_reply.h"
#include "viewer/remote/server_text.h"
#include "viewer/remote/wms_box.h"

namespace remote {

WmsRefreshPlan PlanWmsRefresh(const QStringList& services, const std::vector<CheckedEntry>& entries,
                              const mapcontrol::Rectangle& extent, QSize box) {
    WmsRefreshPlan plan;
    // A view zoomed out past the poles asks only for the earth's part of it, drawn where that
    // part lies on the view.
    plan.box = WithLatitudesOnEarth(extent);
    // Sized from the full extent but for the clipped box, so every request of one plan shares
    // plan.box, plan.size and the same origin on the composite.
    plan.size = RequestSizeForPart(extent, plan.box, box);
    // k stays the service's row in the full list even when services are skipped, so
    // request.service can differ from the request's index in plan.requests.
    for (int k = 0; k < services.size(); ++k) {
        const QString names = CheckedLayerNames(entries, k);
        if (!names.isEmpty()) {
            plan.requests.push_back(
                {k, services[k], GetMapRequest(services[k], names, plan.box, plan.size)});
        }
    }
    return plan;
}

WmsStack StackWmsReplies(const WmsRefreshPlan& plan,
                         const std::vector<platform::DownloadReply>& replies, QSize box,
                         RasterMode mode) {
    WmsStack stack;
    for (size_t i = 0; i < plan.requests.size() && i < replies.size(); ++i) {
        const WmsRequest& request = plan.requests[i];
        const platform::DownloadReply& download = replies[i];
        // A raised download only adds to raised: it leaves no failure line and does not change
        // unanswered.
        if (download.Raised()) {
            ++stack.raised;
            continue;
        }
        if (download.result != 0) {
            // A cancelled refresh names nobody: the user ended it.
            if (download.Cancelled()) {
                stack.cancelled = true;
            } else {
                stack.failures << ServiceFailureLine(request.address, download.reason);
                // unanswered counts only failures where no server replied; WmsRefreshMessage
                // compares it with the number of failure lines.
                stack.unanswered += download.ServerAnswered() ? 0 : 1;
            }
            continue;
        }
        const RemoteReply reply =
            ReadRemoteReply(download.body, true, false, QSize(plan.size.width, plan.size.height));
        if (reply.refused) {
            stack.failures << ServiceFailureLine(request.address, reply.refusal);
            continue;
        }
        // Set only for replies that became a picture, so a later refused reply does not replace
        // it.
        stack.lastReply = download.body;
        // Made at the first picture only, so the composite stays null when no service answered
        // with one.
        if (stack.composite.isNull()) {
            stack.composite = QImage(box, QImage::Format_RGB32);
            stack.composite.fill(Qt::white);
        }
        StackPicture(stack.composite, reply.picture, plan.size.Origin(),
                     stack.answered == 0 ? RasterMode::Copy : mode);
        ++stack.answered;
    }
    return stack;
}

WmsStack FetchWmsStack(const WmsRefreshPlan& plan, QSize box, RasterMode mode) {
    QStringList urls;
    for (const WmsRequest& request : plan.requests) {
        urls << request.url;
    }
    return StackWmsReplies(plan, platform::DownloadAll(urls), box, mode);
}

QString ServiceFailureLine(const QString& address, const QString& reason) {
    return address + QStringLiteral(" - ") + reason;
}

QString ServicesFailureMessage(const QStringList& failures) {
    return ServerTextForMessage(
        (QStringList{QStringLiteral("Problemas com a conexão - verifique!")} + failures)
            .join(u'\n'));
}

QString WmsFailureMessage(const QStringList& failures) {
    if (failures.isEmpty()) {
        return {};
    }
    return ServerTextForMessage(QStringLiteral("Serviços WMS que não responderam com um mapa:\n") +
                                failures.join(u'\n'));
}

QString WmsRefreshMessage(const WmsStack& stack) {
    // A picture, a cancel, or at least one failure from a server that did answer gives only the
    // failure lines. For example, answered 0, two failures and unanswered 1 give 1 < 2, so the
    // list.
    if (stack.answered > 0 || stack.cancelled || stack.unanswered < stack.failures.size()) {
        return WmsFailureMessage(stack.failures);
    }
    // Reached with no picture, no cancel and every failure unanswered; no failures at all then
    // means no request was made or every download raised.
    if (stack.failures.isEmpty()) {
        return kNoConnectionMessage;
    }
    return ServerTextForMessage(NoConnectionMessage(stack.failures.join(u'\n')));
}

}  // namespace remote
