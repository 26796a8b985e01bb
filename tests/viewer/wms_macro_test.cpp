// The WMS window's macro files: writing the set-up and reading it back over a capabilities scan.

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

#include "list_check_box.h"
#include "platform/program_folder.h"
#include "platform/scripted_dialogs.h"
#include "platform/text_file.h"
#include "support/mapserver_wms.h"
#include "support/standin_server.h"
#include "support/test_home.h"
#include "viewer/radio_group.h"
#include "viewer/remote/wms_window.h"
#include "viewer/simplefrm/viewer_windows.h"
#include "viewer/speed_button.h"
#include "support/user_input.h"

namespace viewer_tests {
namespace {

// Fixture that gives each test a fresh test home, scripted dialogs, viewer windows and one WMS
// window. Members are built in declaration order, so windows_ already exists when form_ is made
// from windows_.ForWmsWindow().
class WmsMacro : public ::testing::Test {
  protected:
    // The form gets a pointer to extent_ and writes the box it reads from a macro or a scan into
    // it. That is how the tests see, for example, extent_.top become -5.5 after a load.
    void SetUp() override { form_.UseCurrentExtent(&extent_); }
    QStringList Services() const { return form_.ServiceAddresses(); }
    // Flattens the form's layer entries into (text, checked) pairs, so that one EXPECT_EQ compares
    // the whole list, its order and its check marks.
    std::vector<std::pair<QString, bool>> Entries() const {
        std::vector<std::pair<QString, bool>> entries;
        for (const remote::CheckedEntry& e : form_.LayerEntries())
            entries.emplace_back(e.entry, e.checked);
        return entries;
    }
    // Edit2 to Edit5 hold top, bottom, right and left, as the extent checks after a load show. The
    // number before "*" is the index of the service in ListBox1 that the layer belongs to. The
    // last comma separates the title from the name, so "Cidades, capitais" stays one title. Only
    // the second entry is checked.
    void FillForm(const QStringList& services) {
        form_.Edit2->setText("-5.5");
        form_.Edit3->setText("-34");
        form_.Edit4->setText("-30");
        form_.Edit5->setText("-74.25");
        for (const QString& s : services) form_.ListBox1->addItem(s);
        form_.AddLayerEntry("1*Países,paises");
        form_.AddLayerEntry("1*Cidades, capitais,cidades", true);
        form_.AddLayerEntry("0*Nada,nada");
    }

    support::TestHome home_;
    platform::ScopedScriptedDialogs dialogs_;
    ViewerWindows windows_;
    TForm24 form_{windows_.ForWmsWindow()};
    mapcontrol::Rectangle extent_;
};

// Saves a macro, wipes the form, then loads the macro back. The load scans the services again, and
// the first of those services answers 404.
TEST_F(WmsMacro, RoundTripRestoresTheListsAndOnlyTheSavedCheckMarksOverTheScan) {
    if (!support::MapServerWms::Available())
        GTEST_SKIP() << "MapServer or the sample data is not installed";
    support::MapServerWms wms;
    support::StandInServer dead;  // answers 404 to everything
    const QStringList services{dead.Url("/nada?"), wms.WmsUrl()};
    FillForm(services);
    const QString file = platform::ProgramFile("sessao.end");
    // The save dialog of SpeedButton8Click takes its answer from this queue, so no real dialog
    // opens.
    dialogs_.saveFileNames.push_back(file);
    form_.SpeedButton8Click();

    const QStringList lines = platform::ReadTextLines(file);
    // The layout being checked is four box lines, then "A;" and the address for each service, then
    // "B;" and the text for each layer entry. A "#" after "B;" marks a checked entry.
    EXPECT_EQ(lines, QStringList({"-5.5", "-34", "-30", "-74.25", "A;" + services[0],
                                  "A;" + services[1], "B;1*Países,paises",
                                  "B;#1*Cidades, capitais,cidades", "B;0*Nada,nada"}));

    form_.ListBox1->clear();
    form_.CheckListBox1->clear();
    for (QLineEdit* edit : {form_.Edit2, form_.Edit3, form_.Edit4, form_.Edit5}) edit->clear();
    // Three checked stale entries show that loading replaces the layer list instead of appending
    // to it, and that their check marks do not survive the load.
    for (int i = 0; i < 3; ++i) form_.AddLayerEntry("stale", true);
    // The open dialog of SpeedButton9Click takes the file name from this queue.
    dialogs_.openFileNames.push_back(file);
    form_.SpeedButton9Click();

    EXPECT_EQ(Services(), services);
    const std::vector<std::pair<QString, bool>> expected{
        {"1*Países,paises", false}, {"1*Cidades, capitais,cidades", true}, {"0*Nada,nada", false}};
    EXPECT_EQ(Entries(), expected);
    // The service that failed is named, although the last one answered.
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0],
              "Problemas com a conexão - verifique!\n" + services[0] + " - erro HTTP 404");
    EXPECT_EQ(form_.Edit2->text(), QString("-5.5"));
    EXPECT_EQ(form_.Edit5->text(), QString("-74.25"));
    // The loaded edits also reach the shared extent: Edit2 goes to top, Edit3 to bottom, Edit4 to
    // right and Edit5 to left.
    EXPECT_DOUBLE_EQ(extent_.top, -5.5);
    EXPECT_DOUBLE_EQ(extent_.bottom, -34);
    EXPECT_DOUBLE_EQ(extent_.right, -30);
    EXPECT_DOUBLE_EQ(extent_.left, -74.25);
    EXPECT_FALSE(wms.Server().RequestLines().isEmpty());  // the scan asked the server
}

