// The search window against a stand-in of the map server: the search page is saved as the server
// sent it, the result file named on it is fetched and its points drawn over a WMS picture, or the
// map generator is asked for a new picture; the text export; the GeoSciML page save.

#include <QBuffer>
#include <QFile>
#include <QPainter>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>

#include "make_window.h"
#include "platform/download.h"
#include "platform/settings.h"
#include "support/standin_server.h"
#include "support/test_data.h"
#include "viewer/picture_box.h"
#include "viewer/remote/geosciml_window.h"
#include "viewer/remote/search_window.h"
#include "viewer/remote/source_requests.h"
#include "viewer/remote/working_pictures.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer_fixture.h"

namespace {

using viewer_tests::MakeWindow;
using viewer_tests::ViewerFixture;

// These are the paths the test server answers: the search page and the result file download.
// Requests are matched against them by substring.
constexpr char kPagePath[] = "/pls/publico/varenta.consultas.cons_modulo";
constexpr char kResultPath[] = "/cgi-bin/servkvd1.exe/acao7";

// The fourth line carries the result's name after 11 characters.
QByteArray SearchPage(const QByteArray& name) {
    // Each line ends in CRLF and the name runs to the end of the fourth line, so an empty name
    // leaves that line as just the prefix.
    return "<html>\r\n<head><title>Pesquisa</title></head>\r\n<body>\r\n<p>arquivo=" + name +
           "\r\n</body></html>\r\n";
}

// Two points inside the one-degree box set up below; P1 carries an extra trailing field.
const QByteArray kResult = "ID,LAT,LON\r\nP1,-12.5,-38.5,a\r\nP2,-12.25,-38.25\r\n";

// Scans row by row and stops at the first pixel exactly equal to (255, 255, 0). The tests read
// that colour as points drawn over the picture.
bool HasYellow(const QImage& picture) {
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            if (QColor(picture.pixel(x, y)) == QColor(255, 255, 0)) {
                return true;
            }
        }
    }
    return false;
}

class SearchWindow : public ViewerFixture {
  protected:
    void SetUp() override {
        // Points the map server host at the test server before the main window and the search
        // window are made.
        platform::SetSetting("Hosts/MapServerHost", server_.BaseUrl());
        server_.SetReply(kPagePath, SearchPage("pesq123.txt"), "text/html");
        server_.SetReply(kResultPath, kResult);
        TForm1& f = MakeForm();
        f.resize(800, 600);
        f.Map1->resize(400, 400);
        f.Image1->resize(400, 400);
        // One degree square, -39..-38 by -13..-12, set as both the whole and the current extent;
        // both points of kResult fall inside it.
        mapcontrol::Rectangle box;
        box.left = -39;
        box.right = -38;
        box.bottom = -13;
        box.top = -12;
        f.Map1->SetFullExtent(box);
        f.Map1->SetExtent(box);
        // Starts from plain white, so HasYellow is false before any search.
        QImage white(400, 400, QImage::Format_RGB32);
        white.fill(Qt::white);
        f.Image1->SetPicture(white);
        form20_ = MakeWindow(windows_.Form20, f.Navigation, f.RemoteSource, *f.Map1, *f.Image1,
                             f.RemoteSources());
    }

    void OpenPage() {
        // The spy is made before the call, so that a load that finishes quickly is still caught;
        // the wait lasts at most 30 s.
        QSignalSpy loaded(form20_->WebBrowser1, &WebBrowser::LoadFinished);
        form20_->OpenSearchPage(server_.Url(kPagePath));
        ASSERT_TRUE(loaded.wait(30000));
    }

    QStringList RequestsFor(const QString& path) const {
        return server_.RequestLines().filter(path);
    }

    support::StandInServer server_;
    std::unique_ptr<TForm20> form20_;
};

