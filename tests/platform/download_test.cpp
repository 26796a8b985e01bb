/*
 * Exercises platform::DownloadToFile, DownloadAll and Download against a local StandInServer,
 * writing to Windows-style paths that land under the TestHome's drive C folder. SetUp shortens the
 * connect and stall timeouts so the failing cases end quickly, and it creates the Quintara folder
 * the downloads write into. A success returns 0 and puts the reply's bytes on disk. Every failure
 * must return non-zero and leave the old file and the folder's listing exactly as they were. Tests
 * that install a download function through SetDownloadFunction put back the empty one before their
 * checks, so the following tests use the real transfer.
 */
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include "platform/download.h"
#include "platform/paths.h"
#include "platform/settings.h"
#include "support/qt_printers.h"
#include "support/standin_server.h"
#include "support/test_home.h"

namespace {

using platform::DownloadToFile;
using support::StandInServer;

class DownloadTest : public testing::Test {
  protected:
    // Both timeouts are in seconds: a stalled reply fails after about one second and a connection
    // that cannot be made after about two.
    void SetUp() override {
        platform::SetSetting("Download/ConnectTimeoutSeconds", 2);
        platform::SetSetting("Download/StallTimeoutSeconds", 1);
        // Only this folder is created, so MissingFolderFails can rely on other folders being
        // absent.
        QDir().mkpath(home.DriveC() + "/Quintara");
    }

    // Host path of C:\Quintara\lista.txt, read directly so the check does not go through the
    // download's own path mapping.
    QString Target() const { return home.DriveC() + "/Quintara/lista.txt"; }
    // Hidden files are listed too, so a temporary file left behind by a download would make the
    // list longer than the one expected name.
    QStringList FilesInFolder() const {
        return QDir(home.DriveC() + "/Quintara").entryList(QDir::Files | QDir::Hidden);
    }

