// The record-page window against a stand-in of the database's web server: the page of an
// identified point arrives with its values encoded, "Busca Varenta" opens its page once, and
// showing the window again never replaces a page that another caller opened.

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include "identify_windows.h"
#include "platform/settings.h"
#include "support/standin_server.h"
#include "support/user_input.h"
#include "viewer/remote/record_pages.h"

namespace {

using identify_tests::WriteShapefile;

// Each test starts with the test server answering the public geochemistry record path with a small
// page, and with the Varenta host aimed at that server's port on 127.0.0.1. Record-page requests
// therefore reach a server whose request lines the tests can read back.
class RecordPageWindow : public identify_tests::IdentifyWindows {
  protected:
    void SetUp() override {
        server_.SetReply("/pls/publico/geoq.geoquimica.cadastro", "<html>ficha</html>",
                         "text/html");
        // Both the public and the Varenta addresses are built on this host. The tests below only
        // see the server's requests because this points at the server's own port.
        F().Identify.VarentaHost = QStringLiteral("127.0.0.1:%1").arg(server_.Port());
    }

    // Every code becomes a point at (5 5) with the same latitude and longitude, so a click at 5,5
    // finds all of them. One code gives a single hit, which opens form16 directly. Two codes give
    // a list in form2. The frame polygon covers 0..10, so the click also falls inside a second
    // theme.
    void AddGeochemistryPoints(const std::vector<QString>& codes) {
        std::vector<identify_tests::Feature> points;
        for (const QString& code : codes) {
            // The values follow the field order written below: N_LAB, then LATITUDE, then
            // LONGITUDE.
            points.push_back({"POINT(5 5)", {code, "-12.5", "-38.2"}});
        }
        WriteShapefile(home_.DriveC() + "/dados/geoq.shp", wkbPoint,
                       {"N_LAB", "LATITUDE", "LONGITUDE"}, points);
        WriteShapefile(home_.DriveC() + "/dados/moldura.shp", wkbPolygon, {"NOME"},
                       {{"POLYGON((0 0,10 0,10 10,0 10,0 0))", {"m"}}});
        AddTheme("C:\\dados\\moldura.shp");
        AddTheme("C:\\dados\\geoq.shp");
    }

    // The request lines of the stand-in that asked for pages, once the browser loaded one.
    QStringList PageRequests(QSignalSpy& loaded) {
        // A load may already have finished before this is called, so the spy's count is checked
        // before waiting up to 30 s. Filtering on "/pls/" keeps only record-page requests, so
        // requests for other paths do not change the expected list.
        EXPECT_TRUE(loaded.count() > 0 || loaded.wait(30000));
        return server_.RequestLines().filter("/pls/");
    }

