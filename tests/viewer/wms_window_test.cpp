// The WMS window's service list, catalogue and layer list handlers.

#include <gtest/gtest.h>

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTest>

#include "list_check_box.h"
#include "platform/scripted_dialogs.h"
#include "platform/settings.h"
#include "platform/text_file.h"
#include "remote_pictures.h"
#include "support/standin_server.h"
#include "support/test_home.h"
#include "viewer/remote/wms_window.h"
#include "viewer/simplefrm/viewer_windows.h"

namespace viewer_tests {
namespace {

// Members are built in declaration order, so windows_ exists before form_ is built from
// windows_.ForWmsWindow(), and the scripted dialogs record each message the form shows.
class WmsWindow : public ::testing::Test {
  protected:
    QStringList ListTexts(const QListWidget* list) const {
        QStringList texts;
        for (int i = 0; i < list->count(); ++i) {
            texts << list->item(i)->text();
        }
        return texts;
    }
    QStringList ComboTexts() const {
        QStringList texts;
        for (int i = 0; i < form_.ComboBox3->count(); ++i) {
            texts << form_.ComboBox3->itemText(i);
        }
        return texts;
    }
    // Sets both the current row and the item's selection, so a handler that reads either one finds
    // the row.
    void Select(QListWidget* list, int row) {
        list->setCurrentRow(row);
        list->item(row)->setSelected(true);
    }

