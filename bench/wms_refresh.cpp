// A refresh of the WMS picture for three services of the loopback MapServer, timed against a
// plain client that asks the same services one after another, in the same run.
//
// Every answer of the server waits WMS_DELAY_MS (200 ms) before MapServer runs, as a slow
// service on the network would: the server's connection thread sleeps, then starts `mapserv`.
// A round times one whole refresh of the three services (downloads side by side, decoding,
// stacking, as the WMS window runs it) and the plain client doing the same whole work: the same
// GetMap requests through one libcurl handle, each waiting for the one before, then the same
// decoding and stacking. The two alternate which goes first from round to round, so that both
// see the same machine state. Before the first round the outputs are checked: all three
// services answered, nothing failed, and the refresh's composite is the pictures of the single
// requests stacked one by one in service order; after every round the refresh's composite must
// equal the plain client's.
//
// Counters: refresh_ms and sequential_ms (medians over the rounds), and wms_refresh_ratio, the
// refresh's median over the plain client's. With WMS_REFRESH_PICTURE set, the refresh's
// composite is saved there (PNG) to be looked at.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QImage>
#include <QSize>

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/mapserver_wms.h"
#include "support/test_home.h"
#include "viewer/remote/remote_reply.h"
#include "viewer/remote/wms_layers.h"
#include "viewer/remote/wms_refresh.h"

namespace {

using remote::RasterMode;
using remote::WmsRefreshPlan;
using remote::WmsStack;

constexpr int kServices = 3;
// A picture box of 1024 x 768 over a view of South America in the same proportions, so that
// each service draws one 1024 x 768 picture on the whole box.
constexpr QSize kBox(1024, 768);
// The overlay window's first item, the one a refresh uses unless the user picks another.
constexpr RasterMode kMode = RasterMode::And;

int EnvironmentNumber(const char* name, int fallback) {
    const char* text = std::getenv(name);
    const int value = text ? std::atoi(text) : 0;
    return value > 0 ? value : fallback;
}

mapcontrol::Rectangle SouthAmerica() {
    mapcontrol::Rectangle extent;
    extent.left = -76;
    extent.right = -28;
    extent.bottom = -34;
    extent.top = 2;
    return extent;
}

// Three services, each on its own path of the one server, with checked layers of their own:
// geology (the countries filled), relief (the countries in green) and the cities.
WmsRefreshPlan ThreeServices(const support::MapServerWms& wms) {
    const QString base = wms.BaseUrl();
    const QStringList services = {base + "/cgi-bin/wmsserver/geologia?",
                                  base + "/cgi-bin/wmsserver/relevo?",
                                  base + "/cgi-bin/wmsserver/cidades?"};
    const std::vector<remote::CheckedEntry> entries = {
        {remote::WmsLayerEntry(0, "Geologia", "GEOLOGIA"), true},
        {remote::WmsLayerEntry(1, "Relevo 90", "relevo90"), true},
        {remote::WmsLayerEntry(1, "Relevo 30", "relevo30"), false},
        {remote::WmsLayerEntry(2, "Cidades", "cidades"), true},
    };
    return remote::PlanWmsRefresh(services, entries, SouthAmerica(), kBox);
}

WmsRefreshPlan OnlyRequest(const WmsRefreshPlan& plan, int k) {
    WmsRefreshPlan single = plan;
    single.requests = {plan.requests[static_cast<size_t>(k)]};
    return single;
}

// The single requests' pictures stacked one by one in `order` on a white box.
QImage StackedOneByOne(const WmsRefreshPlan& plan, const std::vector<WmsStack>& singles,
                       const std::vector<int>& order, RasterMode mode) {
    QImage composite(kBox, QImage::Format_RGB32);
    composite.fill(Qt::white);
    bool first = true;
    for (const int k : order) {
        const remote::RemoteReply reply =
            remote::ReadRemoteReply(singles[static_cast<size_t>(k)].lastReply, true, false);
        remote::StackPicture(composite, reply.picture, plan.size.Origin(),
                             first ? RasterMode::Copy : mode);
        first = false;
    }
    return composite;
}

// What is wrong with one refresh and its single requests; nothing when all is well.
std::optional<std::string> Fault(const WmsRefreshPlan& plan, const WmsStack& refresh,
                                 const std::vector<WmsStack>& singles, RasterMode mode) {
    if (!refresh.failures.isEmpty()) {
        return "the refresh reported failures: " + refresh.failures.join(" | ").toStdString();
    }
    if (refresh.answered != kServices) {
        return "the refresh has " + std::to_string(refresh.answered) + " pictures, not 3";
    }
    for (int k = 0; k < kServices; ++k) {
        const WmsStack& single = singles[static_cast<size_t>(k)];
        if (single.answered != 1 || !single.failures.isEmpty()) {
            return "service " + std::to_string(k) + " did not answer alone";
        }
    }
    if (refresh.lastReply != singles.back().lastReply) {
        return "the refresh's last picture is not the last service's";
    }
    const QImage expected = StackedOneByOne(plan, singles, {0, 1, 2}, mode);
    if (refresh.composite != expected) {
        return "the composite is not the pictures stacked in service order";
    }
    QImage white(kBox, QImage::Format_RGB32);
    white.fill(Qt::white);
    if (expected == white) {
        return "the services drew nothing";
    }
    return std::nullopt;
}

// The plain client: the plan's GetMap requests one after another through one libcurl handle
// (its connection kept between requests), every reply kept in memory, then decoded and stacked
// as a refresh stacks them.
class SequentialClient {
  public:
    SequentialClient() : curl_(curl_easy_init(), &curl_easy_cleanup) {
        curl_easy_setopt(curl_.get(), CURLOPT_WRITEFUNCTION, &SequentialClient::Append);
        curl_easy_setopt(curl_.get(), CURLOPT_NOSIGNAL, 1L);
    }

