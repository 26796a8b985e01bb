// Remote fetches against a loopback server that misbehaves on purpose: slow, silent, endless,
// lying about its picture, flooding its exception text, redirecting to a local file. Every fetch
// ends by its own limit with a message naming the host, the window thread keeps handling
// events meanwhile, memory stays bounded, and "Cancelar" ends the slow ones.

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <iostream>

#include "platform/download.h"
#include "platform/long_work.h"
#include "platform/settings.h"
#include "support/progress_window.h"
#include "support/standin_server.h"
#include "support/test_home.h"
#include "viewer/remote/wms_capabilities.h"
#include "viewer/remote/wms_layers.h"
#include "viewer/remote/wms_refresh.h"

namespace {

using support::CancelWhenShown;
using support::StandInServer;
using Mode = StandInServer::Mode;

constexpr int kTotalSeconds = 3;
constexpr qint64 kMiB = 1024 * 1024;

// The process's peak resident memory so far (VmHWM), in bytes.
qint64 PeakResidentBytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return 0;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:")) {
            return line.mid(6).trimmed().split(' ').first().toLongLong() * 1024;
        }
    }
    return 0;
}

mapcontrol::Rectangle SouthAmerica() {
    mapcontrol::Rectangle extent;
    extent.left = -80;
    extent.right = -30;
    extent.bottom = -60;
    extent.top = 10;
    return extent;
}

class HostileServer : public testing::Test {
  protected:
    void SetUp() override {
        // Small limits against a server that is slow or silent by construction.
        platform::SetSetting("Download/TotalTimeoutSeconds", kTotalSeconds);
        ticker_.setInterval(20);
        QObject::connect(&ticker_, &QTimer::timeout, [this] { ++ticks_; });
        ticker_.start();
        QDir().mkpath(home_.DriveC() + "/Quintara");
    }

    QString Host() const { return QStringLiteral("127.0.0.1:%1").arg(server_.Port()); }

    // One WMS refresh of one service at the stand-in, as the WMS window runs it.
    remote::WmsStack FetchPicture() {
        const QString service = server_.Url("/wms?");
        const std::vector<remote::CheckedEntry> entries = {
            {remote::WmsLayerEntry(0, "Países", "paises"), true}};
        const remote::WmsRefreshPlan plan =
            remote::PlanWmsRefresh({service}, entries, SouthAmerica(), QSize(400, 400));
        return remote::FetchWmsStack(plan, QSize(400, 400), remote::RasterMode::Copy);
    }

    support::TestHome home_;
    StandInServer server_;
    QTimer ticker_;
    int ticks_ = 0;
};

struct HostileCase {
    const char* name;
    Mode mode;
    const char* reason;  // why it failed, as the download or the reply's reader says it
    bool slow;           // lasts until the time limit: the window thread ticks meanwhile
    bool replyRead;      // the reply came whole and its reader refused it
};

const HostileCase kCases[] = {
    {"trickle of 4 bytes a second", Mode::Trickle, "resposta não terminou em 3 s", true, false},
    {"accepts and never answers", Mode::Silent, "resposta não terminou em 3 s", true, false},
    {"2 GB without a length", Mode::Endless, "resposta maior que 64 MiB", false, false},
    {"157-byte JPEG claiming 8208 x 4096", Mode::GiantJpeg, "figura de 8208 x 4096 pixels recusada",
     false, true},
    {"4 MB of exception text", Mode::ExceptionFlood, "xxxxxxxxxx...", false, true},
    {"redirect to file://", Mode::RedirectToFile, "endereço não permitido (só http e https)", false,
     false},
};

TEST_F(HostileServer, EachPictureFetchEndsByItsLimitWithAMessageNamingTheHost) {
    for (const HostileCase& c : kCases) {
        SCOPED_TRACE(c.name);
        server_.SetMode(c.mode);
        ticks_ = 0;
        const qint64 peakBefore = PeakResidentBytes();
        QElapsedTimer clock;
        clock.start();
        const remote::WmsStack stack = FetchPicture();
        const qint64 elapsed = clock.elapsed();
        const qint64 peakGrowth = PeakResidentBytes() - peakBefore;
        const QString message = remote::WmsFailureMessage(stack.failures);
        std::cout << "[ measure  ] " << c.name << ": " << elapsed << " ms, peak memory +"
                  << peakGrowth / kMiB << " MiB, " << ticks_ << " ticks, message of "
                  << message.size() << " characters\n";

        EXPECT_TRUE(stack.composite.isNull());
        ASSERT_EQ(stack.failures.size(), 1);
        EXPECT_TRUE(message.contains(Host())) << message.left(300).toStdString();
        if (c.replyRead) {
            EXPECT_TRUE(message.contains(QString::fromUtf8(c.reason)))
                << message.left(300).toStdString();
        }
        EXPECT_LT(message.size(), 2500) << "a server's text is cut for the message";
        EXPECT_LT(peakGrowth, 300 * kMiB);
        // A generous bound: a fetch that ignored its limit would run for minutes.
        EXPECT_LT(elapsed, (kTotalSeconds + 30) * 1000);
        if (c.slow) {
            EXPECT_GT(ticks_, 0) << "the window thread kept handling its timers";
        }
    }
}

