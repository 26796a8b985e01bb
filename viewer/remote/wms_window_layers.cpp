// The WMS window's "Exibe lista de layers do serviço ": every service's capabilities fetched and
// read as one long work, their layers listed, the services' box put into the edits.

#include <QElapsedTimer>
#include <QListWidget>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <optional>
#include <utility>
#include <vector>

#include "platform/dialogs.h"
#include "platform/download.h"
#include "platform/file_writer.h"
#include "platform/long_work.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "viewer/radio_group.h"
#include "viewer/remote/wms_capabilities.h"
#include "viewer/remote/wms_layers.h"
#include "viewer/remote/wms_refresh.h"
#include "viewer/remote/wms_window.h"

namespace {

using remote::CapabilitiesOutcome;

constexpr char kLayersFile[] = "layers.txt";

// The list grows in steps of about this long on the window thread; between two steps the window
// thread handles its events.
constexpr int kListingStepMs = 30;
constexpr int kListingTickMs = 10;
// How often the job looks whether the list is complete.
constexpr int kListingWaitMs = 10;

// The reply of service k, read; a capabilities document is also written to the working file
// `file` with every line ending in CR LF (the last one stays there).
CapabilitiesOutcome ReadServiceCapabilities(const QString& service, int k,
                                            const platform::DownloadReply& reply,
                                            const QString& file,
                                            platform::LongWorkControl& control) {
    CapabilitiesOutcome outcome;
    if (!reply.Ok()) {
        if (!reply.Cancelled()) {
            outcome.failure = remote::ServiceFailureLine(service, reply.reason);
        }
        return outcome;
    }
    if (!remote::IsCapabilitiesDocument(reply.body)) {
        outcome.failure = remote::ServiceFailureLine(service, remote::kNotCapabilitiesReason);
        return outcome;
    }
    platform::WriteWholeFile(platform::ToNativePath(file), remote::WithCrLfLineEnds(reply.body));
    control.SetText(QStringLiteral("Lendo os layers de %1").arg(reply.host));
    outcome.scan =
        remote::ReadCapabilities(reply.body, k, outcome.box, [&control](qint64 done, qint64 total) {
            control.SetProgress(done, total);
            return !control.Cancelled();
        });
    return outcome;
}

// Every service's capabilities, asked side by side (a silent service costs its time-out once and
// not once per service before it), then read, all on the job's thread.
std::vector<CapabilitiesOutcome> ReadAllCapabilities(const QStringList& services,
                                                     const QString& file,
                                                     platform::LongWorkControl& control) {
    QStringList requests;
    for (const QString& service : services) {
        requests << remote::CapabilitiesRequest(service);
        platform::DeleteUrlCacheEntry(requests.back());
    }
    const std::vector<platform::DownloadReply> replies =
        platform::DownloadAll(requests, platform::ReplyKind::Text, control);
    std::vector<CapabilitiesOutcome> outcomes(static_cast<size_t>(services.size()));
    for (size_t k = 0; k < outcomes.size() && k < replies.size() && !control.Cancelled(); ++k) {
        outcomes[k] = ReadServiceCapabilities(services[static_cast<qsizetype>(k)],
                                              static_cast<int>(k), replies[k], file, control);
    }
    return outcomes;
}

}  // namespace

std::optional<std::vector<CapabilitiesOutcome>> TForm24::ReadAndListLayers(
    const QStringList& services, const QSet<QString>& checked) {
    const QString file = platform::ProgramFile(kLayersFile);
    platform::DeleteFileIfExists(file);
    std::vector<CapabilitiesOutcome> outcomes;
    QStringList entries;
    std::atomic<bool> read{false};
    std::atomic<bool> listed{false};
    std::atomic<qsizetype> next{0};
    // Adding 100,000 rows at once would hold the window thread for seconds: they are added there
    // in short steps while the job waits, the progress window answering between two steps.
    const auto listStep = [&] {
        QElapsedTimer step;
        step.start();
        qsizetype k = next.load();
        while (k < entries.size()) {
            AddLayerEntry(entries[k], checked.contains(entries[k]));
            ++k;
            if (step.elapsed() >= kListingStepMs) {
                break;
            }
        }
        next.store(k);
        listed.store(k == entries.size());
    };
    QTimer listing;
    connect(&listing, &QTimer::timeout, this, [&] {
        if (read.load() && !listed.load()) {
            listStep();
        }
    });
    listing.start(kListingTickMs);
    const auto job = [&](platform::LongWorkControl& control) {
        outcomes = ReadAllCapabilities(services, file, control);
        for (CapabilitiesOutcome& outcome : outcomes) {
            if (outcome.scan) {
                entries << std::exchange(outcome.scan->entries, {});
            }
        }
        control.SetText(QStringLiteral("%1 layers").arg(entries.size()));
        read.store(true);
        if (QThread::currentThread() == thread()) {
            // Run in place (no window thread to wait for): listed at once.
            while (!listed.load()) {
                listStep();
            }
            return;
        }
        while (!listed.load() && !control.Cancelled()) {
            control.SetProgress(next.load(), entries.size());
            QThread::msleep(kListingWaitMs);
        }
    };
    const platform::LongWorkEnd end =
        platform::RunLongWork(QStringLiteral("Lista de layers dos serviços WMS"), job);
    listing.stop();
    if (end == platform::LongWorkEnd::Cancelled) {
        CheckListBox1->clear();  // a list cut short would pass for the services' whole list
        return std::nullopt;
    }
    return outcomes;
}

void TForm24::SpeedButton2Click() {
    // Every layer listed comes from this scan: none of an earlier one stays under a service. The
    // layers the user had checked stay checked when the services list them again.
    QSet<QString> checked;
    for (const remote::CheckedEntry& e : LayerEntries()) {
        if (e.checked) {
            checked.insert(e.entry);
        }
    }
    CheckListBox1->clear();
    const std::optional<std::vector<CapabilitiesOutcome>> outcomes =
        ReadAndListLayers(ServiceAddresses(), checked);
    if (!outcomes) {
        show();  // cancelled by the user: nothing to say
        return;
    }
    remote::WmsBox box;
    QStringList failures;
    for (int k = 0; k < int(outcomes->size()); ++k) {
        const CapabilitiesOutcome& outcome = (*outcomes)[static_cast<size_t>(k)];
        if (!outcome.scan) {
            if (!outcome.failure.isEmpty()) {
                failures << outcome.failure;
            }
            continue;
        }
        if (outcome.box.widened) {
            box.Widen(outcome.box.left, outcome.box.bottom, outcome.box.right, outcome.box.top);
        }
        if (outcome.scan->anyLine) {
            QListWidgetItem* item = ListBox1->item(k);
            item->setText(remote::ServiceItemBeforeComma(item->text()));
        }
        if (RadioGroup1->ItemIndex() == 1) {
            if (currentExtent_ != nullptr) {
                ShowBox(remote::CurrentBoxTexts(*currentExtent_));
            }
        } else if (RadioGroup1->ItemIndex() == 0 && box.widened) {
            // Until some reply holds a bounding box the previous box stays.
            const remote::WmsBoxEdits texts = remote::DefaultBoxTexts(box);
            ShowBox(texts);
            if (currentExtent_ != nullptr) {
                *currentExtent_ = remote::BoxFromTexts(texts);
            }
        }
    }
    // Every service that failed is named with the reason.
    if (!failures.isEmpty() || outcomes->empty()) {
        platform::Messages().ShowMessage(remote::ServicesFailureMessage(failures));
    }
    show();
}
