// The WMS window's legend button: the legend opens in the plain page window, an address without
// a host is refused with a message.

#include <gtest/gtest.h>

#include <QLineEdit>

#include "platform/scripted_dialogs.h"
#include "support/test_home.h"
#include "viewer/remote/browser_windows.h"
#include "viewer/remote/remote_identify_requests.h"
#include "viewer/remote/wms_window.h"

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
         "http://w.test/wms?request=GetLegendGraphic&version=1.3.0&format=image/jpeg&width=300"
         "&height=1220&layer=geo"},
        {"restLegend", "http://g.test/arcgis/services/Lito_1000000/MapServer/WMSServer?", "0*L,0",
         "http://g.test/arcgis//rest/services/Lito_1000000/MapServer/legend"},
        {"systemForm", "http:\\\\w.test\\wms?", "0*G,geo",
         "http://w.test/wms?request=GetLegendGraphic&version=1.3.0&format=image/jpeg&width=300"
         "&height=1220&layer=geo"},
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

class WmsLegendButton : public ::testing::Test {
  protected:
    support::TestHome home_;
    platform::ScopedScriptedDialogs dialogs_;
    TForm18 pages_;
    TForm24 form_;
};

TEST_F(WmsLegendButton, OpensTheLegendInThePageWindow) {
    form_.Edit6->setText("http://127.0.0.1:1/wms?");
    form_.Edit7->setText("0*Países,paises");
    form_.SpeedButton11Click();
    EXPECT_TRUE(dialogs_.messages.empty());
    EXPECT_TRUE(pages_.isVisible());
    EXPECT_EQ(pages_.WebBrowser1->Url().host(), QString("127.0.0.1"));
    EXPECT_TRUE(pages_.WebBrowser1->Url().query().endsWith("layer=paises"));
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
