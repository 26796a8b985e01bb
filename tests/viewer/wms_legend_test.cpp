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
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <initializer_list>

#include "platform/download.h"
#include "platform/paths.h"
#include "platform/program_folder.h"
#include "platform/scripted_dialogs.h"
#include "platform/window_title.h"
#include "support/mapserver_wms.h"
#include "support/standin_server.h"
#include "support/test_home.h"
#include "viewer/remote/browser_windows.h"
#include "viewer/remote/remote_identify_requests.h"
#include "viewer/remote/wms_window.h"
#include "viewer/simplefrm/viewer_windows.h"
#include "viewer/speed_button.h"
#include "viewer/state/identify.h"
#include "support/user_input.h"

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
// legend as a picture; the legend window shows that picture on its own background, sized to it
// (at least as wide as its title), not in a page-sized window of the browser.
TEST_F(WmsLegendButton, MapServerLegendShowsAsAPictureInAWindowOfItsSize) {
    if (!support::MapServerWms::Available()) {
        GTEST_SKIP() << "MapServer or sample data missing";
    }
    support::MapServerWms wms;
    form_.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form_));
    support::TypeText(form_.Edit6, wms.WmsUrl());
    form_.Edit7->setText("0*Setores, Olinda,setores");
    support::Click(form_.SpeedButton11);
    ASSERT_TRUE(dialogs_.messages.empty()) << dialogs_.messages.front().toStdString();
    ASSERT_TRUE(pages_.isVisible());
    const QStringList asked = wms.Server().RequestLines().filter("GetLegendGraphic");
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked[0].contains("?service=WMS&request=GetLegendGraphic&version=1.3.0"))
        << asked[0].toStdString();
    EXPECT_TRUE(asked[0].contains("&layer=setores ")) << asked[0].toStdString();

    QFile reply(platform::ToNativePath(platform::ProgramFile("legendawms.jpg")));
    ASSERT_TRUE(reply.open(QIODevice::ReadOnly));
    const QByteArray body = reply.readAll();
    QBuffer buffer;
    buffer.setData(body);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    EXPECT_EQ(QImageReader::imageFormat(&buffer), QByteArray("jpeg"));  // as the request asks
    const QImage legend = QImage::fromData(body);
    ASSERT_FALSE(legend.isNull());

    // The picture itself, whole, at the window's top-left corner.
    ASSERT_TRUE(pages_.Image1->isVisible());
    EXPECT_TRUE(pages_.WebBrowser1->Url().isEmpty());
    EXPECT_EQ(pages_.Image1->pixmap().toImage().convertToFormat(QImage::Format_RGB32),
              legend.convertToFormat(QImage::Format_RGB32));
    const QSize inside = pages_.size();
    EXPECT_EQ(inside.height(), legend.height());
    EXPECT_EQ(inside.width(),
              std::max(legend.width(), platform::WidthForTitle(pages_.windowTitle())));
    // Beside the picture the window's own background, not the browser's black.
    const QImage shown = pages_.grab().toImage();
    const QColor background = pages_.palette().color(QPalette::Window);
    if (inside.width() > legend.width()) {
        EXPECT_EQ(shown.pixelColor(inside.width() - 2, inside.height() / 2), background);
    }
}

// A legend taller than the screen fits the screen and scrolls; the browser's pages afterwards get
// the page-sized window again.
TEST(LegendWindow, SizeOfTheWindowForAPicture) {
    struct Row {
        const char* name;
        QSize picture;
        int title;
        QSize room;
        QSize inside;
    };
    const Row rows[] = {
        {"small legend, title wider", {90, 120}, 160, {1000, 700}, {160, 120}},
        {"wide legend", {400, 120}, 160, {1000, 700}, {400, 120}},
        {"taller than the screen", {300, 1220}, 160, {1008, 720}, {300, 720}},
        {"wider than the screen", {2000, 300}, 160, {1008, 720}, {1008, 300}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(PictureWindowSize(row.picture, row.title, row.room), row.inside) << row.name;
    }
    TForm18 pages;
    QImage tall(300, 1220, QImage::Format_RGB32);
    tall.fill(Qt::white);
    pages.OpenPicture(tall);
    EXPECT_LE(pages.frameGeometry().height(), pages.screen()->availableGeometry().height() + 1);
    EXPECT_TRUE(pages.ScrollBox1->isVisible());
    pages.OpenLocalPage(QStringLiteral("/nada/que/exista.html"));
    EXPECT_EQ(pages.size(), QSize(900, 650));
    EXPECT_FALSE(pages.ScrollBox1->isVisible());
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
