/*
 * Tests how the remote map sources build their request addresses. The covered steps are cutting a
 * view to the -90..90 latitude band, writing bounding boxes as fixed-width text, joining WMS,
 * map-generator and WFS queries with single or doubled ampersands, turning a zoomed extent into
 * pixel windows, and reading host settings. Each test calls a free function of remote with fixed
 * extents and sizes and compares the exact string or numbers. kBrazil, kBox and kBox4 are shared,
 * so a change to box formatting shows up in every address test at once.
 */
#include <gtest/gtest.h>

#include "platform/settings.h"
#include "support/test_home.h"
#include "viewer/remote/remote_hosts.h"
#include "viewer/remote/source_requests.h"

namespace {

using mapcontrol::Rectangle;

// The arguments run left, bottom, right, top, the same order in which a bounding box lists them.
Rectangle Extent(double left, double bottom, double right, double top) {
    Rectangle r;
    r.left = left;
    r.bottom = bottom;
    r.right = right;
    r.top = top;
    return r;
}

const Rectangle kBrazil = Extent(-48.5, -16.25, -39.75, 2.5);
const QSize kBox(614, 529);
const QString kHost = "http://maps.test";
// kBrazil written as a box. Each field has nine decimals, and the positive 2.5 takes a leading
// blank where a minus sign would be, so every field has the same width.
const QString kBox4 = "-48.500000000,-16.250000000,-39.750000000, 2.500000000";

// A view beyond the poles is cut to -90..90 at the same scale; one within them is kept whole.
TEST(SourceRequests, ViewBeyondThePolesIsCutToThem) {
    // top and bottom are the fitted extent's latitudes, size is the picture size to request, and
    // firstRow is the row of the box where that picture starts.
    struct Row {
        const char* name;
        Rectangle view;
        QSize box;
        double top, bottom;
        QSize size;
        int firstRow;
    };
    // For "north only", 100 degrees over 100 rows is one row a degree. Cutting at 90 leaves 90
    // rows starting at row 10. For the world row, 351.637 degrees over 782 rows is about 2.224
    // rows a degree, so 82.64 degrees above the pole round to row 184, and 180 degrees round to
    // 400 rows.
    const Row rows[] = {
        {"Brazil", kBrazil, kBox, 2.5, -16.25, kBox, 0},
        {"world, both poles", Extent(-180, -178.997, 180, 172.64), QSize(800, 782), 90, -90,
         QSize(800, 400), 184},
        {"north only", Extent(0, 0, 10, 100), QSize(100, 100), 90, 0, QSize(100, 90), 10},
        {"exactly the poles", Extent(-180, -90, 180, 90), QSize(720, 360), 90, -90, QSize(720, 360),
         0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        const remote::LatitudeFit fit = remote::FitToLatitudes(row.view, row.box);
        EXPECT_DOUBLE_EQ(fit.extent.top, row.top);
        EXPECT_DOUBLE_EQ(fit.extent.bottom, row.bottom);
        EXPECT_DOUBLE_EQ(fit.extent.left, row.view.left);
        EXPECT_DOUBLE_EQ(fit.extent.right, row.view.right);
        EXPECT_EQ(fit.size, row.size);
        EXPECT_EQ(fit.top, row.firstRow);
        // The fit counts as cut whenever the picture no longer starts at row 0 or no longer fills
        // the whole box.
        EXPECT_EQ(fit.cut, row.firstRow != 0 || row.size != row.box);
    }
}

TEST(SourceRequests, BoundingBoxKeepsTheBlankOfAShortSide) {
    EXPECT_EQ(remote::BoundingBox(kBrazil), kBox4);
    // A positive value gets a leading blank instead of a minus sign, so 5.25 and -5.25 take the
    // same width.
    EXPECT_EQ(remote::BoxField(5.25), " 5.250000000");
    EXPECT_EQ(remote::BoxField(-5.25), "-5.250000000");
}

// Geology always joins with "&". Relief joins as its Ampersands argument says. Vesk always doubles
// the ampersands. Imagery uses its own parameter order with bbox last, and for kinds 3 and -1 it
// gives an empty address.
TEST(SourceRequests, WmsSourcesWithSingleAndDoubledAmpersands) {
    const struct {
        const char* name;
        QString address;
        QString expected;
    } rows[] = {
        {"geology", remote::GeologyRequest(kHost + ":82", kBrazil, kBox),
         kHost +
             ":82/cgi-bin/wmsserver/wms1000K?service=WMS&version=1.1.1&request=GetMap"
             "&layers=GEOLOGIA&format=image/jpeg&srs=epsg:4326&bbox=" +
             kBox4 + "&width=614&height=529&styles="},
        {"relief 90 doubled",
         remote::ReliefRequest(kHost, 90, kBrazil, kBox, remote::Ampersands::Doubled),
         kHost +
             "/cgi-bin/wmsserver/wmsRelevo?service=WMS&&version=1.1.1&&request=GetMap"
             "&&layers=relevo90&&format=image/jpeg&&srs=epsg:4326&&bbox=" +
             kBox4 + "&&width=614&&height=529&&styles="},
        {"relief 30 single after a zoom",
         remote::ReliefRequest(kHost, 30, kBrazil, kBox, remote::Ampersands::Single),
         kHost +
             "/cgi-bin/wmsserver/wmsRelevo?service=WMS&version=1.1.1&request=GetMap"
             "&layers=relevo30&format=image/jpeg&srs=epsg:4326&bbox=" +
             kBox4 + "&width=614&height=529&styles="},
        {"vesk", remote::VeskRequest(kHost, remote::VeskLayer(4), kBrazil, kBox),
         kHost +
             "/cgi-bin/wmsserver/vesk?service=WMS&&version=1.1.1&&request=GetMap"
             "&&layers=hierarquiva_gemas&&format=image/jpeg&&srs=epsg:4326&&bbox=" +
             kBox4 + "&&width=614&&height=529&&styles="},
        {"vesk without a choice", remote::VeskRequest(kHost, remote::VeskLayer(-1), kBrazil, kBox),
         kHost +
             "/cgi-bin/wmsserver/vesk?service=WMS&&version=1.1.1&&request=GetMap"
             "&&layers=&&format=image/jpeg&&srs=epsg:4326&&bbox=" +
             kBox4 + "&&width=614&&height=529&&styles="},
        {"imagery pan", remote::ImageryRequest(kHost, 0, kBrazil, kBox),
         kHost +
             "/wms.cgi?request=GetMap&width=614&height=529&layers=global_mosaic"
             "&styles=visual&srs=EPSG:4326&format=image/jpeg&bbox=" +
             kBox4},
        {"imagery daily planet", remote::ImageryRequest(kHost, 2, kBrazil, kBox),
         kHost +
             "/wms.cgi?request=GetMap&width=614&height=529&layers=daily_planet"
             "&styles=&srs=EPSG:4326&format=image/jpeg&bbox=" +
             kBox4},
        {"imagery Volta", remote::ImageryRequest(kHost, 3, kBrazil, kBox), QString()},
        {"imagery without a kind", remote::ImageryRequest(kHost, -1, kBrazil, kBox), QString()},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.address, row.expected) << row.name;
    }
}

// Indexes 0 to 8 give these nine names in order. Index 9 gives an empty name, and so does -1,
// which leaves layers= empty in the vesk test above.
TEST(SourceRequests, VeskLayerTable) {
    const char* layers[] = {"modelo_minerais", "hierarquia_minerais", "vesk_minerais",
                            "modelo_gemas",    "hierarquiva_gemas",   "vesk_gemas",
                            "modelo_metais",   "hierarquia_metais",   "vesk_metais"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(remote::VeskLayer(i), layers[i]) << i;
    }
    EXPECT_EQ(remote::VeskLayer(9), "");
}

// With otherMapsGroup the map name is sent as it is, and without it "_lito" is appended. The
// legend request always appends "_lito", and its third argument turns the ambos value from "s"
// into "S".
TEST(SourceRequests, MapGeneratorWholeMapAndLegend) {
    remote::MapOptions citiesOnly;
    citiesOnly.cities = true;
    citiesOnly.otherMapsGroup = true;
    const QString prefix = kHost + "/cgi-bin/servkvd1.exe/";
    EXPECT_EQ(remote::WholeMapRequest(kHost, "BR_GEO", kBox, citiesOnly),
              prefix + "acao2?mapa=BR_GEO&&largura=614&&altura=529&&municipal=s");
    citiesOnly.otherMapsGroup = false;
    EXPECT_EQ(remote::WholeMapRequest(kHost, "BR_GEO", kBox, citiesOnly),
              prefix + "acao2?mapa=BR_GEO_lito&&largura=614&&altura=529&&municipal=s");
    EXPECT_EQ(remote::MapLegendRequest(kHost, "BR_GEO"),
              prefix + "acao4?mapa=BR_GEO_lito&&composta=S&&ambos=s");
    EXPECT_EQ(remote::MapLegendRequest(kHost, "BR_GEO", true),
              prefix + "acao4?mapa=BR_GEO_lito&&composta=S&&ambos=S");

    // otherMapsGroup stays false here, so the name becomes M_lito. Each option adds its own field
    // in a fixed order: pesquisa with the file name, the two drainage fields and the structural
    // field named after the map, then estrada and municipal.
    remote::MapOptions all;
    all.researchActive = true;
    all.researchFileName = "p123.txt";
    all.drainage = all.structural = all.roads = all.cities = true;
    EXPECT_EQ(remote::WholeMapRequest(kHost, "M", kBox, all),
              prefix +
                  "acao2?mapa=M_lito&&largura=614&&altura=529&&pesquisa=p123.txt"
                  "&&riosuni=M_unifilar&&riosbi=M_bifilar&&estrutural=M_estrut&&estrada=s"
                  "&&municipal=s");
}

// The 40 by 40 degree full map on 600 x 500 pixels is 15 pixels a degree across and 12.5 down. The
// zoomed left of -64 gives (-64 + 74) * 15 = 150. Its top of -4 gives (6 + 4) * 12.5 = 125. The
// right gives 450 and the bottom 375.
TEST(SourceRequests, PixelWindowOfAZoomedMap) {
    const Rectangle full = Extent(-74, -34, -34, 6);
    const remote::PixelWindow inside =
        remote::MapPixelWindow(full, Extent(-64, -24, -44, -4), QSize(600, 500));
    EXPECT_EQ(inside.xsup, 150);
    EXPECT_EQ(inside.ysup, 125);
    EXPECT_EQ(inside.xinf, 450);
    EXPECT_EQ(inside.yinf, 375);
    remote::MapOptions other;
    other.otherMapsGroup = true;
    // otherMapsGroup keeps BR_GEO without "_lito", and the pixel window fills xsup to yinf before
    // the box size.
    EXPECT_EQ(remote::ZoomedMapRequest(kHost, "BR_GEO", inside, QSize(600, 500), other),
              kHost +
                  "/cgi-bin/servkvd1.exe/acao1?mapa=BR_GEO&&xsup=150&&ysup=125&&xinf=450"
                  "&&yinf=375&&largura=600&&altura=500");

    // Beyond the whole map: sent as computed, negative and past the picture's size.
    const remote::PixelWindow beyond =
        remote::MapPixelWindow(full, Extent(-84, -44, -24, 16), QSize(600, 500));
    // Left -84 gives (-84 + 74) * 15 = -150. Top 16 gives (6 - 16) * 12.5 = -125. Right and bottom
    // give 750 and 625, with no clamping to the picture.
    EXPECT_EQ(beyond.xsup, -150);
    EXPECT_EQ(beyond.ysup, -125);
    EXPECT_EQ(beyond.xinf, 750);
    EXPECT_EQ(beyond.yinf, 625);
}

TEST(SourceRequests, ZoomWindowRoundsTheYValuesAfterTheSubtraction) {
    // Full extent 0..600 by 0..501 on a 600 x 501 box: one unit a pixel. A top of 2.5 above
    // the bottom rounds to 2 before the subtraction (501 - 2 = 499) but 498.5 rounds to 498.
    const Rectangle full = Extent(0, 0, 600, 501);
    const Rectangle zoomed = Extent(100.5, 1.5, 300.5, 2.5);
    // Both functions take the same inputs. Only the Y values differ, because one rounds before
    // subtracting from the height and the other after, so the X values agree.
    const remote::PixelWindow buttons = remote::MapPixelWindow(full, zoomed, QSize(600, 501));
    const remote::PixelWindow band = remote::ZoomWindowPixelWindow(full, zoomed, QSize(600, 501));
    EXPECT_EQ(buttons.xsup, 100);  // halves to the even neighbour
    EXPECT_EQ(band.xsup, 100);
    EXPECT_EQ(buttons.xinf, 300);
    EXPECT_EQ(buttons.ysup, 499);
    EXPECT_EQ(band.ysup, 498);
    EXPECT_EQ(buttons.yinf, 499);  // 501 - Round(1.5)
    EXPECT_EQ(band.yinf, 500);     // Round(499.5)
}

// The WFS filter writes both corners with twelve decimals and no padding blank. Its spaces,
// including the one between the corners, are written as %20, so only the start and end of the
// address are compared.
TEST(SourceRequests, WfsFilterCarriesTheViewWithTwelveDecimals) {
    const QString address = remote::WfsGetFeatureRequest(kHost, kBrazil);
    EXPECT_TRUE(address.startsWith(
        kHost +
        "/cgi-bin/ZAV_VKT_Bedrock_Geology/wms?outputformat=GML2&&service=WFS"
        "&&version=1.0.0&&request=GetFeature&&typename=ZAV_VKT_1M_BLS&&filter=<FILTER>"
        "<BBOX><PropertyName>SHAPE*</PropertyName><box><coordinates%20decimal=\".\"%20"
        "cs=\",\"%20ts=\"%20\">"));
    EXPECT_TRUE(
        address.endsWith(">-48.500000000000,-16.250000000000%20-39.750000000000,2.500000000000"
                         "</coordinates></box></BBOX></Filter>"));
}

// TestHome starts with no settings, so both hosts are empty. The map server host loses its
// trailing slash, and the geology host is taken from it with the port replaced by 82 until a
// GeologyWmsHost setting of its own overrides it.
TEST(RemoteHosts, GeologyDefaultsToTheMapServerOnPort82) {
    support::TestHome home;
    EXPECT_EQ(remote::MapServerHost(), "");
    EXPECT_EQ(remote::GeologyWmsHost(), "");
    platform::SetSetting("Hosts/MapServerHost", "http://mapas.test:8080/");
    EXPECT_EQ(remote::MapServerHost(), "http://mapas.test:8080");
    EXPECT_EQ(remote::GeologyWmsHost(), "http://mapas.test:82");
    platform::SetSetting("Hosts/GeologyWmsHost", "http://127.0.0.1:5000");
    EXPECT_EQ(remote::GeologyWmsHost(), "http://127.0.0.1:5000");
}

}  // namespace