    support::TestHome home_;
    platform::ScopedScriptedDialogs dialogs_;
    ViewerWindows windows_;
    TForm24 form_{windows_.ForWmsWindow()};
};

TEST_F(WmsWindow, CatalogueDownloadFillsTheListAndTakesAnAddress) {
    support::StandInServer server;
    server.SetReply(
        "/cgi-bin/servkvd1.exe/acao6",
        "GEO1,Geologia do Brasil,http://a.example/wms?\r\nREL,Relevo\r\nsem virgula\r\n");
    platform::SetSetting("Hosts/MapServerHost", server.BaseUrl());
    form_.SpeedButton12Click();
    EXPECT_EQ(dialogs_.messages, std::vector<QString>{"Relação de mapas do Varenta atualizada"});
    EXPECT_EQ(ComboTexts(), QStringList({"", "GEO1,Geologia do Brasil,http://a.example/wms?",
                                         "REL,Relevo", "sem virgula"}));
    EXPECT_EQ(server.RequestLines(), QStringList{"GET /cgi-bin/servkvd1.exe/acao6 HTTP/1.1"});

    form_.ComboBox3->setCurrentIndex(1);
    form_.SpeedButton14Click();
    EXPECT_EQ(form_.Edit1->text(), QString("http://a.example/wms?"));
    form_.ComboBox3->setCurrentIndex(3);
    form_.SpeedButton14Click();
    EXPECT_EQ(form_.Edit1->text(), QString("sem virgula"));

    // A new window reads the kept catalogue.
    TForm24 again(windows_.ForWmsWindow());
    EXPECT_EQ(again.ComboBox3->count(), 4);
}

// The first download fills the list; the second gets an HTTP 500, shows the connection message,
// and leaves both the combo and listawms.txt with the first list.
TEST_F(WmsWindow, FailedCatalogueDownloadKeepsTheOldList) {
    support::StandInServer server;
    server.SetReply("/cgi-bin/servkvd1.exe/acao6", "A,http://old.example/wms?\r\n");
    platform::SetSetting("Hosts/MapServerHost", server.BaseUrl());
    form_.SpeedButton12Click();
    server.SetMode(support::StandInServer::Mode::Error500);
    form_.SpeedButton12Click();
    EXPECT_EQ(dialogs_.messages.back(), QString("Problemas com a conexão - verifique!"));
    EXPECT_EQ(ComboTexts(), QStringList({"", "A,http://old.example/wms?"}));
    EXPECT_EQ(platform::ReadTextLines(platform::ProgramFile("listawms.txt")),
              QStringList{"A,http://old.example/wms?"});
}

TEST_F(WmsWindow, ServicesAndLayersMoveBetweenTheLists) {
    // SpeedButton5 adds Edit1's text to ListBox1 even when it is empty, then clears Edit1, so the
    // blank address takes row 1.
    for (const QString address : {"http://a/wms?", "", "http://c/wms?"}) {
        form_.Edit1->setText(address);
        form_.SpeedButton5Click();
        EXPECT_TRUE(form_.Edit1->text().isEmpty());
    }
    EXPECT_EQ(ListTexts(form_.ListBox1), QStringList({"http://a/wms?", "", "http://c/wms?"}));
    form_.AddLayerEntry("0*Países,paises");
    form_.AddLayerEntry("2*Cidades,cidades", true);

    Select(form_.CheckListBox1, 1);
    form_.CheckListBox1Click();
    EXPECT_EQ(form_.Edit7->text(), QString("2*Cidades,cidades"));
    EXPECT_EQ(form_.Edit6->text(), QString("http://c/wms?"));

    Select(form_.ListBox1, 0);
    form_.ListBox1Click();
    EXPECT_EQ(form_.Edit6->text(), QString("http://a/wms?"));

    // "Apaga endereço" keeps the two edits; deleting a service always empties the layers.
    form_.SpeedButton3Click();
    EXPECT_EQ(ListTexts(form_.ListBox1), QStringList({"", "http://c/wms?"}));
    EXPECT_EQ(form_.CheckListBox1->count(), 0);
    EXPECT_EQ(form_.Edit7->text(), QString("2*Cidades,cidades"));

    form_.AddLayerEntry("0*A,a");
    form_.ListBox1->clearSelection();
    form_.SpeedButton17Click();  // nothing selected: no service goes, the rest is emptied
    EXPECT_EQ(form_.ListBox1->count(), 2);
    EXPECT_EQ(form_.CheckListBox1->count(), 0);
    EXPECT_TRUE(form_.Edit6->text().isEmpty());
    EXPECT_TRUE(form_.Edit7->text().isEmpty());

    form_.AddLayerEntry("0*A,a");
    form_.AddLayerEntry("1*B,b");
    Select(form_.CheckListBox1, 0);
    // SpeedButton18 removes only the selected layer, row 0, leaving "1*B,b".
    form_.SpeedButton18Click();
    EXPECT_EQ(ListTexts(form_.CheckListBox1), QStringList{"1*B,b"});

    // SpeedButton6 empties both the service list and the layer list.
    form_.SpeedButton6Click();
    EXPECT_EQ(form_.ListBox1->count() + form_.CheckListBox1->count(), 0);
}

// A click on a layer's check box, as the user makes it, checks the layer and chooses it for
// identify and legend (the entry and its service's address in the two edits); a click on its
// text chooses it and leaves the check mark as it was.
TEST_F(WmsWindow, ClickOnALayersCheckBoxAlsoChoosesIt) {
    form_.ListBox1->addItems({"http://a/wms?", "http://b/wms?"});
    form_.AddLayerEntry("0*Países,paises");
    form_.AddLayerEntry("1*Condados,nc");
    // The form is sized and shown, and events are processed, so the rows have on-screen geometry
    // for CheckBoxOf and visualItemRect.
    form_.resize(414, 736);
    form_.show();
    QCoreApplication::processEvents();
    QListWidget* list = form_.CheckListBox1;

    struct Row {
        int row;
        bool onTheBox;
        Qt::CheckState checkAfter;
        const char* entry;
        const char* address;
    } rows[] = {
        {1, true, Qt::Checked, "1*Condados,nc", "http://b/wms?"},
        {0, true, Qt::Checked, "0*Países,paises", "http://a/wms?"},
        {1, false, Qt::Checked, "1*Condados,nc", "http://b/wms?"},
        {0, true, Qt::Unchecked, "0*Países,paises", "http://a/wms?"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.row);
        SCOPED_TRACE(r.onTheBox ? "on the box" : "on the text");
        // The edits are emptied before each click, so the texts expected afterwards must come from
        // that click alone.
        form_.Edit6->clear();
        form_.Edit7->clear();
        QListWidgetItem* item = list->item(r.row);
        const QPoint at =
            r.onTheBox ? CheckBoxOf(*list, *item).center() : list->visualItemRect(item).center();
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
        EXPECT_EQ(item->checkState(), r.checkAfter);
        EXPECT_EQ(form_.Edit7->text(), QString(r.entry));
        EXPECT_EQ(form_.Edit6->text(), QString(r.address));
    }
}

}  // namespace
}  // namespace viewer_tests