    support::StandInServer server_;
};

TEST_F(RecordPageWindow, IdentifiedPointReachesTheServerAsItsRecordPage) {
    AddGeochemistryPoints({"A1"});
    F().CheckBox1->setChecked(true);
    // The spy is made before the click so that a load finishing during IdentifyAt is still
    // counted.
    QSignalSpy loaded(form16_->WebBrowser1, &WebBrowser::LoadFinished);
    IdentifyAt(5, 5);

    EXPECT_TRUE(form16_->isVisible());
    EXPECT_FALSE(form2_->isVisible());
    EXPECT_EQ(PageRequests(loaded),
              QStringList({"GET /pls/publico/geoq.geoquimica.cadastro?p_amostra=A1&"
                           "p_lat_dec=-12.5&p_long_dec=-38.2 HTTP/1.1"}));
}

TEST_F(RecordPageWindow, ValuesArriveEncoded) {
    // The "&" in the code would otherwise start a new query parameter. It must arrive as %26 and
    // the blank as %20, giving p_amostra=A%26B%201.
    AddGeochemistryPoints({"A&B 1"});
    F().CheckBox1->setChecked(true);
    QSignalSpy loaded(form16_->WebBrowser1, &WebBrowser::LoadFinished);
    IdentifyAt(5, 5);

    EXPECT_EQ(PageRequests(loaded),
              QStringList({"GET /pls/publico/geoq.geoquimica.cadastro?p_amostra=A%26B%201&"
                           "p_lat_dec=-12.5&p_long_dec=-38.2 HTTP/1.1"}));
}

TEST_F(RecordPageWindow, BuscaVarentaOpensTheChosenRecordsPageOnce) {
    server_.SetReply("/pls/ulvena/varenta.geoquimica.cadastro", "<html>ficha</html>", "text/html");
    AddGeochemistryPoints({"A1", "A2"});
    F().CheckBox1->setChecked(true);
    // With two points under the click, the list window form2 opens instead of form16, and its
    // varenta button must be showing.
    IdentifyAt(5, 5);
    ASSERT_TRUE(form2_->isVisible());
    ASSERT_FALSE(form2_->varenta->isHidden());

    // Row 1 is the second point, so the key read from its shown line is " A2". The leading blank
    // survives and is sent as %20A2.
    form2_->ListBox3->setCurrentRow(1);
    form2_->ListBox3Click();
    // The spy is made only now, so a count of 1 means exactly the one page opened by varentaClick.
    QSignalSpy loaded(form16_->WebBrowser1, &WebBrowser::LoadFinished);
    form2_->varentaClick();

    EXPECT_TRUE(form16_->isVisible());
    EXPECT_EQ(F().Identify.PointKind, "GEOQUIMICA");
    EXPECT_EQ(F().Identify.VarentaRecordKey, " A2");
    EXPECT_EQ(PageRequests(loaded),
              QStringList({"GET /pls/ulvena/varenta.geoquimica.cadastro?p_amostra=%20A2 "
                           "HTTP/1.1"}));
    // No second navigation to the public page follows the window's showing.
    QTest::qWait(300);
    EXPECT_EQ(loaded.count(), 1);
}

TEST_F(RecordPageWindow, ShowingAgainKeepsAnotherCallersPage) {
    server_.SetReply("/lista", "<html>lista</html>", "text/html");
    // These fields would give a public geochemistry address, so a record page reopened on show()
    // would move the browser away from /lista.
    F().Identify.FeatureShapeType = 21;
    F().Identify.PointKind = "GEOQUIMICA";
    F().Identify.PointRecordCode = "A1";
    QSignalSpy loaded(form16_->WebBrowser1, &WebBrowser::LoadFinished);
    form16_->OpenPage(server_.BaseUrl() + "/lista");
    ASSERT_TRUE(loaded.wait(30000));
    form16_->hide();
    form16_->show();
    QTest::qWait(300);
    EXPECT_EQ(form16_->WebBrowser1->Url().path(), "/lista");
    EXPECT_EQ(loaded.count(), 1);
}

TEST_F(RecordPageWindow, NoPageForTheFeatureNavigatesNowhere) {
    // Shape type 22 gives no record address, so the window still shows but the browser is never
    // sent anywhere.
    F().Identify.FeatureShapeType = 22;
    form16_->OpenRecordPage();
    EXPECT_TRUE(form16_->isVisible());
    EXPECT_TRUE(form16_->WebBrowser1->Url().isEmpty());
}

TEST_F(RecordPageWindow, WebViewerButtonOpensTheOutsideViewer) {
    // The outside viewer's address is built from this setting plus a fixed path.
    platform::SetSetting("Hosts/WebViewerHost", QStringLiteral("127.0.0.1:%1").arg(server_.Port()));
    F().show();
    support::Click(F().arcgisserver);
    EXPECT_TRUE(form17_->isVisible());
    EXPECT_EQ(
        form17_->WebBrowser1->Url().toString(),
        QStringLiteral("http://127.0.0.1:%1/ViewerWEB/index_quintara.html").arg(server_.Port()));
}

// Without a configured host the button says so in Portuguese instead of opening a browser
// error page.
TEST_F(RecordPageWindow, WebViewerWithoutAHostSaysItIsNotConfigured) {
    // With the setting gone, the only effect is the single message. form17 stays hidden.
    platform::RemoveSetting("Hosts/WebViewerHost");
    F().show();
    support::Click(F().arcgisserver);
    EXPECT_FALSE(form17_->isVisible());
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{kWebViewerHostMissingMessage});
}

