// The map-group panel on the main window, against a stand-in of the map generator: the list of
// maps downloaded, the maps of a group, the choice of a map, the list of searched points, and
// the double click on the picture box.

#include <QAbstractItemView>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QSignalSpy>
#include <QStyledItemDelegate>
#include <QTest>

#include "platform/settings.h"
#include "sorted_calls.h"
#include "support/standin_server.h"
#include "viewer/panel.h"
#include "viewer/picture_box.h"
#include "viewer/radio_group.h"
#include "viewer/remote/browser_windows.h"
#include "viewer/remote/map_list.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/speed_button.h"
#include "viewer_fixture.h"
#include "support/user_input.h"

namespace {

using viewer_tests::Sorted;
using viewer_tests::ViewerFixture;

// The path the list download asks for; the tests register replies under it and check that request
// lines start with it.
constexpr char kListPath[] = "/cgi-bin/servkvd1.exe/acao5";

// Each line is a title with an optional code between stars, a comma, the group number, a
// semicolon, the map name, then top, left, bottom and right. Group 3 has three lines, but the last
// has top equal to bottom, so the panel lists only the first two. The second line's blanks around
// the name and at its end are trimmed when it is chosen.
const QByteArray kList =
    "Geologia da Bahia *BA01*,3;BA_GEO,-8.5,-46.5,-18.5,-37.5\r\n"
    "Geologia de Sergipe,3; SE_GEO ,-9.5,-38.25,-11.5,-36.25 \r\n"
    "Mapa do Para *PA1*,6;PA_GEO,1,-56,-9,-46\r\n"
    "Sem caixa *X*,3;NADA,0,0,0,0\r\n";

class MapGroupPanel : public ViewerFixture {
  protected:
    // The host setting points at server_ before the form is made, so each request of a test goes
    // there unless the test changes the setting.
    void SetUp() override {
        platform::SetSetting("Hosts/MapServerHost", server_.BaseUrl());
        MakeForm();
    }

    // Writes the file the panel reads its map list from, as if a download had already happened.
    void WriteList(const QByteArray& bytes) { home_.CreateFile("Quintara/lista.txt", bytes); }

    // The texts of the map list in order, the empty first item included.
    QStringList MapItems() const {
        QStringList items;
        for (int i = 0; i < Form().ComboBox3->count(); ++i) {
            items << Form().ComboBox3->itemText(i);
        }
        return items;
    }

    // Valid only after MakeForm in SetUp.
    TForm1& Form() const { return *form_; }

    support::StandInServer server_;
};

// The panel starts with the group list on its prompt text and no map listed yet.
TEST_F(MapGroupPanel, HoldsTheSevenGroupsAndStartsHidden) {
    EXPECT_TRUE(Form().Panel3->isHidden());
    EXPECT_EQ(Form().ComboBox2->currentText(), "ESCOLHA O GRUPO");
    ASSERT_EQ(Form().ComboBox2->count(), 7);
    EXPECT_EQ(Form().ComboBox2->itemText(6), "OUTROS MAPAS" + QString(68, u' ') + ",7");
    EXPECT_EQ(Form().ComboBox3->count(), 0);
    EXPECT_EQ(Form().RadioGroup3->ItemIndex(), 0);
    EXPECT_EQ(Form().SpeedButton39->text(), "Lista pesq/pontos realizada");
}

TEST_F(MapGroupPanel, ListDownloadReplacesTheListOnlyWhenItCame) {
    WriteList("antiga\r\n");
    server_.SetReply(kListPath, kList);
    Form().SpeedButton38Click();
    // After a good reply the list file holds the reply byte for byte, and the old content is gone.
    EXPECT_EQ(home_.ReadFile(ProgramFolderFile("lista.txt")), kList);
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{"Relação de mapas do Varenta atualizada"});

    server_.SetMode(support::StandInServer::Mode::Error500);
    Form().SpeedButton38Click();
    // A failed download leaves the file as the previous good download wrote it.
    EXPECT_EQ(home_.ReadFile(ProgramFolderFile("lista.txt")), kList);
    // The message says which host failed and why.
    EXPECT_EQ(dialogs_.messages.back(),
              QStringLiteral("Problemas com a conexão - verifique!\n127.0.0.1:%1: erro HTTP 500")
                  .arg(server_.Port()));
    // server_ keeps every request line it received; the first is the good download above.
    EXPECT_TRUE(server_.RequestLines().at(0).startsWith("GET /cgi-bin/servkvd1.exe/acao5 "));