    support::TestHome home;
    StandInServer server;
};

TEST_F(DownloadTest, SuccessWritesTheReply) {
    // The body has CRLF endings, so comparing the bytes shows that no line-ending conversion
    // happens on the way to disk.
    server.SetReply("/lista.txt", "mapa1\r\nmapa2\r\n");
    EXPECT_EQ(DownloadToFile(server.BaseUrl() + "/lista.txt", "C:\\Quintara\\lista.txt"), 0);
    EXPECT_EQ(home.ReadFile(Target()), QByteArray("mapa1\r\nmapa2\r\n"));
    // A single entry shows that nothing else, such as a partial file, remains beside the target.
    EXPECT_EQ(FilesInFolder(), QStringList{"lista.txt"});
}

TEST_F(DownloadTest, ReplacesAnExistingFile) {
    // The file exists before the download, so the single entry checked at the end shows it was
    // overwritten in place and no second, differently cased file was added.
    home.CreateFile("Quintara/lista.txt", "old");
    server.SetReply("/lista.txt", "new");
    // The Windows path finds the existing file whatever the case of its letters.
    EXPECT_EQ(DownloadToFile(server.Url("/lista.txt"), "C:\\QUINTARA\\LISTA.TXT"), 0);
    EXPECT_EQ(home.ReadFile(Target()), QByteArray("new"));
    EXPECT_EQ(FilesInFolder(), QStringList{"lista.txt"});
}

// With closedPort set, the URL points at StandInServer::ClosedPort, so the connection is refused
// whatever mode the server is in.
struct FailureCase {
    const char* name;
    StandInServer::Mode mode;
    bool closedPort;
};

TEST_F(DownloadTest, FailuresReturnNonZeroAndLeaveTheFileUntouched) {
    const FailureCase cases[] = {
        {"404", StandInServer::Mode::NotFound404, false},
        {"500", StandInServer::Mode::Error500, false},
        {"empty reply", StandInServer::Mode::EmptyReply, false},
        {"stalled reply", StandInServer::Mode::Stall, false},
        {"refused", StandInServer::Mode::Normal, true},
    };
    // The path has a reply, so each failure comes from the server's mode and not from an unknown
    // path.
    server.SetReply("/temp.jpg", "picture");
    for (const FailureCase& c : cases) {
        // The old content is rewritten on every round, so each case starts from "previous" even if
        // an earlier case changed it.
        home.CreateFile("Quintara/lista.txt", "previous");
        server.SetMode(c.mode);
        const QString base =
            c.closedPort ? QStringLiteral("http://127.0.0.1:%1").arg(StandInServer::ClosedPort())
                         : server.BaseUrl();
        // The case name is streamed into the message so a failure tells which case broke.
        EXPECT_NE(DownloadToFile(base + "/temp.jpg", "C:\\Quintara\\lista.txt"), 0) << c.name;
        EXPECT_EQ(home.ReadFile(Target()), QByteArray("previous")) << c.name;
        EXPECT_EQ(FilesInFolder(), QStringList{"lista.txt"}) << c.name;
    }
}

// An error page with a body must not be saved. SetUp creates no target, so the file must still not
// exist after each status.
TEST_F(DownloadTest, AnyStatusFrom400IsAFailure) {
    for (int status : {400, 403, 404, 503}) {
        StandInServer::Reply reply;
        reply.status = status;
        reply.body = "<html>error page</html>";
        server.SetReply("/p", reply);
        EXPECT_NE(DownloadToFile(server.BaseUrl() + "/p", "C:\\Quintara\\lista.txt"), 0) << status;
        EXPECT_FALSE(QFileInfo::exists(Target())) << status;
    }
}

// The URL holds blanks, doubled ampersands, an already encoded %41, a pipe and a non-ASCII letter.
// Only the blanks may change: "X=  2.500000000" goes out as "X=%20%202.500000000", %41 is neither
// decoded nor encoded again, and ç leaves as its UTF-8 bytes.
TEST_F(DownloadTest, BlanksGoOutAsPercent20AndNothingElseChanges) {
    server.SetReply("/cgi-bin/servkvd1.exe/mapa", "ok");
    const QString url = server.BaseUrl() +
                        "/cgi-bin/servkvd1.exe/mapa?BBOX=-48.5, -1.5&&LAYERS=geo&&X=  2.500000000"
                        "&q=%41|ç";
    EXPECT_EQ(DownloadToFile(url, "C:\\Quintara\\lista.txt"), 0);
    // ASSERT rather than EXPECT, so the index below is never read on an empty list.
    ASSERT_EQ(server.RequestLines().size(), 1);
    EXPECT_EQ(server.RequestLines()[0],
              QString::fromUtf8("GET /cgi-bin/servkvd1.exe/mapa?BBOX=-48.5,%20-1.5&&LAYERS=geo&&"
                                "X=%20%202.500000000&q=%41|\xC3\xA7 HTTP/1.1"));
}

TEST_F(DownloadTest, OnlyHttpAndHttpsAreFetched) {
    // The local file really exists, so a refusal shows the scheme was rejected, not that the file
    // was missing.
    home.CreateFile("segredo.txt", "secret");
    const QString local = "file://" + home.DriveC() + "/segredo.txt";
    EXPECT_NE(DownloadToFile(local, "C:\\Quintara\\lista.txt"), 0);
    EXPECT_FALSE(QFileInfo::exists(Target()));

    // Nor through a redirect.
    StandInServer::Reply redirect;
    redirect.status = 302;
    // The redirect points at the same file URL, so following it would read the local file.
    redirect.headers = {{"Location", local.toUtf8()}};
    server.SetReply("/r", redirect);
    EXPECT_NE(DownloadToFile(server.BaseUrl() + "/r", "C:\\Quintara\\lista.txt"), 0);
    EXPECT_FALSE(QFileInfo::exists(Target()));
}

TEST_F(DownloadTest, RedirectsAreFollowed) {
    StandInServer::Reply redirect;
    redirect.status = 302;
    // A relative Location, which must be resolved against the server that sent it.
    redirect.headers = {{"Location", "/novo/lista.txt"}};
    server.SetReply("/lista.txt", redirect);
    server.SetReply("/novo/lista.txt", "moved");
    EXPECT_EQ(DownloadToFile(server.BaseUrl() + "/lista.txt", "C:\\Quintara\\lista.txt"), 0);
    EXPECT_EQ(home.ReadFile(Target()), QByteArray("moved"));
}

TEST_F(DownloadTest, MissingFolderFails) {
    server.SetReply("/lista.txt", "x");
    // A missing folder on C and a path on drive Q must both return non-zero.
    EXPECT_NE(DownloadToFile(server.BaseUrl() + "/lista.txt", "C:\\naoexiste\\lista.txt"), 0);
    EXPECT_NE(DownloadToFile(server.BaseUrl() + "/lista.txt", "Q:\\lista.txt"), 0);
}

TEST_F(DownloadTest, TestsCanReplaceTheDownload) {
    QStringList asked;
    // The installed function receives the URL and path exactly as given, and its return value (7)
    // is passed through unchanged.
    platform::SetDownloadFunction([&](const QString& url, const QString& path) {
        asked << url << path;
        return 7;
    });
    EXPECT_EQ(DownloadToFile("http://x/y", "C:\\z"), 7);
    // Putting back the empty function restores the real transfer, which the real fetch below shows
    // by returning 0.
    platform::SetDownloadFunction({});
    EXPECT_EQ(asked, (QStringList{"http://x/y", "C:\\z"}));
    server.SetReply("/lista.txt", "real");
    EXPECT_EQ(DownloadToFile(server.BaseUrl() + "/lista.txt", "C:\\Quintara\\lista.txt"), 0);
}

}  // namespace