// A page that opens a window of its own gets the user's web browser, with the address as its
// one argument.
TEST_F(RecordPageWindow, PagesOpeningWindowsGoToTheExternalBrowser) {
    QTemporaryDir dir;
    const QString log = dir.filePath("browser.sh.log");
    const QString browser = dir.filePath("browser.sh");
    QFile script(browser);
    ASSERT_TRUE(script.open(QIODevice::WriteOnly));
    // The shell creates the log through the redirection before printf writes to it. printf '%s'
    // adds no newline, so the file holds exactly the first argument.
    script.write("#!/bin/sh\nprintf '%s' \"$1\" > \"$0.log\"\n");
    script.close();
    // The owner-execute bit is needed for the script to be started as the browser program.
    script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    platform::SetSetting("Programs/Browser", browser);
    server_.SetReply("/abre",
                     "<html><body><script>window.open('http://127.0.0.1:9/fora?a=1&b=2');"
                     "</script></body></html>",
                     "text/html");

    form16_->OpenPage(server_.BaseUrl() + "/abre");
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(log); }, 30000));
    // The file can exist while still empty, because the redirection creates it before printf
    // writes, so a short wait lets the write land.
    QTest::qWait(100);
    QFile written(log);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(written.readAll(), "http://127.0.0.1:9/fora?a=1&b=2");
    // The page that called window.open stays in the window. Only the new address goes outside.
    EXPECT_EQ(form16_->WebBrowser1->Url().path(), "/abre");
}

}  // namespace

namespace {

TEST_F(RecordPageWindow, AnAddressThatIsNotHttpIsNotOpened) {
    // Each address is tried on its own, and the messages are cleared each time so the count of 1
    // belongs to that address.
    for (const char* address : {"file:///etc/passwd", "javascript:alert(1)"}) {
        dialogs_.messages.clear();
        form16_->OpenPage(QString::fromLatin1(address));
        ASSERT_EQ(dialogs_.messages.size(), 1u) << address;
        EXPECT_TRUE(dialogs_.messages[0].startsWith("Endereço não permitido (só http e https)"));
        EXPECT_TRUE(form16_->WebBrowser1->Url().isEmpty()) << address;
    }
}

// The engine itself refuses a redirect from the web to a local file; the page never shows it and
// the user is told why.
TEST_F(RecordPageWindow, ARedirectToALocalFileIsRefused) {
    // In this mode the server answers the page request with a redirect to a local file.
    server_.SetMode(support::StandInServer::Mode::RedirectToFile);
    QSignalSpy loaded(form16_->WebBrowser1, &WebBrowser::LoadFinished);
    form16_->OpenPage(server_.BaseUrl() + "/ficha");
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait(30000));
    // The first argument of the first LoadFinished signal is false, so the load is reported as
    // failed.
    EXPECT_FALSE(loaded.first().first().toBool());
    EXPECT_FALSE(form16_->WebBrowser1->CurrentUrl().isLocalFile())
        << form16_->WebBrowser1->CurrentUrl().toString().toStdString();
    // One request line means the redirect was not followed by any further request to the server.
    EXPECT_EQ(server_.RequestLines().size(), 1);
    // The message can come after the load has finished, so it is awaited separately.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !dialogs_.messages.empty(); }, 30000));
    EXPECT_EQ(
        QString(dialogs_.messages[0]),
        server_.BaseUrl() + "/ficha redirecionou para um endereço não permitido (só http e https)");
}

}  // namespace