    // A host setting changed while the program runs is the one asked next.
    support::StandInServer other;
    other.SetReply(kListPath, kList);
    platform::SetSetting("Hosts/MapServerHost", other.BaseUrl());
    Form().SpeedButton38Click();
    // The setting is read at the click, so the new server gets exactly one request.
    ASSERT_EQ(other.RequestLines().size(), 1);
    EXPECT_TRUE(other.RequestLines().at(0).startsWith("GET /cgi-bin/servkvd1.exe/acao5 "));
    EXPECT_EQ(dialogs_.messages.back(), "Relação de mapas do Varenta atualizada");

    // A reply that is not a map list (an error page with status 200) keeps the list.
    other.SetReply(kListPath, "<html><body>Servidor em manutenção</body></html>", "text/html");
    Form().SpeedButton38Click();
    EXPECT_EQ(home_.ReadFile(ProgramFolderFile("lista.txt")), kList);
    EXPECT_EQ(dialogs_.messages.back(),
              QStringLiteral("Problemas com a conexão - verifique!\n127.0.0.1:%1: a resposta não "
                             "é uma lista de mapas (Servidor em manutenção)")
                  .arg(other.Port()));

    // A refused host is named with the reason.
    const quint16 closed = support::StandInServer::ClosedPort();
    // The host is set by hand here because no server answers on this port.
    platform::SetSetting("Hosts/MapServerHost", QStringLiteral("http://127.0.0.1:%1").arg(closed));
    Form().SpeedButton38Click();
    EXPECT_EQ(dialogs_.messages.back(),
              QStringLiteral("Problemas com a conexão - verifique!\n127.0.0.1:%1: conexão recusada")
                  .arg(closed));
}

// The open group list shows the groups' names, not the codes the panel reads after them.
TEST_F(MapGroupPanel, GroupListShowsTheNamesWithoutTheirCodes) {
    // The view's delegate decides what the open list shows, while itemText keeps the full text the
    // panel parses.
    const auto* delegate =
        qobject_cast<const QStyledItemDelegate*>(Form().ComboBox2->view()->itemDelegate());
    ASSERT_NE(delegate, nullptr);
    // Item 1 is the name, 44 blanks and ",2"; the delegate shows only the name.
    EXPECT_EQ(delegate->displayText(Form().ComboBox2->itemText(1), QLocale()),
              "GEOLOGICOS-UNIVERSIDADES");
    EXPECT_EQ(delegate->displayText(Form().ComboBox2->itemText(6), QLocale()), "OUTROS MAPAS");
    EXPECT_EQ(Form().ComboBox2->itemText(1), "GEOLOGICOS-UNIVERSIDADES" + QString(44, u' ') + ",2")
        << "the item itself keeps its code";
}

TEST_F(MapGroupPanel, GroupShowsItsMapsWithBoxes) {
    WriteList(kList);
    // Each row picks or types a group text and gives the group number the panel should keep and
    // how many kList maps belong to it.
    const struct {
        const char* name;
        QString text;
        QString number;
        int maps;
    } rows[] = {
        {"chosen item", remote::MapGroupItems()[2], "3", 2},
        {"typed without a comma", "3", "3", 2},
        {"other group", remote::MapGroupItems()[0], "6", 1},
        {"not a number", "abc", "abc", 0},
    };
    for (const auto& row : rows) {
        // setEditText alone refills the map list; the number kept is the text after the comma, or
        // the whole text when there is none, so "abc" is kept as it is and matches no map.
        Form().ComboBox2->setEditText(row.text);
        EXPECT_EQ(Form().RemoteSource.MapGroupNumber, row.number) << row.name;
        // One more than the maps: in every row the first item is the empty one, and it stays
        // current, so the refill chooses no map.
        ASSERT_EQ(Form().ComboBox3->count(), row.maps + 1) << row.name;
        EXPECT_EQ(Form().ComboBox3->itemText(0), "") << row.name;
        EXPECT_EQ(Form().ComboBox3->currentText(), "") << row.name;
    }
    EXPECT_TRUE(Remote().calls.isEmpty());  // filling the list chooses no map
}