TEST_F(HostileServer, TextDownloadsEndByTheirLimitNamingTheHostAndKeepNoPartialFile) {
    for (const HostileCase& c : kCases) {
        if (c.mode == Mode::GiantJpeg || c.mode == Mode::ExceptionFlood) {
            continue;  // whole replies: they are the callers' to judge
        }
        SCOPED_TRACE(c.name);
        server_.SetMode(c.mode);
        ticks_ = 0;
        const qint64 peakBefore = PeakResidentBytes();
        const platform::DownloadResult result =
            platform::Download(server_.Url("/lista.txt"), "C:\\Quintara\\lista.txt");
        EXPECT_FALSE(result.Ok());
        EXPECT_FALSE(result.Cancelled());
        const QString line = platform::FailureLine(result);
        EXPECT_TRUE(line.startsWith(Host() + ": ")) << line.toStdString();
        const QString reason = c.mode == Mode::Endless ? QStringLiteral("resposta maior que 16 MiB")
                                                       : QString::fromUtf8(c.reason);
        EXPECT_EQ(result.reason, reason);
        EXPECT_LT(PeakResidentBytes() - peakBefore, 300 * kMiB);
        EXPECT_TRUE(QDir(home_.DriveC() + "/Quintara").isEmpty(QDir::Files | QDir::Hidden))
            << "nothing of the reply is left behind";
        if (c.slow) {
            EXPECT_GT(ticks_, 0);
        }
    }
}

TEST_F(HostileServer, CancelarEndsASlowFetchAsAFailureWithoutAMessage) {
    // The normal limits: only "Cancelar" can end these fetches early.
    platform::SetSetting("Download/TotalTimeoutSeconds", 60);
    for (const Mode mode : {Mode::Trickle, Mode::Silent}) {
        server_.SetMode(mode);
        CancelWhenShown cancel;
        const remote::WmsStack stack = FetchPicture();
        ASSERT_TRUE(cancel.Pressed());
        std::cout << "[ measure  ] fetch ended " << cancel.SincePress()
                  << " ms after \"Cancelar\"\n";
        EXPECT_TRUE(stack.composite.isNull());

        CancelWhenShown cancelText;
        const platform::DownloadResult result =
            platform::Download(server_.Url("/lista.txt"), "C:\\Quintara\\lista.txt");
        ASSERT_TRUE(cancelText.Pressed());
        EXPECT_TRUE(result.Cancelled()) << result.reason.toStdString();
        std::cout << "[ measure  ] download ended " << cancelText.SincePress()
                  << " ms after \"Cancelar\"\n";
    }
}

// A layer name from a capabilities document that holds "&" and "#" stays one value of the
// GetMap request: the request still asks for a map, with every parameter after the layers.
TEST_F(HostileServer, ALayerNameFromTheServerCannotChangeTheGetMapRequest) {
    const QByteArray capabilities =
        "<?xml version='1.0' encoding='UTF-8'?>\n"
        "<WMT_MS_Capabilities version=\"1.1.1\">\n<Capability>\n"
        "<Layer queryable=\"1\">\n"
        "<Name>a&request=GetFeatureInfo#x</Name>\n"
        "<Title>Hostil</Title>\n"
        "</Layer>\n</Capability>\n</WMT_MS_Capabilities>\n";
    server_.SetReply("/wms", capabilities, "application/vnd.ogc.wms_xml");
    const QString service = server_.Url("/wms?");
    const platform::DownloadReply reply =
        platform::DownloadAll({remote::CapabilitiesRequest(service)}, platform::ReplyKind::Text)
            .front();
    ASSERT_TRUE(reply.Ok()) << reply.reason.toStdString();
    remote::WmsBox box;
    const remote::CapabilitiesScan scan =
        remote::ScanCapabilities(remote::CapabilitiesLines(reply.body), 0, box);
    ASSERT_EQ(scan.entries.size(), 1);
    ASSERT_TRUE(remote::WmsEntryLayerName(scan.entries[0]).contains("#x"));

    const remote::WmsRefreshPlan plan = remote::PlanWmsRefresh({service}, {{scan.entries[0], true}},
                                                               SouthAmerica(), QSize(300, 300));
    remote::FetchWmsStack(plan, QSize(300, 300), remote::RasterMode::Copy);

    const QStringList lines = server_.RequestLines();
    ASSERT_EQ(lines.size(), 2);
    const QString getMap = lines[1].toLower();
    EXPECT_EQ(getMap.count("request="), 1) << getMap.toStdString();
    EXPECT_TRUE(getMap.contains("request=getmap"));
    EXPECT_FALSE(getMap.contains('#'));
    const qsizetype layers = getMap.indexOf("&&layers=");
    ASSERT_GE(layers, 0);
    qsizetype at = layers;
    for (const char* parameter : {"&&format=image/jpeg", "&&srs=epsg:4326",
                                  "&&bbox=", "&&width=", "&&height=", "&&styles="}) {
        const qsizetype next = getMap.indexOf(QLatin1String(parameter), at);
        EXPECT_GT(next, at) << parameter << " in " << getMap.toStdString();
        at = std::max(at, next);
    }
}

}  // namespace
