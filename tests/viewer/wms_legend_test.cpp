// The WMS window's legend button: the legend is fetched and shown as a picture in the plain page
// window, a service that fails is named with its reason, an address without a host is refused
// with a message.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QLineEdit>
#include <QScreen>
#include <initializer_list>

#include "platform/download.h"
#include "platform/scripted_dialogs.h"
#include "support/mapserver_wms.h"
#include "support/standin_server.h"
#include "support/test_home.h"
#include "viewer/remote/browser_windows.h"
#include "viewer/remote/remote_identify_requests.h"
#include "viewer/remote/wms_window.h"
#include "viewer/state/identify.h"
#include "viewer/simplefrm/viewer_windows.h"

namespace viewer_tests {
namespace {

TEST(WmsLegendPage, AddressesWithoutAHostAreRefused) {
    struct Row {
        const char* name;
        QString service;
        QString entry;
        QString page;  // empty: refused
    };
    const std::vector<Row> rows{
        {"getLegendGraphic", "http://w.test/wms?", "0*Geologia,geo",
         "http://w.test/wms?service=WMS&request=GetLegendGraphic&version=1.3.0&SLD_VERSION=1.1.0"
         "&format=image/jpeg&width=300&height=1220&layer=geo"},
        {"restLegend", "http://g.test/arcgis/services/Lito_1000000/MapServer/WMSServer?", "0*L,0",
         "http://g.test/arcgis//rest/services/Lito_1000000/MapServer/legend"},
        {"systemForm", "http:\\\\w.test\\wms?", "0*G,geo",
         "http://w.test/wms?service=WMS&request=GetLegendGraphic&version=1.3.0&SLD_VERSION=1.1.0"
         "&format=image/jpeg&width=300&height=1220&layer=geo"},
        {"emptyService", "", "0*Geologia,geo", ""},
        {"tableNameWithoutServices", "http://x/Projetos?", "0*P,p", ""},
    };
    for (const Row& row : rows) {
        const std::optional<QUrl> page = remote::LegendPage(row.service, row.entry);
        if (row.page.isEmpty()) {
            EXPECT_FALSE(page.has_value()) << row.name;
        } else {
            ASSERT_TRUE(page.has_value()) << row.name;
            EXPECT_EQ(page->toString(), row.page) << row.name;
        }
    }
}

// The page windows open in the middle of the desktop, wholly on it, whichever window asked;
// shown again, a page window stays where the user moved it.
TEST(PageWindows, FirstShowingIsInTheMiddleOfTheScreen) {
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    const IdentifyState identify;
    TForm16 records(identify);
    TForm17 webViewer;
    TForm18 pages;
    for (BrowserWindow* window :
         std::initializer_list<BrowserWindow*>{&records, &webViewer, &pages}) {
        SCOPED_TRACE(window->objectName().toStdString());
        window->resize(screen.size() / 2);  // the test screen may be smaller than a page window
        window->show();
        QCoreApplication::processEvents();
        EXPECT_TRUE(screen.contains(window->frameGeometry()));
        EXPECT_LE((window->frameGeometry().center() - screen.center()).manhattanLength(), 16);
        window->move(window->pos() + QPoint(30, 20));
        const QPoint moved = window->pos();
        window->hide();
        window->show();
        EXPECT_EQ(window->pos(), moved);
        window->hide();
    }
}

class WmsLegendButton : public ::testing::Test {
  protected:
    WmsLegendButton() { windows_.Form18 = &pages_; }

    support::TestHome home_;
    platform::ScopedScriptedDialogs dialogs_;
    ViewerWindows windows_;
    TForm18 pages_;
    TForm24 form_{windows_.ForWmsWindow()};
};

// A service that refuses the connection is named with the reason; no error page opens.
TEST_F(WmsLegendButton, ADeadServiceIsNamedAndNoPageOpens) {
    const QString dead =
        QStringLiteral("http://127.0.0.1:%1/wms?").arg(support::StandInServer::ClosedPort());
    form_.Edit6->setText(dead);
    form_.Edit7->setText("0*Países,paises");
    form_.SpeedButton11Click();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_TRUE(dialogs_.messages[0].contains(dead + " - conexão recusada"))
        << dialogs_.messages[0].toStdString();
    EXPECT_FALSE(pages_.isVisible());
}

// A standard WMS 1.3.0 server (MapServer, which answers nothing without SERVICE=WMS) sends the
// legend as a picture, and the legend window shows that picture.
TEST_F(WmsLegendButton, MapServerLegendShowsAsAPicture) {
    if (!support::MapServerWms::Available()) {
        GTEST_SKIP() << "MapServer or sample data missing";
    }
    support::MapServerWms wms;
    form_.Edit6->setText(wms.WmsUrl());
    form_.Edit7->setText("0*Setores, Olinda,setores");
    form_.SpeedButton11Click();
    ASSERT_TRUE(dialogs_.messages.empty()) << dialogs_.messages.front().toStdString();
    ASSERT_TRUE(pages_.isVisible());
    const QStringList asked = wms.Server().RequestLines().filter("GetLegendGraphic");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains("?service=WMS&request=GetLegendGraphic&version=1.3.0"))
        << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains("&layer=setores ")) << asked[0].toStdString();

    const QUrl page = pages_.WebBrowser1->Url();
    ASSERT_TRUE(page.isLocalFile()) << page.toString().toStdString();
    QFile shown(page.toLocalFile());
    ASSERT_TRUE(shown.open(QIODevice::ReadOnly));
    const QByteArray body = shown.readAll();
    EXPECT_FALSE(body.contains("BROWSE")) << body.left(600).toStdString();
    QBuffer buffer;
    buffer.setData(body);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    EXPECT_EQ(QImageReader::imageFormat(&buffer), QByteArray("jpeg"));  // as the request asks
    const QImage legend = QImage::fromData(body);
    EXPECT_GT(legend.width(), 0);
    EXPECT_GT(legend.height(), 0);
}

TEST_F(WmsLegendButton, WithoutAServiceShowsAMessageAndNoPage) {
    form_.Edit7->setText("0*Países,paises");
    form_.SpeedButton11Click();
    EXPECT_EQ(dialogs_.messages,
              std::vector<QString>{"Endereço da legenda sem servidor - verifique!"});
    EXPECT_FALSE(pages_.isVisible());
    EXPECT_TRUE(pages_.WebBrowser1->Url().isEmpty());
}

}  // namespace
}  // namespace viewer_tests