TEST_F(MapGroupPanel, OtherMapsGroupFollowsTheGroupTextAsItStands) {
    // The text of the other-maps item, for typing it over another item.
    const QString otherMaps = remote::MapGroupItems()[remote::kOtherMapsGroupIndex];
    const struct {
        const char* name;
        int chosenItem;
        QString typedAfter;  // typed over the chosen item; null: nothing typed
        bool otherMaps;
    } rows[] = {
        {"item chosen", remote::kOtherMapsGroupIndex, QString(), true},
        {"another item chosen", 2, QString(), false},
        {"group number typed over it", remote::kOtherMapsGroupIndex, "6", false},
        {"its whole text typed over another", 2, otherMaps, true},
    };
    // The flag follows the text standing in the box, not the index last chosen: typing "6" over
    // the chosen item clears it, and typing the item's whole text over another item sets it.
    for (const auto& row : rows) {
        Form().ComboBox2->setCurrentIndex(row.chosenItem);
        if (!row.typedAfter.isNull()) {
            Form().ComboBox2->setEditText(row.typedAfter);
        }
        EXPECT_EQ(Form().MapGroupSelection().otherMapsGroup, row.otherMaps) << row.name;
    }
}

// Before any list was downloaded, choosing a group asks the map server for the list; a server
// that fails is named with the reason and leaves the map list empty.
TEST_F(MapGroupPanel, MissingListIsAskedOfTheServerWhenAGroupIsChosen) {
    // The window is shown and exposed so TypeText can type into the group box as a user would.
    Form().resize(1000, 700);
    Form().show();
    Form().Panel3->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&Form()));

    server_.SetMode(support::StandInServer::Mode::Error500);
    // With no list file yet, typing a group sends the list request to the failing server, and the
    // map list stays empty, without even the empty first item.
    support::TypeText(Form().ComboBox2, "3");
    EXPECT_EQ(Form().ComboBox3->count(), 0);
    ASSERT_FALSE(dialogs_.messages.empty());
    EXPECT_EQ(dialogs_.messages.back(),
              QStringLiteral("Problemas com a conexão - verifique!\n127.0.0.1:%1: erro HTTP 500")
                  .arg(server_.Port()));
    // A failed first download creates no list file.
    EXPECT_FALSE(QFile::exists(ProgramFolderFile("lista.txt")));

    server_.SetMode(support::StandInServer::Mode::Normal);
    server_.SetReply(kListPath, kList);
    dialogs_.messages.clear();
    // Counted before, so the next typing can be shown to ask exactly once.
    const qsizetype askedBefore = server_.RequestLines().size();
    support::TypeText(Form().ComboBox2, "6");
    EXPECT_TRUE(dialogs_.messages.empty());
    // Group 6 has only the Para line, after the empty item.
    EXPECT_EQ(MapItems(), QStringList({"", "Mapa do Para *PA1*,6;PA_GEO,1,-56,-9,-46"}));
    EXPECT_EQ(home_.ReadFile(ProgramFolderFile("lista.txt")), kList);
    // Once the list is there, another group is read from it without asking again.
    const qsizetype askedAfter = server_.RequestLines().size();
    EXPECT_EQ(askedAfter, askedBefore + 1);
    // Group 3 is read from the saved file, giving the empty item and its two maps, with no new
    // request.
    support::TypeText(Form().ComboBox2, "3");
    EXPECT_EQ(MapItems().size(), 3);
    EXPECT_EQ(server_.RequestLines().size(), askedAfter);
}

TEST_F(MapGroupPanel, ChosenMapGivesNameBoxAndCode) {
    WriteList(kList);
    // Group 3 puts the Bahia and Sergipe lines at items 1 and 2.
    Form().ComboBox2->setEditText("3");
    // Set so the test can see that choosing a map turns the search off.
    Form().RemoteSource.ResearchActive = 1;
    Form().ComboBox3->setCurrentIndex(1);
    const RemoteSourceState& r = Form().RemoteSource;
    EXPECT_EQ(r.ResearchActive, 0);
    // The name comes from after the semicolon, the code from between the stars, and the four
    // numbers in the order top, left, bottom, right.
    EXPECT_EQ(r.GroupMapName, "BA_GEO");
    EXPECT_EQ(r.GroupMapCode, "BA01");
    EXPECT_DOUBLE_EQ(r.RemoteTop, -8.5);
    EXPECT_DOUBLE_EQ(r.RemoteLeft, -46.5);
    EXPECT_DOUBLE_EQ(r.RemoteBottom, -18.5);
    EXPECT_DOUBLE_EQ(r.RemoteRight, -37.5);
    // The map's box becomes the full extent of both maps.
    EXPECT_DOUBLE_EQ(Form().Map1->FullExtent().left, -46.5);
    EXPECT_DOUBLE_EQ(Form().Map2->FullExtent().top, -8.5);
    // The connection window comes up with its connect, opacity and switch ready.
    EXPECT_EQ(Sorted(Remote().calls), Sorted({"EnableBuiltInSourceConnect", "EnableOpacityControl",
                                              "EnableSourceSwitch", "ShowBuiltInSourcesWindow"}));

    // A line without "*" keeps the code of the map chosen before.
    Form().ComboBox3->setCurrentIndex(2);
    // " SE_GEO " in the line is trimmed to "SE_GEO", and the box is the Sergipe one.
    EXPECT_EQ(r.GroupMapName, "SE_GEO");
    EXPECT_EQ(r.GroupMapCode, "BA01");
    EXPECT_DOUBLE_EQ(r.RemoteRight, -36.25);

    // The empty first item: no name and a box of zeros; the maps keep their view.
    Form().ComboBox3->setCurrentIndex(0);
    // The empty item sets no name and a box of zeros.
    EXPECT_EQ(r.GroupMapName, "");
    EXPECT_EQ(r.RemoteTop, 0);
    EXPECT_EQ(r.RemoteRight, 0);
    // Map1 still spans from the Sergipe line's left of -38.25.
    EXPECT_DOUBLE_EQ(Form().Map1->FullExtent().left, -38.25);
}

