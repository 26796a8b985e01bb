/*
 * Checks the functions that build remote identify addresses and choose services, on fixed inputs,
 * with no window or server. Covered: the WMS and bedrock GetFeatureInfo queries, the index lookup
 * and map generator forms, where a press falls in the last GetMap picture, matching catalogue
 * lines to a sheet key, the index extent and legend addresses. Whole strings or single fields are
 * compared. Bbox takes left, bottom, right and top, in the order they appear in the printed BBOX.
 */
#include <gtest/gtest.h>

#include "extent_box.h"
#include "viewer/remote/remote_identify_requests.h"

namespace {

using viewer_tests::Bbox;

// Only the part of the layer entry after the comma reaches LAYERS and QUERY_LAYERS. BBOX values
// get nine decimals, and the zero top is printed as " 0.000000000" with a blank. The press pixel
// goes out unchanged as X and Y.
TEST(RemoteIdentifyRequests, WmsFeatureInfoNamesTheLayerTwiceAndThePixelOfThePicture) {
    const QString request =
        remote::WmsFeatureInfoRequest("http://w.test/wms?", "3*Geologia,lito_100k",
                                      Bbox(-50, -20, -40, 0), QSize(400, 800), QPoint(120, 340));
    EXPECT_EQ(request,
              "http://w.test/wms?&&VERSION=1.1.1&&REQUEST=GetFeatureInfo&&SERVICE=WMS"
              "&&LAYERS=lito_100k&&SRS=EPSG:4326&&BBOX=-50.000000000,-20.000000000,"
              "-40.000000000, 0.000000000&&WIDTH=400&&HEIGHT=800&&INFO_FORMAT=text/html"
              "&&FORMAT=image/png&FEATURE_COUNT=100&&QUERY_LAYERS=lito_100k&&STYLES=default"
              "&X=120&Y=340");
    // A layer name with characters of its own cannot add parameters.
    EXPECT_TRUE(
        remote::WmsFeatureInfoRequest("a?", "0*T,x&y", Bbox(0, 0, 1, 1), QSize(1, 1), QPoint())
            .contains("LAYERS=x%26y&&"));
}

// Coordinates get four decimals and are padded to eight characters. "-45.5000" already has eight,
// while "-5.5000" has seven, so it gets one leading blank. That blank stays raw in the built
// request.
TEST(RemoteIdentifyRequests, PressCoordinatesKeepTheirLeadingBlank) {
    EXPECT_EQ(remote::PressCoordinate(-45.5), "-45.5000");
    EXPECT_EQ(remote::PressCoordinate(-5.5), " -5.5000");
    EXPECT_EQ(remote::IndexLookupRequest("http://m", -45.5, -5.5),
              "http://m/cgi-bin/servkvd1.exe/obtem?&&indice=S&&&mapa=INDICE_QUINTARA"
              "&&x=-45.5000&&y= -5.5000");
}

// This form uses single & separators and a fixed layer, unlike the && of the WMS form. The top
// 5.38289 is printed as " 5.382890000".
TEST(RemoteIdentifyRequests, BedrockAsksAboutThePictureOnScreen) {
    EXPECT_EQ(remote::BedrockFeatureInfoRequest("http://b", Bbox(-50, -20, -40, 5.38289),
                                                QSize(614, 529), QPoint(3, 4)),
              "http://b/cgi-bin/ZAV_VKT_Bedrock_Geology/wms?&VERSION=1.1.1"
              "&REQUEST=GetFeatureInfo&SERVICE=WMS&LAYERS=ZAV_VKT_1M_BLS&SRS=EPSG:4326"
              "&BBOX=-50.000000000,-20.000000000,-40.000000000, 5.382890000&WIDTH=614"
              "&HEIGHT=529&INFO_FORMAT=text/html&FORMAT=image/png&FEATURE_COUNT=100"
              "&QUERY_LAYERS=ZAV_VKT_1M_BLS&STYLES=default&X=3&Y=4");
}

// Before any GetMap is sent, the whole 600 x 600 box, the map extent and the press itself are
// used. After one, the 300 x 600 picture at OriginX 150 is used: press x 200 gives 50, and press x
// 10 gives -140, which is not clamped.
TEST(RemoteIdentifyRequests, FeatureInfoAsksAboutTheLastGetMapsPicture) {
    const mapcontrol::Rectangle extent = Bbox(-60, -30, -30, 0);
    WmsGetMapRecord last;
    last.Left = -50;
    last.Bottom = -20;
    last.Right = -40;
    last.Top = 0;
    last.Width = 300;
    last.Height = 600;
    last.OriginX = 150;  // a tall picture centred across a 600 x 600 box
    const struct {
        const char* name;
        bool sent;
        QPoint press;
        QSize size;
        QPoint pixel;
        double left;
    } rows[] = {
        {"beforeAnyGetMapTheWholeBox", false, {200, 100}, {600, 600}, {200, 100}, -60},
        {"centredPictureMovesThePress", true, {200, 100}, {300, 600}, {50, 100}, -50},
        {"pressInTheMarginFallsOutside", true, {10, 100}, {300, 600}, {-140, 100}, -50},
    };
    for (const auto& row : rows) {
        last.Sent = row.sent;
        const remote::FeatureInfoPicture picture =
            remote::WmsFeatureInfoPicture(last, extent, QSize(600, 600), row.press);
        EXPECT_EQ(picture.size, row.size) << row.name;
        EXPECT_EQ(picture.pixel, row.pixel) << row.name;
        EXPECT_DOUBLE_EQ(picture.box.left, row.left) << row.name;
    }
    // A picture cut at the top (negative origin) moves the press down.
    last.Sent = true;
    // OriginY -40 means 40 rows of the picture lie above the box, so press y 5 becomes 5 - (-40) =
    // 45.
    last.OriginX = 0;
    last.OriginY = -40;
    EXPECT_EQ(remote::WmsFeatureInfoPicture(last, extent, QSize(600, 520), {5, 5}).pixel,
              QPoint(5, 45));
}

// The key must equal the whole first field, with case counted, so "sb22" and "SB22X" are skipped.
// The address is the last field, whether the line has two or three.
TEST(RemoteIdentifyRequests, CatalogueMatchesTheKeyExactly) {
    const QStringList catalogue = {"SB22,Folha Araguaia,http://a.test/wms?",
                                   "sb22,minusculas,http://b.test/wms?", "SB22X,http://c?",
                                   "SB22,http://d.test/wms?"};
    EXPECT_EQ(remote::CatalogueAddressesForKey(catalogue, "SB22"),
              QStringList({"http://a.test/wms?", "http://d.test/wms?"}));
    EXPECT_TRUE(remote::CatalogueAddressesForKey(catalogue, "SC23").isEmpty());
}

// added leaves out addresses already listed and repeats within the catalogue, keeping catalogue
// order. matched holds whenever the key is found, even if nothing is added. An empty key or no
// catalogue never matches.
TEST(RemoteIdentifyRequests, SheetServicesJoinTheListOnce) {
    const QStringList catalogue = {"SB22,Folha Araguaia,http://a.test/wms?",
                                   "SB22,Outra,http://b.test/wms?", "SB22,http://a.test/wms?",
                                   "SC23,http://c.test/wms?"};
    const struct {
        const char* name;
        QString key;
        std::optional<QStringList> catalogue;
        QStringList listed;
        QStringList added;
        bool matched;
    } rows[] = {
        {"bothAddressesOnce",
         "SB22",
         catalogue,
         {},
         {"http://a.test/wms?", "http://b.test/wms?"},
         true},
        {"alreadyListedIsNotAddedAgain",
         "SB22",
         catalogue,
         {"http://a.test/wms?"},
         {"http://b.test/wms?"},
         true},
        {"allListedStillMatches", "SC23", catalogue, {"http://c.test/wms?"}, {}, true},
        {"unknownSheet", "SD24", catalogue, {}, {}, false},
        {"emptyReply", "", QStringList{",http://e.test/wms?"}, {}, {}, false},
        {"noCatalogue", "SB22", std::nullopt, {}, {}, false},
    };
    for (const auto& row : rows) {
        const remote::IndexLookupServices services =
            remote::ServicesForSheet(row.key, row.catalogue, row.listed);
        EXPECT_EQ(services.added, row.added) << row.name;
        EXPECT_EQ(services.matched, row.matched) << row.name;
    }
}

// Groups 6 and 4 outside the other-maps group add "_lito" to the map name, and group 7 keeps the
// name as is. Click function 1 appends the research file. Group 4 adds geoqtipo=S, and adds
// cod_mapa only under function 0.
TEST(RemoteIdentifyRequests, MapGeneratorIdentifyForms) {
    remote::MapIdentifyInput in;
    in.groupMapName = "BR_GEO";
    in.groupMapCode = "K9";
    in.researchFileName = "p1.txt";
    const QString s3 = "http://m/cgi-bin/servkvd1.exe/acao3?caminho=/pls/publico/&&mapa=";
    const QString xy = "&&x=-45.5000&&y= -5.5000";
    const struct {
        const char* group;
        int function;
        bool other;
        QString expected;
    } rows[] = {
        {"6", 0, false, s3 + "BR_GEO_lito" + xy},
        {"6", 1, false, s3 + "BR_GEO_lito" + xy + "&&pesquisa=p1.txt&&tipo=pesquisa"},
        {"7", 1, true, s3 + "BR_GEO" + xy + "&&pesquisa=p1.txt&&tipo=pesquisa"},
        {"7", 0, true, s3 + "BR_GEO" + xy},
        {"4", 0, false, s3 + "BR_GEO_lito" + xy + "&&geoqtipo=S&&cod_mapa=K9"},
        {"4", 1, false, s3 + "BR_GEO_lito" + xy + "&&geoqtipo=S&&pesquisa=p1.txt&&tipo=pesquisa"},
    };
    for (const auto& row : rows) {
        in.mapGroupNumber = row.group;
        in.clickFunction = row.function;
        in.otherMapsGroup = row.other;
        EXPECT_EQ(remote::MapGeneratorIdentifyRequest("http://m", in, -45.5, -5.5), row.expected)
            << row.group << " " << row.function;
    }
}

// The index map's width and height go into largura and altura. The index extent without a box is
// fixed. With one, each side in this case is the farther of the two: -80 and 10 come from the
// given box, -34.858105 and -33.770855 from the fixed one.
TEST(RemoteIdentifyRequests, IndexMapAndItsBox) {
    EXPECT_EQ(remote::IndexMapRequest("http://m", QSize(600, 500)),
              "http://m/cgi-bin/servkvd1.exe/acao2?&mapa=INDICE_Quintara&&&largura=600"
              "&&altura=500");
    const mapcontrol::Rectangle alone = remote::IndexExtent(std::nullopt);
    EXPECT_DOUBLE_EQ(alone.top, 5.38289);
    EXPECT_DOUBLE_EQ(alone.left, -73.839432);
    const mapcontrol::Rectangle wide = remote::IndexExtent(Bbox(-80, -10, -50, 10));
    EXPECT_DOUBLE_EQ(wide.left, -80);
    EXPECT_DOUBLE_EQ(wide.top, 10);
    EXPECT_DOUBLE_EQ(wide.right, -34.858105);
    EXPECT_DOUBLE_EQ(wide.bottom, -33.770855);
}

// Addresses with a services folder give a REST legend address built from the part before
// "services", with the doubled slash, and the folder name after it. A plain WMS address gets a
// GetLegendGraphic query for the layer after the comma.
TEST(RemoteIdentifyRequests, LegendNameTable) {
    EXPECT_EQ(remote::LegendAddress("http://g.test/arcgis/services/Lito_1000000/MapServer/"
                                    "WMSServer?",
                                    "0*Lito,0"),
              "http://g.test/arcgis//rest/services/Lito_1000000/MapServer/legend");
    EXPECT_EQ(remote::LegendAddress("http://g.test/arcgis/services/Lito_500000/x?", "0*L,0"),
              "http://g.test/arcgis//rest/services/Lito_500000/MapServer/legend");
    EXPECT_EQ(
        remote::LegendAddress("http://w.test/wms?", "0*Geologia,geo"),
        "http://w.test/wms?service=WMS&request=GetLegendGraphic&version=1.3.0&SLD_VERSION=1.1.0"
        "&format=image/jpeg&width=300&height=1220&layer=geo");
    // A table name without "services": no host, which the window refuses.
    EXPECT_EQ(remote::LegendAddress("http://x/Projetos?", "0*P,p"),
              "/rest/services/Projetos/MapServer/legend");
}

}  // namespace