TEST_F(SearchWindow, QueryToolOpensTheSearchPageForTheMapsBoxOnlyForTheMapGenerator) {
    // Source 1 leaves the window hidden and sends nothing, and source 0 opens the page, so exactly
    // one page request is expected.
    for (const int source : {1, 0}) {
        Remote().sourceChoice = source;
        QSignalSpy loaded(form20_->WebBrowser1, &WebBrowser::LoadFinished);
        Form().SpeedButton10Click();
        if (source != 0) {
            EXPECT_FALSE(form20_->isVisible()) << source;
            continue;
        }
        EXPECT_TRUE(form20_->isVisible());
        ASSERT_TRUE(loaded.wait(30000));
    }
    // Top, left, bottom and right of the map's whole box.
    EXPECT_EQ(RequestsFor(kPagePath),
              QStringList({"GET /pls/publico/varenta.consultas.cons_modulo?p_webmap=S&"
                           "p_consulta_base=S&p_latsup=-12.000000000&p_lonsup=-39.000000000&"
                           "p_latinf=-13.000000000&p_loninf=-38.000000000 HTTP/1.1"}));
}

TEST_F(SearchWindow, OpensInTheMiddleOfTheScreen) {
    OpenPage();
    const QRect screen = form20_->screen()->availableGeometry();
    const QRect window = form20_->frameGeometry();
    EXPECT_TRUE(screen.contains(window.topLeft()));
    // Centring is checked only when the window fits the screen; otherwise only its top-left corner
    // must lie on the screen.
    if (screen.width() >= window.width() && screen.height() >= window.height()) {
        EXPECT_LE((window.center() - screen.center()).manhattanLength(), 4);
    }
}

TEST_F(SearchWindow, OverWmsPictureTheResultIsFetchedAndDrawn) {
    // Mode 1 draws the points over the WMS picture here. The page is saved as parametro.txt, the
    // named result is fetched with acao7 and saved, the points are drawn in yellow and the WMS
    // layers are shown once.
    Form().RemoteSource.ResearchPointsMode = 1;
    OpenPage();
    form20_->SpeedButton1Click();

    EXPECT_EQ(home_.ReadFile(ProgramFolderFile("parametro.txt")), SearchPage("pesq123.txt"));
    EXPECT_EQ(Form().RemoteSource.ResearchActive, 1);
    EXPECT_EQ(Form().RemoteSource.ResearchFileName, "pesq123.txt");
    EXPECT_EQ(RequestsFor(kResultPath),
              QStringList({"GET /cgi-bin/servkvd1.exe/acao7?arquivo=pesq123.txt HTTP/1.1"}));
    EXPECT_EQ(home_.ReadFile(ProgramFolderFile("pesq123.txt")), kResult);
    EXPECT_TRUE(HasYellow(Form().Image1->Picture()));
    EXPECT_FALSE(form20_->isVisible());
    EXPECT_EQ(Remote().Count("ShowCheckedWmsLayers"), 1);
    EXPECT_EQ(Remote().Count("FetchBuiltInSourcePicture"), 0);
}

TEST_F(SearchWindow, OverMapGeneratorPictureTheServerDrawsThePoints) {
    // In the default mode the map generator draws the points. No result is fetched here and the
    // generator's picture is asked for once.
    OpenPage();
    form20_->SpeedButton1Click();

    EXPECT_EQ(Form().RemoteSource.ResearchActive, 1);
    EXPECT_EQ(Form().RemoteSource.ResearchFileName, "pesq123.txt");
    EXPECT_EQ(Remote().Count("FetchBuiltInSourcePicture"), 1);
    EXPECT_EQ(Remote().Count("ShowCheckedWmsLayers"), 0);
    EXPECT_TRUE(RequestsFor(kResultPath).isEmpty());
    EXPECT_FALSE(HasYellow(Form().Image1->Picture()));
}

TEST_F(SearchWindow, TextFileHoldsTabSeparatedFieldsWithDecimalCommas) {
    // The reply has an extra column. The expected file is tab separated, uses decimal commas and
    // replaces the old contents, the same in both modes.
    server_.SetReply(kResultPath, "ID,2,LAT,LON\r\nP1,2,-12.5,-38.2\r\nP2,3,-12.6,-38.3\r\n");
    for (const int mode : {0, 1}) {
        Form().RemoteSource.ResearchPointsMode = static_cast<Flag>(mode);
        dialogs_.saveFileNames.push_back("C:\\saida\\pontos.txt");
        home_.CreateFile("saida/pontos.txt", "antigo");
        OpenPage();
        form20_->SpeedButton2Click();
        EXPECT_EQ(home_.ReadFile(home_.DriveC() + "/saida/pontos.txt"),
                  "ID\tLAT\tLON\r\nP1\t-12,5\t-38,2\r\nP2\t3\t-12,6\t-38,3\r\n")
            << "mode " << mode;
    }
    // The first save dialog proposes *.txt and the second proposes the file chosen before.
    const std::vector<QString> proposed = {"*.txt", "C:\\saida\\pontos.txt"};
    EXPECT_EQ(dialogs_.initialPaths, proposed);
}

