// The WMS window's texts and arithmetic without a window: layer entries, the catalogue, the
// capabilities scan, the box edits, request sizes, the GetMap address and the raster modes.

#include <gtest/gtest.h>

#include <QImage>

#include <algorithm>

#include "remote_pictures.h"
#include "viewer/remote/wms_capabilities.h"
#include "viewer/remote/wms_layers.h"
#include "viewer/remote/wms_picture.h"
#include "viewer/remote/wms_refresh.h"

namespace {

using namespace remote;

// Builds a reply by hand. Below, result 0 with a body counts as an answer, and 404 or 7 count as
// failures carrying their reason.
platform::DownloadReply Reply(int result, const QByteArray& body, const QString& reason = {}) {
    platform::DownloadReply reply;
    reply.result = result;
    reply.body = body;
    reply.reason = reason;
    return reply;
}

// The service is the number before "*", or -1 when there is no number or no star. The name follows
// the last comma, because titles may hold commas. With no comma the name is everything after the
// star, and with no star it is the whole text.
TEST(WmsEntries, ServiceNumberAndLayerName) {
    struct Case {
        const char* entry;
        int service;
        const char* name;
    } cases[] = {
        {"0*Países,paises", 0, "paises"},
        {"12*Relevo,relevo90", 12, "relevo90"},
        {"1*Cidades, capitais,cidades", 1, "cidades"},  // a comma in the title
        {"0*Setores, Olinda, PE,setores", 0, "setores"},
        {"2*sem virgula", 2, "sem virgula"},
        {"x*T,n", -1, "n"},
        {"sem estrela", -1, "sem estrela"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WmsEntryService(c.entry), c.service) << c.entry;
        EXPECT_EQ(WmsEntryLayerName(c.entry), QString(c.name)) << c.entry;
    }
    // WmsLayerEntry writes the same form the two readers above take apart.
    EXPECT_EQ(WmsLayerEntry(3, "Municípios", "nc"), QString("3*Municípios,nc"));
}

// Only checked entries of the asked service count, joined by commas in list order. A service with
// none gives an empty string.
TEST(WmsEntries, CheckedNamesOfOneServiceInListOrder) {
    const std::vector<CheckedEntry> entries = {
        {"0*A,a", true}, {"1*B,b", true}, {"0*C,c", false}, {"0*D,d", true}, {"7*E,e", true},
    };
    EXPECT_EQ(CheckedLayerNames(entries, 0), QString("a,d"));
    EXPECT_EQ(CheckedLayerNames(entries, 1), QString("b"));
    EXPECT_EQ(CheckedLayerNames(entries, 2), QString());
}

// A catalogue line's address follows its last comma; a line without one is all address.
// CatalogueItems puts an empty item first. ServiceItemBeforeComma keeps the text before the comma,
// or the whole text when there is none.
TEST(WmsCatalogue, AddressIsAfterTheLastComma) {
    EXPECT_EQ(CatalogueAddress("GEO1,Geologia do Brasil,http://x.org/wms?"),
              QString("http://x.org/wms?"));
    EXPECT_EQ(CatalogueAddress("http://x.org/wms?"), QString("http://x.org/wms?"));
    EXPECT_EQ(CatalogueItems({"a", "b"}), QStringList({"", "a", "b"}));
    EXPECT_EQ(ServiceItemBeforeComma("http://x.org/wms?,resto"), QString("http://x.org/wms?"));
    EXPECT_EQ(ServiceItemBeforeComma("http://x.org/wms?"), QString("http://x.org/wms?"));
}

// The parameters are appended straight after the "?" of the address, joined by "&&".
TEST(WmsCapabilities, RequestText) {
    EXPECT_EQ(CapabilitiesRequest("http://127.0.0.1:8080/wms?"),
              QString("http://127.0.0.1:8080/wms?service=wms&&version=1.1.1&&request="
                      "getcapabilities"));
}

// The layout of a WMS 1.1.1 reply: the service's own name first, style names "default".
const QStringList kReply = {
    "<WMT_MS_Capabilities version=\"1.1.1\">",
    "<Service>",
    "  <Name>OGC:WMS</Name>",
    "  <Title>Amostra</Title>",
    "</Service>",
    "<Capability>",
    "<Layer>",
    "  <Name>amostra</Name>",
    "  <Title>Amostra</Title>",
    "  <LatLonBoundingBox minx=\"-50\" miny=\"-30\" maxx=\"-40\" maxy=\"-20\" />",
    "    <Layer queryable=\"1\" opaque=\"0\" cascaded=\"0\">",
    "        <Name>paises</Name>",
    "        <Title>Países</Title>",
    "        <LatLonBoundingBox minx=\"-180\" miny=\"-90\" maxx=\"180\" maxy=\"90\" />",
    "        <Style>",
    "          <Name>default</Name>",
    "          <Title>default</Title>",
    "        </Style>",
    "    </Layer>",
    "    <Layer queryable=\"0\" opaque=\"0\" cascaded=\"0\">",
    "        <Name>cidades</Name>",
    "        <Title>Cidades, capitais</Title>",
    "    </Layer>",
    "</Layer>",
    "</Capability>",
};

// The outer group is listed too, since it has a Name. The service's own Name comes before any
// Layer and is not listed, and neither is the style name "default". Only the first whole box is
// taken, so the second layer's world box is ignored. Top is maxy, bottom miny, right maxx and left
// minx.
TEST(WmsCapabilities, ScanListsEveryLayerOnceAndTakesTheFirstBox) {
    WmsBox box;
    const CapabilitiesScan scan = ScanCapabilities(kReply, 2, box);
    EXPECT_EQ(scan.entries,
              QStringList({"2*Amostra,amostra", "2*Países,paises", "2*Cidades, capitais,cidades"}));
    EXPECT_TRUE(box.widened);
    EXPECT_EQ(box.top, -20);
    EXPECT_EQ(box.bottom, -30);
    EXPECT_EQ(box.right, -40);
    EXPECT_EQ(box.left, -50);
}

// Two scans into one box unite it: top is max(-20, -10) = -10, bottom is min(-30, -25) = -30,
// right is max(-40, -35) = -35 and left is min(-50, -45) = -50. BoxFromTexts reads the
// eight-decimal texts back to the same numbers.
TEST(WmsCapabilities, BoxesOfTwoServicesAreUnitedAndWrittenWithEightDecimals) {
    WmsBox box;
    ScanCapabilities({"<LatLonBoundingBox minx=\"-50\" miny=\"-30\" maxx=\"-40\" maxy=\"-20\"/>"},
                     0, box);
    ScanCapabilities({"<LatLonBoundingBox minx=\"-45\" miny=\"-25\" maxx=\"-35\" maxy=\"-10\"/>"},
                     1, box);
    const WmsBoxEdits edits = DefaultBoxTexts(box);
    EXPECT_EQ(edits.top, QString("-10.00000000"));
    EXPECT_EQ(edits.bottom, QString("-30.00000000"));
    EXPECT_EQ(edits.right, QString("-35.00000000"));
    EXPECT_EQ(edits.left, QString("-50.00000000"));
    const mapcontrol::Rectangle back = BoxFromTexts(edits);
    EXPECT_EQ(back.top, -10);
    EXPECT_EQ(back.left, -50);
}

// A name on the last line with no title gives an empty title. A box missing attributes is passed
// over without widening, but a later whole box still counts. Exception reports, empty replies and
// names before any Layer list nothing.
TEST(WmsCapabilities, OddRepliesNeverFail) {
    struct Case {
        const char* name;
        QStringList lines;
        QStringList entries;
        bool widened;
    } cases[] = {
        {"name on the last line", {"<Layer>", "<Name>ultima</Name>"}, {"0*,ultima"}, false},
        {"short bounding box", {"<LatLonBoundingBox minx=\"-50\" miny=\"-30\""}, {}, false},
        {"short, then a whole one",
         {"<LatLonBoundingBox minx=\"1\"",
          "<LatLonBoundingBox minx=\"1\" miny=\"2\" maxx=\"3\" maxy=\"4\"/>"},
         {},
         true},
        {"exception report",
         {"<ServiceExceptionReport>", "<ServiceException>erro</ServiceException>",
          "</ServiceExceptionReport>"},
         {},
         false},
        {"empty reply", {}, {}, false},
        {"name before any layer", {"<Name>servico</Name>", "<Title>S</Title>"}, {}, false},
    };
    for (const Case& c : cases) {
        WmsBox box;
        const CapabilitiesScan scan = ScanCapabilities(c.lines, 0, box);
        EXPECT_EQ(scan.entries, c.entries) << c.name;
        EXPECT_EQ(box.widened, c.widened) << c.name;
    }
}

// Each side is written as a sign, or a space for positive values, then a mantissa with 14 decimals
// and a signed four-digit exponent: -48.5 becomes "-4.85000000000000E+0001" and 2.5 becomes "
// 2.50000000000000E+0000".
TEST(WmsCapabilities, CurrentBoxInTheScientificForm) {
    mapcontrol::Rectangle extent;
    extent.left = -48.5;
    extent.right = -39.75;
    extent.top = 2.5;
    extent.bottom = -16.25;
    const WmsBoxEdits edits = CurrentBoxTexts(extent);
    EXPECT_EQ(edits.left, QString("-4.85000000000000E+0001"));
    EXPECT_EQ(edits.top, QString(" 2.50000000000000E+0000"));
    EXPECT_EQ(edits.bottom, QString("-1.62500000000000E+0001"));
    EXPECT_EQ(edits.right, QString("-3.97500000000000E+0001"));
}

// Lines split on CRLF, LF or CR alike, and a final terminator adds no empty line. Both byte forms
// of the title read as the same text. WithCrLfLineEnds turns every ending into CRLF and ends the
// text with one.
TEST(WmsCapabilities, LinesOfAReply) {
    EXPECT_EQ(CapabilitiesLines("a\r\nb\nc\rd\n"), QStringList({"a", "b", "c", "d"}));
    EXPECT_EQ(CapabilitiesLines("<Title>Pa\xC3\xADses</Title>"),
              QStringList({"<Title>Países</Title>"}));
    EXPECT_EQ(CapabilitiesLines("<Title>Pa\xEDses</Title>"),
              QStringList({"<Title>Países</Title>"}));
    EXPECT_EQ(WithCrLfLineEnds("a\nb\r\nc\rd"), QByteArray("a\r\nb\r\nc\r\nd\r\n"));
}

// ---- Capabilities read as XML -------------------------------------------------------------

QByteArray Document(const QStringList& lines) {
    // Joins the lines with LF and closes with one more, as a service would write the file.
    return lines.join('\n').toUtf8() + '\n';
}

const QByteArray kXmlHead = "<?xml version='1.0' encoding=\"UTF-8\" standalone=\"no\" ?>\n";

// Documents laid out as the services write them, one element per line: read as XML they give
// what the line scan gives.
TEST(WmsCapabilitiesXml, WellFormedRepliesListWhatTheLineScanLists) {
    // kReply closed with its root end tag, to make it well-formed. nested is a 1.3.0 document with
    // a namespace, a nameless top group and a layer inside a layer, and its only box sits in the
    // innermost layer.
    const QStringList whole = QStringList(kReply) << "</WMT_MS_Capabilities>";
    const QStringList nested = {
        "<WMS_Capabilities version=\"1.3.0\" xmlns=\"http://www.opengis.net/wms\">",
        "<Capability>",
        "  <Layer>",
        "    <Title>Sem nome</Title>",
        "    <Layer queryable=\"1\">",
        "      <Name>geologia</Name>",
        "      <Title>Geologia do Brasil</Title>",
        "      <Style>",
        "        <Name>default</Name>",
        "        <Title>default</Title>",
        "      </Style>",
        "      <Layer queryable=\"0\">",
        "        <Name>falhas</Name>",
        "        <Title>Falhas, fraturas</Title>",
        "        <LatLonBoundingBox minx=\"-74\" miny=\"-34\" maxx=\"-34\" maxy=\"5.3\" />",
        "      </Layer>",
        "    </Layer>",
        "  </Layer>",
        "</Capability>",
        "</WMS_Capabilities>",
    };
    for (const QStringList& lines : {whole, nested}) {
        WmsBox scanned;
        WmsBox read;
        const CapabilitiesScan byLines = ScanCapabilities(lines, 3, scanned);
        // Both readers get service 3 and their own box, so entries, anyLine and every side are
        // compared one to one.
        const CapabilitiesScan byXml = ReadCapabilities(kXmlHead + Document(lines), 3, read);
        EXPECT_EQ(byXml.entries, byLines.entries) << lines[0].toStdString();
        EXPECT_EQ(byXml.anyLine, byLines.anyLine);
        EXPECT_EQ(read.widened, scanned.widened);
        EXPECT_EQ(read.top, scanned.top);
        EXPECT_EQ(read.bottom, scanned.bottom);
        EXPECT_EQ(read.right, scanned.right);
        EXPECT_EQ(read.left, scanned.left);
    }
}

// What the server meant, where the line scan read the text as it stands.
TEST(WmsCapabilitiesXml, NamesAndTitlesComeOutAsTheServerMeantThem) {
    // Entity and character references are decoded, comments are skipped and CDATA is kept as
    // written. A title may come before the name or span lines, with its whitespace folded to
    // single spaces. A missing title gives an empty one. A nameless group's style name is no
    // layer. A name containing "default" is dropped by both readers.
    struct Case {
        const char* name;
        QByteArray layers;  // inside <Capability>
        QStringList entries;
    } cases[] = {
        {"entities",
         "<Layer queryable=\"0\">\n<Name>paises &amp; mares</Name>\n"
         "<Title>Pa&#237;ses &amp; &lt;mares&gt; &#x2013; 2024</Title>\n</Layer>",
         {"0*Países & <mares> \u2013 2024,paises & mares"}},
        {"comment between a group's name and title",
         "<Layer>\n<Name>recife</Name>\n<!-- grupo -->\n<Title>Região de Recife</Title>\n"
         "<Layer queryable=\"0\">\n<Name>setores</Name>\n<Title>Setores</Title>\n</Layer>\n"
         "</Layer>",
         {"0*Região de Recife,recife", "0*Setores,setores"}},
        {"CDATA title",
         "<Layer>\n<Name>rios</Name>\n<Title><![CDATA[Rios <principais>]]></Title>\n</Layer>",
         {"0*Rios <principais>,rios"}},
        {"one layer on one line", "<Layer><Name>a</Name><Title>A</Title></Layer>", {"0*A,a"}},
        {"title before the name",
         "<Layer opaque=\"0\">\n<Title>Bacias</Title>\n<Name>bacias</Name>\n</Layer>",
         {"0*Bacias,bacias"}},
        {"title over several lines",
         "<Layer>\n<Name>solos</Name>\n<Title>\n  Solos do\n  Nordeste\n</Title>\n</Layer>",
         {"0*Solos do Nordeste,solos"}},
        {"no title",
         "<Layer>\n<Name>sem</Name>\n<Abstract>resumo</Abstract>\n</Layer>",
         {"0*,sem"}},
        {"a style of a nameless group is no layer",
         "<Layer>\n<Title>Grupo</Title>\n<Style>\n<Name>estilo</Name>\n<Title>E</Title>\n"
         "</Style>\n<Layer>\n<Name>b</Name>\n<Title>B</Title>\n</Layer>\n</Layer>",
         {"0*B,b"}},
        {"a layer name holding default is skipped, as the line scan does",
         "<Layer>\n<Name>default_base</Name>\n<Title>Base</Title>\n</Layer>",
         {}},
    };
    for (const Case& c : cases) {
        WmsBox box;
        const QByteArray document = kXmlHead +
                                    "<WMT_MS_Capabilities version=\"1.1.1\">\n"
                                    "<Capability>\n" +
                                    c.layers + "\n</Capability>\n</WMT_MS_Capabilities>\n";
        // Each case is wrapped in a 1.1.1 root and a Capability element, with service 0.
        EXPECT_EQ(ReadCapabilities(document, 0, box).entries, c.entries) << c.name;
    }
}

TEST(WmsCapabilitiesXml, EncodingAndEntitiesOfAnExternalDtd) {
    // Declared Latin-1: the bytes are read in it.
    WmsBox box;
    // Under the declared ISO-8859-1 encoding, the single accented byte reads as "í". The box is
    // reused; only the entries are checked.
    EXPECT_EQ(ReadCapabilities("<?xml version='1.0' encoding='ISO-8859-1'?>\n"
                               "<WMT_MS_Capabilities><Capability><Layer>\n"
                               "<Name>p</Name>\n<Title>Pa\xEDses</Title>\n"
                               "</Layer></Capability></WMT_MS_Capabilities>",
                               0, box)
                  .entries,
              QStringList({"0*Países,p"}));
    // An entity that only the external DTD (never fetched) declares stays as written.
    EXPECT_EQ(ReadCapabilities("<?xml version='1.0'?>\n<!DOCTYPE WMT_MS_Capabilities SYSTEM "
                               "\"http://schemas.opengis.net/wms/1.1.1/WMS_MS_Capabilities.dtd\">\n"
                               "<WMT_MS_Capabilities><Capability><Layer>\n"
                               "<Name>p</Name>\n<Title>Pa&iacute;s</Title>\n"
                               "</Layer></Capability></WMT_MS_Capabilities>",
                               0, box)
                  .entries,
              QStringList({"0*Pa&iacute;s,p"}));
}

// Attributes are matched by name, so the reversed order still gives top -20 and left -50. The
// second, world-sized box is ignored because only the first whole one is taken.
TEST(WmsCapabilitiesXml, TheBoxIsReadByItsAttributeNames) {
    WmsBox box;
    ReadCapabilities(
        "<WMT_MS_Capabilities><Capability><Layer>\n"
        "<LatLonBoundingBox maxy=\"-20\" maxx=\"-40\" miny=\"-30\" minx=\"-50\"/>\n"
        "<LatLonBoundingBox minx=\"-180\" miny=\"-90\" maxx=\"180\" maxy=\"90\"/>\n"
        "</Layer></Capability></WMT_MS_Capabilities>",
        0, box);
    EXPECT_TRUE(box.widened);
    EXPECT_EQ(box.top, -20);
    EXPECT_EQ(box.bottom, -30);
    EXPECT_EQ(box.right, -40);
    EXPECT_EQ(box.left, -50);
    // A box short of a side is no box; the next whole one is taken, and widens what is there.
    ReadCapabilities(
        "<WMT_MS_Capabilities><Layer>\n<LatLonBoundingBox minx=\"-60\"/>\n"
        "<LatLonBoundingBox minx=\"-45\" miny=\"-25\" maxx=\"-35\" maxy=\"-10\"/>\n"
        "</Layer></WMT_MS_Capabilities>",
        1, box);
    EXPECT_EQ(box.top, -10);
    EXPECT_EQ(box.left, -50);
    EXPECT_EQ(box.right, -35);
}

// A reply that is not well-formed XML lists what the line scan lists, as before.
TEST(WmsCapabilitiesXml, RepliesThatAreNotWellFormedAreScannedByLines) {
    // Each of these fails as XML, so ReadCapabilities falls back to the line scan; the scan must
    // still list something.
    const QByteArray cases[] = {
        // A bare "&" in a name.
        "<WMT_MS_Capabilities>\n<Layer queryable=\"1\">\n<Name>a&b</Name>\n<Title>AB</Title>\n"
        "</Layer>\n</WMT_MS_Capabilities>\n",
        // Windows-1252 bytes without a declaration (XML would be UTF-8).
        "<WMT_MS_Capabilities>\n<Layer>\n<Name>p</Name>\n<Title>Pa\xEDses</Title>\n</Layer>\n"
        "</WMT_MS_Capabilities>\n",
        // Cut short, after a box.
        "<WMT_MS_Capabilities>\n<Layer>\n<Name>a</Name>\n<Title>A &amp; B</Title>\n"
        "<LatLonBoundingBox minx=\"1\" miny=\"2\" maxx=\"3\" maxy=\"4\" />\n<Layer>\n"
        "<Name>b</Name>\n",
    };
    for (const QByteArray& reply : cases) {
        WmsBox read;
        WmsBox scanned;
        const CapabilitiesScan byLines = ScanCapabilities(CapabilitiesLines(reply), 0, scanned);
        EXPECT_FALSE(byLines.entries.isEmpty());
        EXPECT_EQ(ReadCapabilities(reply, 0, read).entries, byLines.entries) << reply.data();
        EXPECT_EQ(read.widened, scanned.widened);
        EXPECT_EQ(read.top, scanned.top);
    }
}

// The progress callback gets the bytes read so far and the total size. It is called more than
// twice, with values that never decrease and never pass the size. Returning false stops the read,
// here before 2000 of the 20000 layers.
TEST(WmsCapabilitiesXml, ReadingStopsWhenItsProgressSaysSo) {
    QByteArray reply = "<WMT_MS_Capabilities><Capability>\n";
    for (int i = 0; i < 20000; ++i) {
        reply +=
            QStringLiteral("<Layer><Name>c%1</Name><Title>C %1</Title></Layer>\n").arg(i).toUtf8();
    }
    reply += "</Capability></WMT_MS_Capabilities>\n";
    std::vector<qint64> calls;
    WmsBox box;
    const CapabilitiesScan whole = ReadCapabilities(reply, 0, box, [&](qint64 done, qint64 total) {
        EXPECT_EQ(total, reply.size());
        calls.push_back(done);
        return true;
    });
    EXPECT_EQ(whole.entries.size(), 20000);
    ASSERT_GT(calls.size(), 2u);
    EXPECT_TRUE(std::is_sorted(calls.begin(), calls.end()));
    EXPECT_LE(calls.back(), reply.size());

    const CapabilitiesScan stopped =
        ReadCapabilities(reply, 0, box, [](qint64, qint64) { return false; });
    EXPECT_LT(stopped.entries.size(), 2000);
}

// A box of the given width and height in degrees, with its lower-left corner at (-50, -20).
mapcontrol::Rectangle Extent(double width, double height) {
    mapcontrol::Rectangle r;
    r.left = -50;
    r.right = -50 + width;
    r.bottom = -20;
    r.top = -20 + height;
    return r;
}

// The request keeps the box's proportions inside 800 x 600. A 2 x 1 box gives 800 x 400, shifted
// down by (600 - 400) / 2 = 100. When not down, the offset runs across instead: the square gives
// (800 - 600) / 2 = 100.
TEST(WmsPicture, RequestSizesForAnEightHundredBySixHundredBox) {
    struct Case {
        const char* name;
        double width, height;
        int w, h;
        bool down;
        int offset;
    } cases[] = {
        {"wide 2 x 1", 2, 1, 800, 400, true, 100},
        {"tall 1 x 2", 1, 2, 400, 800, false, 200},
        {"square", 1, 1, 600, 600, false, 100},
        {"wide 3 x 1", 3, 1, 800, 267, true, 166},  // 266.67 rounds up, (600 - 267) / 2 = 166.5
    };
    for (const Case& c : cases) {
        const WmsRequestSize size = RequestSizeFor(Extent(c.width, c.height), QSize(800, 600));
        EXPECT_EQ(size.width, c.w) << c.name;
        EXPECT_EQ(size.height, c.h) << c.name;
        EXPECT_EQ(size.down, c.down) << c.name;
        EXPECT_EQ(size.offset, c.offset) << c.name;
    }
    // For a shift down, the origin is (0, offset).
    const WmsRequestSize wide = RequestSizeFor(Extent(2, 1), QSize(800, 600));
    EXPECT_EQ(wide.Origin(), QPoint(0, 100));
}

// bbox is left, bottom, right, top with nine decimals, and a positive value is led by a space:
// 5.38289 becomes " 5.382890000". The format is jpeg, the SRS EPSG:4326, and the styles are empty.
TEST(WmsPicture, GetMapAddressByteForByte) {
    mapcontrol::Rectangle extent;
    extent.left = -73.839432;
    extent.bottom = -33.75;
    extent.right = -34.79;
    extent.top = 5.38289;
    WmsRequestSize size;
    size.width = 800;
    size.height = 400;
    EXPECT_EQ(GetMapRequest("http://127.0.0.1:8080/wms?", "paises,cidades", extent, size),
              QString("http://127.0.0.1:8080/wms?service=WMS&&version=1.1.1&&request=GetMap&&"
                      "layers=paises,cidades&&format=image/jpeg&&srs=EPSG:4326&&bbox="
                      "-73.839432000,-33.750000000,-34.790000000, 5.382890000&&width=800&&"
                      "height=400&&styles="));
}

// Two services stacked: the first picture copied, the second combined by the chosen mode.
TEST(WmsPicture, RasterModesOnTwoStackedServices) {
    // Items 0 to 3 combine the second picture with the first by AND, XOR, OR and NOT OR; item 4
    // gives the first picture inverted. The 3 x 2 second picture is placed at (0, 1), so it covers
    // columns 0 to 2 of rows 1 and 2.
    const QRgb first = qRgb(0xC0, 0x30, 0x0F);
    const QRgb second = qRgb(0x0F, 0x50, 0xF0);
    struct Case {
        int item;
        QRgb expected;
    } cases[] = {
        {0, qRgb(0xC0 & 0x0F, 0x30 & 0x50, 0x0F & 0xF0)},
        {1, qRgb(0xC0 ^ 0x0F, 0x30 ^ 0x50, 0x0F ^ 0xF0)},
        {2, qRgb(0xC0 | 0x0F, 0x30 | 0x50, 0x0F | 0xF0)},
        {3, qRgb(~(0xC0 | 0x0F) & 0xFF, ~(0x30 | 0x50) & 0xFF, ~(0x0F | 0xF0) & 0xFF)},
        {4, qRgb(0xFF - 0xC0, 0xFF - 0x30, 0xFF - 0x0F)},
    };
    for (const Case& c : cases) {
        QImage composite(6, 4, QImage::Format_ARGB32);
        composite.fill(Qt::white);
        // A fourth byte of its own, which no mode may change.
        reinterpret_cast<quint32*>(composite.scanLine(1))[1] = 0x5AFFFFFFu;
        QImage one(6, 4, QImage::Format_RGB32);
        one.fill(first);
        QImage two(3, 2, QImage::Format_RGB32);
        two.fill(second);
        StackPicture(composite, one, {0, 0}, RasterMode::Copy);
        StackPicture(composite, two, {0, 1}, RasterModeOfItem(c.item));
        EXPECT_EQ(composite.pixel(1, 1) & 0xFFFFFFu, c.expected & 0xFFFFFFu) << "item " << c.item;
        EXPECT_EQ(reinterpret_cast<const quint32*>(composite.constScanLine(1))[1] >> 24, 0x5Au)
            << "item " << c.item;
        EXPECT_EQ(composite.pixel(4, 1) & 0xFFFFFFu, first & 0xFFFFFFu) << "outside the second";
        EXPECT_EQ(composite.pixel(1, 0) & 0xFFFFFFu, first & 0xFFFFFFu) << "above the second";
    }
}

// The 2 x 10 picture placed at (-1, -3) lands only in column 0, over rows 0 to 3. So (0, 3) turns
// black while (1, 0) stays white.
TEST(WmsPicture, PicturesAreCutAtTheCompositesEdges) {
    QImage composite(4, 4, QImage::Format_RGB32);
    composite.fill(Qt::white);
    QImage tall(2, 10, QImage::Format_RGB32);
    tall.fill(Qt::black);
    StackPicture(composite, tall, {-1, -3}, RasterMode::Copy);
    EXPECT_EQ(composite.pixel(0, 3) & 0xFFFFFFu, 0u);
    EXPECT_EQ(composite.pixel(1, 0) & 0xFFFFFFu, 0xFFFFFFu);
}

}  // namespace