// With a single service at index 0, every scanned entry starts with "0*" and arrives unchecked.
// The scan also fills the box edits from the server's bounding box.
TEST_F(WmsMacro, ScanOfTheServiceFillsTheLayerListAndTheBox) {
    if (!support::MapServerWms::Available())
        GTEST_SKIP() << "MapServer or the sample data is not installed";
    support::MapServerWms wms;
    form_.ListBox1->addItem(wms.WmsUrl());
    form_.SpeedButton2Click();
    bool countries = false;
    for (const auto& [entry, checked] : Entries()) {
        EXPECT_TRUE(entry.startsWith("0*"));
        EXPECT_FALSE(checked);
        countries = countries || entry.endsWith(",paises");
    }
    EXPECT_TRUE(countries);
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_FALSE(form_.Edit2->text().isEmpty());
    // A box filled from the scan must come out with north above south.
    EXPECT_GT(extent_.top, extent_.bottom);
}

// The form is filled first, so there is something for a failed load to disturb.
TEST_F(WmsMacro, CancelledOrUnreadableFileLeavesBothListsAsTheyWere) {
    FillForm({"http://a.example/wms?"});
    const QStringList services = Services();
    const auto entries = Entries();

    // With the open queue empty the dialog returns no name, and the load stops before touching
    // either list.
    form_.SpeedButton9Click();  // no file chosen: cancelled
    EXPECT_EQ(Services(), services);
    EXPECT_EQ(Entries(), entries);

    dialogs_.openFileNames.push_back(platform::ProgramFile("falta.end"));
    // A missing file raises TextFileError. Both lists must still be intact afterwards, so the read
    // fails before anything is cleared.
    EXPECT_THROW(form_.SpeedButton9Click(), platform::TextFileError);
    EXPECT_EQ(Services(), services);
    EXPECT_EQ(Entries(), entries);
}

// The file has four box lines and no "A;" lines. The unprefixed "outra linha" is skipped, and the
// "#" on the first entry is kept.
TEST_F(WmsMacro, FileWithoutServicesScansNothingReportsTheConnectionAndKeepsTheEntries) {
    const QString file = platform::ProgramFile("so_layers.end");
    platform::WriteTextLines(file, {"1", "2", "3", "4", "B;#0*A,a", "outra linha", "B;0*B,b"});
    // Index 1 of RadioGroup1 is "Atual". With it the box edits take the map's current box instead
    // of the file's four numbers.
    form_.RadioGroup1->SetItemIndex(1);
    extent_ = mapcontrol::Rectangle{};
    extent_.top = -48.5;
    dialogs_.openFileNames.push_back(file);
    form_.SpeedButton9Click();
    // With no service to scan, the connection message comes alone, with no address lines after it.
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{"Problemas com a conexão - verifique!"});
    EXPECT_TRUE(Services().isEmpty());
    const std::vector<std::pair<QString, bool>> expected{{"0*A,a", true}, {"0*B,b", false}};
    EXPECT_EQ(Entries(), expected);
    // With extent_.top set to -48.5, Edit2 shows it in the long exponent form rather than as the
    // file's "1".
    EXPECT_EQ(form_.Edit2->text(), QString("-4.85000000000000E+0001"));  // "Atual": the map's box
}