TEST_F(SearchWindow, CancellingTheTextFileChangesNothing) {
    // No save name is queued, so the save dialog is cancelled, and no file, request, picture
    // change or remote call follows.
    Form().RemoteSource.ResearchPointsMode = 1;
    const QImage before = Form().Image1->Picture();
    OpenPage();
    form20_->SpeedButton2Click();

    EXPECT_FALSE(QFile::exists(ProgramFolderFile("parametro.txt")));
    EXPECT_EQ(Form().RemoteSource.ResearchActive, 0);
    EXPECT_EQ(Form().Image1->Picture(), before);
    EXPECT_TRUE(RequestsFor(kResultPath).isEmpty());
    EXPECT_TRUE(Remote().calls.isEmpty());
}

TEST_F(SearchWindow, ResultNameThatIsNotABareFileNameIsRefused) {
    // Each name holds a path part, is empty or is "..". Each one gives one message and leaves
    // research off, and the result is never asked for.
    for (const QByteArray name : {"../conf.dat", "dados\\x.txt", "", ".."}) {
        server_.SetReply(kPagePath, SearchPage(name), "text/html");
        Form().RemoteSource.ResearchPointsMode = 1;
        dialogs_.messages.clear();
        OpenPage();
        form20_->SpeedButton1Click();
        EXPECT_EQ(dialogs_.messages.size(), 1u) << name.constData();
        EXPECT_EQ(Form().RemoteSource.ResearchActive, 0) << name.constData();
    }
    EXPECT_TRUE(RequestsFor(kResultPath).isEmpty());
    EXPECT_EQ(Remote().Count("RefreshWmsPicture"), 0);
    EXPECT_FALSE(HasYellow(Form().Image1->Picture()));
}

TEST_F(SearchWindow, FailedResultDownloadIsReportedAndNoOlderResultIsDrawn) {
    // The result download fails with 404 while an older pesq123.txt lies in the program folder.
    // That older file is removed and not drawn.
    server_.SetReply(kResultPath, support::StandInServer::Reply{404, "não há", "text/plain", {}});
    CreateProgramFolderFile("pesq123.txt");
    QFile old(ProgramFolderFile("pesq123.txt"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write(kResult);
    old.close();
    Form().RemoteSource.ResearchPointsMode = 1;
    OpenPage();
    form20_->SpeedButton1Click();

    EXPECT_EQ(dialogs_.messages,
              std::vector<QString>{QStringLiteral("Problemas com a conexão - verifique!\n"
                                                  "127.0.0.1:%1: erro HTTP 404")
                                       .arg(server_.Port())});
    EXPECT_FALSE(HasYellow(Form().Image1->Picture()));
    EXPECT_FALSE(QFile::exists(ProgramFolderFile("pesq123.txt")));
}

TEST_F(SearchWindow, PageThatCannotBeFetchedAgainIsReportedAndTheOldSaveIsUsed) {
    // The page opens once. Then its saved copy is replaced by one naming antigo.txt, and the
    // server fails every request. The failed save is reported under the caption Error, and the
    // result name comes from the older save.
    OpenPage();
    QFile page(ProgramFolderFile("parametro.txt"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write(SearchPage("antigo.txt"));
    page.close();
    server_.SetMode(support::StandInServer::Mode::Error500);
    form20_->SpeedButton1Click();

    EXPECT_EQ(
        dialogs_.messages,
        std::vector<QString>{QStringLiteral("Fail to save HTML source\n127.0.0.1:%1: erro HTTP 500")
                                 .arg(server_.Port())});
    EXPECT_EQ(dialogs_.captions, std::vector<QString>{"Error"});
    EXPECT_EQ(Form().RemoteSource.ResearchFileName, "antigo.txt");
}

TEST_F(SearchWindow, GeoSciMLPageIsSavedAsTheServerSentIt) {
    // The GML must be saved byte for byte as the browser received it.
    const QByteArray gml = "<?xml version=\"1.0\"?>\n<gsml:MappedFeature/>\n";
    server_.SetReply("/wfs/feicao.xml", gml, "text/xml");
    home_.CreateFile("saida/.keep");
    TForm22 form22;
    QSignalSpy loaded(form22.WebBrowser1, &WebBrowser::LoadFinished);
    form22.WebBrowser1->Navigate(QUrl(server_.Url("/wfs/feicao.xml")));
    ASSERT_TRUE(loaded.wait(30000));
    dialogs_.saveFileNames.push_back("C:\\saida\\feicao.gml");
    form22.SpeedButton1Click();
    EXPECT_EQ(home_.ReadFile(home_.DriveC() + "/saida/feicao.gml"), gml);

    form22.SpeedButton1Click();  // cancelled: nothing asked of the server
    // The browser may ask for the site's icon meanwhile; the page itself is asked for twice.
    EXPECT_EQ(server_.RequestLines().filter("feicao.xml").size(), 2)
        << server_.RequestLines().join(" | ").toStdString();
}

// A map-group picture as the map generator draws one: geological units in flat colours.
QByteArray MapGroupPicture(QSize size) {
    // Four slanted bands 100 px apart over a light background, with black outlines, returned as
    // JPEG bytes.
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(250, 240, 200));
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::black, 1));
    const QColor units[] = {QColor(240, 170, 170), QColor(170, 210, 150), QColor(180, 180, 240),
                            QColor(230, 200, 120)};
    for (int i = 0; i < 4; ++i) {
        painter.setBrush(units[i]);
        painter.drawPolygon(
            QPolygon({QPoint(i * 100 - 40, 0), QPoint(i * 100 + 90, 0),
                      QPoint(i * 100 + 30, size.height()), QPoint(i * 100 - 100, size.height())}));
    }
    painter.end();
    QByteArray jpeg;
    QBuffer buffer(&jpeg);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "JPG");
    return jpeg;
}

