// What a server, a file or the user gives cannot change a request, a message or the address the
// built-in browser opens.

#include <QUrl>

#include <gtest/gtest.h>

#include "support/standin_server.h"
#include "viewer/remote/record_pages.h"
#include "viewer/remote/remote_reply.h"
#include "viewer/remote/source_requests.h"
#include "viewer/remote/wms_capabilities.h"
#include "viewer/remote/wms_picture.h"

namespace {

// Text up to kServerTextShown characters passes unchanged. Longer text keeps kServerTextShown - 3
// characters plus "...", so 4 MiB of 'y' comes back exactly kServerTextShown characters long.
TEST(ServerText, ALongTextIsCutForTheMessageAndAShortOneKept) {
    EXPECT_EQ(remote::ServerTextForMessage("LayerNotDefined"), "LayerNotDefined");
    const QString exact(remote::kServerTextShown, u'x');
    EXPECT_EQ(remote::ServerTextForMessage(exact), exact);
    const QString cut = remote::ServerTextForMessage(QString(4 * 1024 * 1024, u'y'));
    EXPECT_EQ(cut, QString(remote::kServerTextShown - 3, u'y') + "...");
}

TEST(ServerText, AnExceptionDocumentOfMegabytesIsRefusedWithTheCutText) {
    const QByteArray flood = "<ServiceExceptionReport><ServiceException>" +
                             support::StandInServer::FloodText() +
                             "</ServiceException></ServiceExceptionReport>";
    // The exception document is read as text and refused, not decoded as a picture, however large
    // it is.
    const remote::RemoteReply reply = remote::ReadRemoteReply(flood, true, false);
    EXPECT_TRUE(reply.refused);
    // Its first words only, on the one line that says what came instead of a picture.
    EXPECT_TRUE(reply.refusal.startsWith("a resposta não é uma figura ("))
        << reply.refusal.left(80).toStdString();
    // The 40 characters leave room for the fixed prefix and the closing "...)" around the cut
    // server words.
    EXPECT_LE(reply.refusal.size(), remote::kServerWordsShown + 40);
    EXPECT_TRUE(reply.refusal.endsWith("...)"));
    // No line break survives, so a multi-line server text cannot spread the refusal over several
    // lines.
    EXPECT_FALSE(reply.refusal.contains(u'\n'));
}

TEST(PictureSize, APictureFarLargerThanAskedIsRefusedBeforeDecoding) {
    // For 400 x 300 asked, 800 x 600 is the largest of these that passes and 801 x 600 is refused.
    // With no size asked, 8208 x 4096 stays within the pixel budget alone.
    const struct {
        QSize picture;
        QSize requested;
        bool refused;
    } cases[] = {
        {{400, 300}, {400, 300}, false},
        {{800, 600}, {400, 300}, false},  // four times the pixels: still taken
        {{801, 600}, {400, 300}, true},
        {{8208, 4096}, {600, 400}, true},
        {{8208, 4096}, {}, false},  // nothing asked: only the pixel budget applies
    };
    for (const auto& c : cases) {
        // An empty refusal string means the picture is accepted.
        EXPECT_EQ(!remote::OversizedPictureRefusal(c.picture, c.requested).isEmpty(), c.refused)
            << c.picture.width() << "x" << c.picture.height();
    }
    // Given the asked size, the reply refuses the giant JPEG from its header, so no picture is
    // ever decoded and the refusal names both sizes.
    const remote::RemoteReply reply = remote::ReadRemoteReply(
        support::StandInServer::GiantJpegBytes(), true, false, QSize(600, 400));
    EXPECT_TRUE(reply.refused);
    EXPECT_EQ(reply.refusal, "figura de 8208 x 4096 pixels recusada (pedida de 600 x 400)");
    EXPECT_TRUE(reply.picture.isNull());
}

TEST(RequestValues, NamesFromServersStayOneValueAndLiteralTextStaysAsBuilt) {
    mapcontrol::Rectangle extent;
    extent.left = -48.5;
    extent.right = -34.5;
    extent.bottom = -10;
    extent.top = 2;
    remote::WmsRequestSize size;
    size.width = 300;
    size.height = 200;
    // The layer list from the server has its &, = and # encoded, so it cannot add a parameter or a
    // fragment. The commas between layer names stay as separators, and the "&&" joins and
    // space-padded nine-decimal bbox stay exactly as built.
    EXPECT_EQ(remote::GetMapRequest("http://h/wms?", "paises,a&request=GetFeatureInfo#x,rios",
                                    extent, size),
              "http://h/wms?service=WMS&&version=1.1.1&&request=GetMap&&layers=paises,"
              "a%26request%3DGetFeatureInfo%23x,rios&&format=image/jpeg&&srs=EPSG:4326&&bbox="
              "-48.500000000,-10.000000000,-34.500000000, 2.000000000&&width=300&&height="
              "200&&styles=");

    remote::MapOptions options;
    options.researchActive = true;
    options.researchFileName = "res 1&tipo=x#";
    // "_lito" is added after the map name is encoded. The research file name's space, &, = and #
    // are all encoded.
    EXPECT_EQ(remote::WholeMapRequest("http://m", "SB22&x", QSize(10, 20), options),
              "http://m/cgi-bin/servkvd1.exe/acao2?mapa=SB22%26x_lito&&largura=10&&altura=20"
              "&&pesquisa=res%201%26tipo%3Dx%23");
}

TEST(RequestValues, ATypedServiceAddressKeepsItsValuesWhole) {
    const struct {
        const char* typed;
        const char* sent;
    } cases[] = {
        {"http://h/cgi-bin/mapserv?map=/dados/mapa.map&",
         "http://h/cgi-bin/mapserv?map=/dados/mapa.map&"},
        {"http://h/wms?", "http://h/wms?"},
        {"http://h/wms", "http://h/wms"},
        {"http://h/mapserv?map=/meus mapas/geologia#2.map&",
         "http://h/mapserv?map=/meus%20mapas/geologia%232.map&"},
        {"http://h/mapserv?map=/meus%20mapas/a.map&", "http://h/mapserv?map=/meus%20mapas/a.map&"},
        {"http://h/wms?mapa=São Paulo&&", "http://h/wms?mapa=S%C3%A3o%20Paulo&&"},
        {"http://h/wms?x=100%&", "http://h/wms?x=100%25&"},
    };
    for (const auto& c : cases) {
        // Only what is not already valid gets encoded: a space becomes %20, # becomes %23, ã
        // becomes its UTF-8 bytes %C3%A3 and a lone % becomes %25. An existing %20 and the ?, &
        // and = separators stay.
        EXPECT_EQ(remote::EncodedAddress(QString::fromUtf8(c.typed)), c.sent) << c.typed;
    }
    // The address as sent asks the same server the same path: only the values are encoded.
    const QUrl sent(remote::CapabilitiesRequest("http://h/mapserv?map=/meus mapas/a#b.map&"));
    EXPECT_EQ(sent.path(), "/mapserv");
    EXPECT_TRUE(sent.fragment().isEmpty());
    EXPECT_TRUE(sent.query().startsWith("map=/meus"));
}

TEST(WebView, OnlyHttpAndHttpsAddressesFromOutsideAreOpened) {
    const struct {
        const char* address;
        bool opened;
    } cases[] = {
        {"http://dados.example.org/ficha?id=1", true},
        {"https://dados.example.org/", true},
        {"HTTP://dados.example.org/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"data:text/html,<b>x</b>", false},
        {"ftp://dados.example.org/a", false},
        {"http:///sem-servidor", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(viewer::IsWebAddress(viewer::NavigableUrl(c.address)), c.opened) << c.address;
    }
    // The message quotes the refused address whole.
    EXPECT_EQ(viewer::RefusedAddressMessage(QUrl("file:///etc/passwd")),
              "Endereço não permitido (só http e https): file:///etc/passwd");
}

}  // namespace