// Listing the services' layers again keeps the user's check marks on the layers listed again.
TEST_F(WmsMacro, ListingTheLayersAgainKeepsTheCheckedOnes) {
    if (!support::MapServerWms::Available())
        GTEST_SKIP() << "MapServer or the sample data is not installed";
    support::MapServerWms wms;
    form_.ListBox1->addItem(wms.WmsUrl());
    // The window must really be exposed before synthetic clicks can land on its buttons and list.
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    support::Click(form_.SpeedButton2);
    QListWidget* list = form_.CheckListBox1;
    const QList<QListWidgetItem*> countries = list->findItems(",paises", Qt::MatchEndsWith);
    ASSERT_EQ(countries.size(), 1);
    // The item is scrolled into view first so that its check-box rectangle lies inside the
    // viewport that receives the click.
    list->scrollToItem(countries[0]);
    // The click is sent to the centre of the check box that CheckBoxOf finds for the item, the way
    // a user would tick it.
    support::Click(list->viewport(), CheckBoxOf(*list, *countries[0]).center());
    ASSERT_EQ(countries[0]->checkState(), Qt::Checked);
    const auto before = Entries();

    support::Click(form_.SpeedButton2);
    EXPECT_EQ(Entries(), before);
    // Two scans mean two capabilities requests on the server. The entries stay the same, which
    // shows the second scan kept the check mark.
    EXPECT_EQ(wms.Server().RequestLines().filter("getcapabilities").size(), 2);
    EXPECT_TRUE(dialogs_.messages.empty());
}

// Identify asks the service and layer of the two edits: after a macro of another service they
// name the macro's first checked layer, not the layer chosen before.
TEST_F(WmsMacro, AfterAMacroIdentifyAsksTheMacrosService) {
    if (!support::MapServerWms::Available())
        GTEST_SKIP() << "MapServer or the sample data is not installed";
    support::MapServerWms wms;
    // The old state names a service and layer that the macro does not contain, so stale edits
    // would show up in the checks below.
    form_.ListBox1->addItem("http://antigo.example/wms?");
    form_.AddLayerEntry("0*Velho,velho", true);
    form_.Edit6->setText("http://antigo.example/wms?");
    form_.Edit7->setText("0*Velho,velho");
    const QString file = platform::ProgramFile("outro.end");
    // Of the macro's two layers only the second is checked, so the identify edits must pick
    // "0*Países,paises" rather than the first entry.
    platform::WriteTextLines(file, {"5", "-34", "-30", "-74", "A;" + wms.WmsUrl(),
                                    "B;0*Setores, Olinda,setores", "B;#0*Países,paises"});
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    dialogs_.openFileNames.push_back(file);
    support::Click(form_.SpeedButton9);
    // Edit6 takes the checked layer's service and Edit7 takes its entry.
    EXPECT_EQ(form_.Edit6->text(), wms.WmsUrl());
    EXPECT_EQ(form_.Edit7->text(), QString("0*Países,paises"));

    // A macro whose layers are all unchecked leaves no layer to ask: identify then says so.
    support::StandInServer dead;  // answers 404 to everything
    // The same file is overwritten with one dead service and one unchecked layer. Both identify
    // edits are then expected to be emptied.
    platform::WriteTextLines(
        file, {"5", "-34", "-30", "-74", "A;" + dead.Url("/nada?"), "B;0*Nada,nada"});
    dialogs_.openFileNames.push_back(file);
    support::Click(form_.SpeedButton9);
    EXPECT_TRUE(form_.Edit6->text().isEmpty());
    EXPECT_TRUE(form_.Edit7->text().isEmpty());
}

}  // namespace
}  // namespace viewer_tests