    WmsStack Fetch(const WmsRefreshPlan& plan, RasterMode mode) {
        std::vector<platform::DownloadReply> replies;
        for (const remote::WmsRequest& request : plan.requests) {
            replies.push_back(Get(request.url));
        }
        return remote::StackWmsReplies(plan, replies, kBox, mode);
    }

  private:
    static size_t Append(char* data, size_t size, size_t count, void* body) {
        static_cast<QByteArray*>(body)->append(data, static_cast<qsizetype>(size * count));
        return size * count;
    }

    platform::DownloadReply Get(const QString& url) {
        platform::DownloadReply reply;
        const QByteArray address = url.toUtf8().replace(" ", "%20");
        curl_easy_setopt(curl_.get(), CURLOPT_URL, address.constData());
        curl_easy_setopt(curl_.get(), CURLOPT_WRITEDATA, &reply.body);
        long status = 0;
        const CURLcode code = curl_easy_perform(curl_.get());
        curl_easy_getinfo(curl_.get(), CURLINFO_RESPONSE_CODE, &status);
        reply.result = code != CURLE_OK ? static_cast<int>(code) : status >= 400 ? int(status) : 0;
        return reply;
    }

    std::unique_ptr<CURL, decltype(&curl_easy_cleanup)> curl_;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void RefreshAgainstSequentialClient(benchmark::State& state) {
    if (!support::MapServerWms::Available()) {
        state.SkipWithError("MapServer (cgi-mapserver) or the sample data is not installed");
        return;
    }
    const support::TestHome home;  // default download time-outs, nothing of the user's
    support::MapServerWms wms;
    const int delayMs = EnvironmentNumber("WMS_DELAY_MS", 200);
    wms.SetDelayMilliseconds(delayMs);
    const WmsRefreshPlan plan = ThreeServices(wms);
    if (static_cast<int>(plan.requests.size()) != kServices || plan.size.width != kBox.width() ||
        plan.size.height != kBox.height()) {
        state.SkipWithError("the plan is not three 1024 x 768 requests");
        return;
    }
    // The checks, before any timing: the composite in the window's mode, and in a mode where
    // the order of the pictures shows ("Soma usando tecnica A": NOT (destination OR picture)).
    {
        std::vector<WmsStack> singles;
        for (int k = 0; k < kServices; ++k) {
            singles.push_back(remote::FetchWmsStack(OnlyRequest(plan, k), kBox, kMode));
        }
        for (const RasterMode mode : {kMode, RasterMode::NotOr}) {
            const WmsStack refresh = remote::FetchWmsStack(plan, kBox, mode);
            if (const auto fault = Fault(plan, refresh, singles, mode)) {
                state.SkipWithError(fault->c_str());
                return;
            }
            const char* keep = std::getenv("WMS_REFRESH_PICTURE");
            if (keep && mode == kMode) {
                refresh.composite.save(QString::fromLocal8Bit(keep));
            }
        }
        if (StackedOneByOne(plan, singles, {2, 1, 0}, RasterMode::NotOr) ==
            StackedOneByOne(plan, singles, {0, 1, 2}, RasterMode::NotOr)) {
            state.SkipWithError("the pictures are alike: their order cannot be checked");
            return;
        }
    }

    SequentialClient client;
    using Clock = std::chrono::steady_clock;
    std::vector<double> refreshMs;
    std::vector<double> sequentialMs;
    int round = 0;
    for (auto _ : state) {
        WmsStack refresh;
        WmsStack sequential;
        // Even rounds start with the refresh, odd ones with the plain client.
        for (int step = 0; step < 2; ++step) {
            const bool isRefresh = (round + step) % 2 == 0;
            const auto start = Clock::now();
            if (isRefresh) {
                refresh = remote::FetchWmsStack(plan, kBox, kMode);
            } else {
                sequential = client.Fetch(plan, kMode);
            }
            const double ms =
                std::chrono::duration<double, std::milli>(Clock::now() - start).count();
            (isRefresh ? refreshMs : sequentialMs).push_back(ms);
        }
        ++round;
        if (!refresh.failures.isEmpty() || !sequential.failures.isEmpty() ||
            refresh.answered != kServices || sequential.answered != kServices) {
            state.SkipWithError("a service did not answer");
            return;
        }
        if (refresh.composite != sequential.composite) {
            state.SkipWithError("the refresh's picture differs from the plain client's");
            return;
        }
    }

    const double refresh = Median(refreshMs);
    const double sequential = Median(sequentialMs);
    state.counters["delay_ms"] = delayMs;
    state.counters["refresh_ms"] = refresh;
    state.counters["sequential_ms"] = sequential;
    state.counters["wms_refresh_ratio"] = refresh / sequential;
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);  // MapServer runs as a QProcess
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("RefreshAgainstSequentialClient", RefreshAgainstSequentialClient)
        ->Iterations(EnvironmentNumber("WMS_ROUNDS", 9))
        ->Unit(benchmark::kMillisecond);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