namespace {

using namespace remote;

// One request per service that has a checked entry, in service order. Service 1 has none checked,
// and service 0 sends a1 and a2 together. The 10 x 5 degree extent in 800 x 600 gives 800 x 400.
TEST(WmsRefresh, OneRequestPerServiceWithCheckedLayers) {
    const QStringList services = {"http://a/wms?", "http://b/wms?", "http://c/wms?"};
    const std::vector<CheckedEntry> entries = {
        {"0*A,a1", true},
        {"1*B,b1", false},
        {"2*C,c1", true},
        {"0*A2,a2", true},
    };
    mapcontrol::Rectangle extent;
    extent.left = -50;
    extent.right = -40;
    extent.bottom = -20;
    extent.top = -15;
    const WmsRefreshPlan plan = PlanWmsRefresh(services, entries, extent, QSize(800, 600));
    ASSERT_EQ(plan.requests.size(), 2u);
    EXPECT_EQ(plan.requests[0].service, 0);
    EXPECT_TRUE(plan.requests[0].url.startsWith(
        "http://a/wms?service=WMS&&version=1.1.1&&request=GetMap&&layers=a1,a2&&"));
    EXPECT_TRUE(plan.requests[0].url.endsWith("&&width=800&&height=400&&styles="));
    EXPECT_EQ(plan.requests[1].service, 2);
    EXPECT_EQ(plan.requests[1].address, QString("http://c/wms?"));
}

// A view zoomed out past the poles asks only for latitudes -90..90, with the same pixels per
// degree, drawn below the rows of the view that lie past the pole.
TEST(WmsRefresh, LatitudesPastThePolesAreLeftOutOfTheRequest) {
    // 720 x 360 degrees in 800 x 600 gives 800 x 400 pixels, 100 down, or 400/360 rows per degree.
    // The 90 degrees past each pole take 100 rows, so 180 degrees of latitude need 200 rows,
    // starting at 100 + 100. Longitude is not cut; left stays at -360.
    mapcontrol::Rectangle extent;
    extent.left = -360;
    extent.right = 360;
    extent.bottom = -180;
    extent.top = 180;  // 720 x 360 degrees in an 800 x 600 box: 800 x 400 pixels, 100 down
    const WmsRefreshPlan plan =
        PlanWmsRefresh({"http://a/wms?"}, {{"0*A,a", true}}, extent, QSize(800, 600));
    EXPECT_EQ(plan.box.top, 90.0);
    EXPECT_EQ(plan.box.bottom, -90.0);
    EXPECT_EQ(plan.box.left, -360.0);
    EXPECT_EQ(plan.size.width, 800);
    EXPECT_EQ(plan.size.height, 200);
    EXPECT_EQ(plan.size.Origin(), QPoint(0, 100 + 100));
    ASSERT_EQ(plan.requests.size(), 1u);
    EXPECT_TRUE(plan.requests[0].url.contains(
        "&&bbox=-360.000000000,-90.000000000,360.000000000,90.000000000&&width=800&&height=200"))
        << plan.requests[0].url.toStdString();

    // A view inside the poles is not cut at the top, and its box keeps its own top.
    extent.top = 10;
    extent.bottom = -10;
    const WmsRefreshPlan inside =
        PlanWmsRefresh({"http://a/wms?"}, {{"0*A,a", true}}, extent, QSize(800, 600));
    EXPECT_EQ(inside.size.cutTop, 0);
    EXPECT_EQ(inside.box.top, 10.0);
}

// Only a root of WMT_MS_Capabilities or WMS_Capabilities is accepted, with or without an XML head.
// HTML, exception reports and empty text are not.
TEST(WmsCapabilities, OnlyCapabilitiesDocumentsAreScanned) {
    EXPECT_TRUE(IsCapabilitiesDocument("<?xml version='1.0'?>\n<WMT_MS_Capabilities version="));
    EXPECT_TRUE(IsCapabilitiesDocument("<WMS_Capabilities version=\"1.3.0\">"));
    EXPECT_FALSE(IsCapabilitiesDocument("<html><body>Traditional BROWSE mode</body></html>"));
    EXPECT_FALSE(IsCapabilitiesDocument(
        "<ServiceExceptionReport><ServiceException>x</ServiceException></ServiceExceptionReport>"));
    EXPECT_FALSE(IsCapabilitiesDocument(""));
}

// Replies pair with requests by position. A picture with result 0 is stacked. Result 0 with an
// exception report is a failure quoting the exception text, and 404 is a failure with its reason.
// The 40 x 20 pictures sit 10 rows down in the 40 x 40 composite, so red OR blue gives magenta at
// (20, 20) and row 5 stays white. lastReply is the body of the last reply that was stacked.
TEST(WmsRefresh, AnsweringServicesAreStackedAndTheOthersNamed) {
    WmsRefreshPlan plan;
    plan.size.width = 40;
    plan.size.height = 20;
    plan.size.down = true;
    plan.size.offset = 10;
    plan.requests = {{0, "http://a/wms?", "u0"},
                     {1, "http://b/wms?", "u1"},
                     {2, "http://c/wms?", "u2"},
                     {3, "http://d/wms?", "u3"}};
    const QByteArray exception =
        "<?xml version='1.0'?><ServiceExceptionReport><ServiceException code=\"LayerNotDefined\">"
        "Invalid layer(s) given in the LAYERS parameter.</ServiceException>"
        "</ServiceExceptionReport>";
    const std::vector<platform::DownloadReply> replies = {
        Reply(0, viewer_tests::JpegBytes(viewer_tests::SolidPicture({40, 20}, QColor(255, 0, 0)))),
        Reply(0, exception),
        Reply(404, {}, "erro HTTP 404"),
        Reply(0, viewer_tests::JpegBytes(viewer_tests::SolidPicture({40, 20}, QColor(0, 0, 255)))),
    };
    const WmsStack stack = StackWmsReplies(plan, replies, QSize(40, 40), RasterMode::Or);
    EXPECT_EQ(stack.answered, 2);
    EXPECT_EQ(stack.failures,
              QStringList({"http://b/wms? - a resposta não é uma figura (Invalid layer(s) given in "
                           "the LAYERS parameter.)",
                           "http://c/wms? - erro HTTP 404"}));
    ASSERT_EQ(stack.composite.size(), QSize(40, 40));
    const QRgb stacked = stack.composite.pixel(20, 20);
    EXPECT_GT(qRed(stacked), 240);
    EXPECT_GT(qBlue(stacked), 240);
    EXPECT_LT(qGreen(stacked), 16);
    EXPECT_EQ(stack.composite.pixel(20, 5) & 0xFFFFFFu, 0xFFFFFFu) << "white above the pictures";
    EXPECT_EQ(stack.lastReply, replies[3].body);
    // The message built from two failures holds two line breaks.
    EXPECT_EQ(WmsFailureMessage(stack.failures).count(u'\n'), 2);
}

TEST(WmsRefresh, NoAnswerLeavesNoComposite) {
    WmsRefreshPlan plan;
    plan.requests = {{0, "http://a/wms?", "u0"}};
    // A single failed reply stacks nothing, so no composite image is made.
    const WmsStack stack = StackWmsReplies(plan, {Reply(7, {})}, QSize(10, 10), RasterMode::And);
    EXPECT_TRUE(stack.composite.isNull());
    EXPECT_EQ(stack.answered, 0);
    // An empty failure list gives an empty message.
    EXPECT_TRUE(WmsFailureMessage({}).isEmpty());
}

}  // namespace