TEST_F(MapGroupPanel, SearchedPointsListOpensOnlyAfterASearch) {
    // The page the searched-points window should load.
    server_.SetReply("/pls/publico/varenta.webmap.lista", "<html>lista</html>", "text/html");
    // The window is made here and handed to the main form through windows_, so the test can watch
    // it.
    TForm16 form16(Form().Identify);
    windows_.Form16 = &form16;
    // A name with a blank, to see it sent percent-encoded.
    Form().RemoteSource.ResearchFileName = "pesq 1.txt";
    // With ResearchActive at 0 no search has been made, so the click opens nothing.
    Form().SpeedButton39Click();
    EXPECT_FALSE(form16.isVisible());

    Form().RemoteSource.ResearchActive = 1;
    QSignalSpy loaded(form16.WebBrowser1, &WebBrowser::LoadFinished);
    Form().SpeedButton39Click();
    EXPECT_TRUE(form16.isVisible());
    // The page loads asynchronously; this waits up to 30 seconds for the load to finish.
    ASSERT_TRUE(loaded.wait(30000));
    // The file name goes in p_consulta with its blank as %20, and it is the only request.
    EXPECT_EQ(server_.RequestLines(),
              QStringList({"GET /pls/publico/varenta.webmap.lista?p_consulta=pesq%201.txt "
                           "HTTP/1.1"}));
}

TEST_F(MapGroupPanel, DoubleClickWithTheDistanceToolUpOnlyResumesTracking) {
    // Source 0 with the distance button up; "x" shows whether the double click touches Edit10.
    Remote().sourceChoice = 0;
    Form().Edit10->setText("x");
    Form().Image1->OnDblClick();
    EXPECT_TRUE(Remote().calls.isEmpty());
    EXPECT_EQ(Form().Edit10->text(), "x");

    // With the collector timer on, the double click resumes it and does nothing else.
    Form().RemoteSource.CollectorTimerOn = 1;
    Form().Image1->OnDblClick();
    EXPECT_EQ(Remote().calls, QStringList({"ResumeCollectorTimer"}));
}

TEST_F(MapGroupPanel, DoubleClickEndsTheMeasureAndFetchesThePictureAgain) {
    // Of these source choices, only 0 and 1 fetch the picture again when the measure ends.
    for (const int source : {-1, 0, 1, 2}) {
        Remote().sourceChoice = source;
        // Cleared each round, so the counts belong to this source alone.
        Remote().calls.clear();
        Form().SpeedButton13->SetDown(true);
        // Pressing and clicking the button starts the measure that the double click then ends.
        Form().SpeedButton13Click();
        Form().Image1->OnDblClick();
        EXPECT_FALSE(Form().SpeedButton13->Down()) << source;
        EXPECT_EQ(Form().Modes.DistanceMeasuring, 0) << source;
        // The ended measure leaves its result in Edit10.
        EXPECT_FALSE(Form().Edit10->text().isEmpty()) << source;
        EXPECT_EQ(Remote().Count("FetchBuiltInSourcePicture"), source == 0 || source == 1 ? 1 : 0)
            << source;
        EXPECT_EQ(Remote().Count("RefetchBuiltInSourcePicture"), 0) << source;
    }
}

}  // namespace