namespace {

// DownloadAll returns one reply per URL, in the order given, with the body in memory. The missing
// path's result is its status (404) with an empty body, and the refused connection gives some
// other non-zero result. The URL with a blank is sent as %20, which matches the path registered
// below.
TEST_F(DownloadTest, DownloadAllKeepsEachReplyInTheOrderAsked) {
    server.SetReply("/a.jpg", "picture a");
    server.SetReply("/b%20b.jpg", "picture b");
    const QStringList urls = {
        server.Url("/a.jpg"),
        server.Url("/missing.jpg"),
        QStringLiteral("http://127.0.0.1:%1/x.jpg").arg(StandInServer::ClosedPort()),
        server.Url("/b b.jpg"),
    };
    const std::vector<platform::DownloadReply> replies = platform::DownloadAll(urls);
    ASSERT_EQ(replies.size(), 4u);
    EXPECT_EQ(replies[0].result, 0);
    EXPECT_EQ(replies[0].body, QByteArray("picture a"));
    EXPECT_EQ(replies[1].result, 404);
    EXPECT_TRUE(replies[1].body.isEmpty());
    EXPECT_NE(replies[2].result, 0);
    EXPECT_EQ(replies[3].result, 0);
    EXPECT_EQ(replies[3].body, QByteArray("picture b"));
    EXPECT_TRUE(server.RequestLines().contains("GET /b%20b.jpg HTTP/1.1"));
    // DownloadAll keeps the bodies in memory, so the Quintara folder stays empty.
    EXPECT_TRUE(FilesInFolder().isEmpty()) << "nothing is written";
}

TEST_F(DownloadTest, DownloadAllGoesThroughASubstitutedFunction) {
    QStringList asked;
    platform::SetDownloadFunction([&](const QString& url, const QString& path) {
        asked << url;
        if (url.endsWith("bad")) {
            return 7;
        }
        QFile file(platform::ToNativePath(path));
        file.open(QIODevice::WriteOnly);
        file.write(url.toUtf8());
        return 0;
    });
    const auto replies = platform::DownloadAll({"http://x/good", "http://x/bad"});
    platform::SetDownloadFunction({});
    // The function is called once per URL, in the order the list gives.
    EXPECT_EQ(asked, QStringList({"http://x/good", "http://x/bad"}));
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_EQ(replies[0].result, 0);
    EXPECT_EQ(replies[0].body, QByteArray("http://x/good"));
    // A non-zero result from the function is reported unchanged for that URL.
    EXPECT_EQ(replies[1].result, 7);
}

}  // namespace

namespace {

// Callers take the result and never guard a download: whatever raises below it (here the
// substituted function) comes back as a result that says so, naming the host, one address failing
// alone.
TEST_F(DownloadTest, ADownloadThatRaisesReturnsARaisedResult) {
    platform::SetDownloadFunction([](const QString& url, const QString& path) -> int {
        if (url.endsWith("bad")) {
            throw std::runtime_error("rede");
        }
        QFile file(platform::ToNativePath(path));
        file.open(QIODevice::WriteOnly);
        file.write("ok");
        return 0;
    });
    platform::DownloadResult single;
    // The exception must not escape Download, and the result must be marked Raised rather than
    // cancelled.
    EXPECT_NO_THROW(single = platform::Download("http://x:81/bad", "C:\\Quintara\\lista.txt"));
    std::vector<platform::DownloadReply> replies;
    // The URL that raises comes first, so the second reply shows that one failure does not stop
    // the rest of the list.
    EXPECT_NO_THROW(replies = platform::DownloadAll({"http://x/bad", "http://x/good"}));
    platform::SetDownloadFunction({});
    EXPECT_FALSE(single.Ok());
    EXPECT_TRUE(single.Raised());
    EXPECT_FALSE(single.Cancelled());
    // FailureLine names the host together with its port ("x:81") ahead of the message text.
    EXPECT_EQ(platform::FailureLine(single), "x:81: falha na transferência");
    ASSERT_EQ(replies.size(), 2u);
    EXPECT_TRUE(replies[0].Raised());
    EXPECT_TRUE(replies[1].Ok());
    EXPECT_FALSE(replies[1].Raised());
    EXPECT_EQ(replies[1].body, QByteArray("ok"));
}

}  // namespace