TEST_F(SearchWindow, PointsOverAMapGroupPictureFromTheStandIn) {
    // A close view (0.3 degrees wide) of a map of "OUTROS MAPAS" while a search is active.
    mapcontrol::Rectangle box;
    // A 0.3-degree box, -38.5..-38.2 by -12.6..-12.3, that holds all three result points set
    // below.
    box.left = -38.5;
    box.right = -38.2;
    box.bottom = -12.6;
    box.top = -12.3;
    Form().Map1->SetExtent(box);
    server_.SetReply("/cgi-bin/servkvd1.exe/acao2", MapGroupPicture(QSize(400, 400)), "image/jpeg");
    server_.SetReply(kResultPath,
                     "ID,LAT,LON\r\nP1,-12.45,-38.35\r\nP2,-12.5,-38.3\r\n"
                     "P3,-12.4,-38.45\r\n");
    remote::MapOptions options;
    options.otherMapsGroup = true;
    options.researchActive = true;
    options.researchFileName = "pesq123.txt";
    const QString picture = ProgramFolderFile("temp.jpg");
    // The picture is downloaded from acao2 into temp.jpg. The first request must name the map
    // OUT_GEO and the search file, and must carry no _lito part.
    ASSERT_EQ(platform::DownloadToFile(
                  remote::WholeMapRequest(server_.BaseUrl(), "OUT_GEO", QSize(400, 400), options),
                  "C:\\Quintara\\temp.jpg"),
              0);
    const QString request = server_.RequestLines().at(0);
    EXPECT_TRUE(request.contains("mapa=OUT_GEO&&")) << request.toStdString();
    EXPECT_TRUE(request.contains("&&pesquisa=pesq123.txt")) << request.toStdString();
    EXPECT_FALSE(request.contains("_lito")) << request.toStdString();
    Form().Image1->SetPicture(remote::LoadPictureFile("C:\\Quintara\\temp.jpg"));
    ASSERT_FALSE(Form().Image1->Picture().isNull()) << picture.toStdString();

    // Mode 1 draws the fetched points over this picture, and the result is saved among the
    // artefacts.
    Form().RemoteSource.ResearchPointsMode = 1;
    OpenPage();
    form20_->SpeedButton1Click();
    const QImage shown = Form().Image1->Picture();
    EXPECT_TRUE(HasYellow(shown));
    shown.save(support::ArtifactsFolder() + "/research_points_over_map_group.png");
}

}  // namespace
