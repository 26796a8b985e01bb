// Addresses of the record pages: the public tables opened for an identified feature, the pages
// that "Busca Varenta" asks for, and the fields that it reads from the shown lines.

#include <gtest/gtest.h>

#include "support/qt_printers.h"
#include "viewer/remote/record_pages.h"

namespace {

using viewer::RecordPageFields;

// Shape type 21 is the type on which these point kinds give an address. The latitude string goes
// into varentaRecordKey and the longitude into featureEastOrFlag. The cases below show these two
// fields filling the kind's latitude and longitude parameters, for example p_lat_dec and
// p_long_dec.
RecordPageFields PointFields(const char* kind, const char* code, const char* lat, const char* lon) {
    RecordPageFields f;
    f.shapeType = 21;
    f.pointKind = kind;
    f.pointRecordCode = code;
    f.varentaRecordKey = lat;
    f.featureEastOrFlag = lon;
    return f;
}

// Shape type 23 carries the polygon kinds. The key becomes the page's single parameter. For INDICE
// only, the flag decides whether there is any address ("S" gives one, "N" gives ""), and the group
// fills p_cod_grupo.
RecordPageFields PolygonFields(const char* kind, const char* key, const char* flag,
                               const char* group = "") {
    RecordPageFields f;
    f.shapeType = 23;
    f.polygonKind = kind;
    f.varentaRecordKey = key;
    f.featureEastOrFlag = flag;
    f.varentaGroupCode = group;
    return f;
}

struct AddressCase {
    const char* name;
    RecordPageFields fields;
    QString address;
};

class RecordPageAddresses : public testing::TestWithParam<AddressCase> {};

// The host is placed after "http:\\" with backslashes between the path parts. NavigableUrl, tested
// below, turns this form into a web address.
TEST_P(RecordPageAddresses, FollowShapeTypeAndKind) {
    EXPECT_EQ(viewer::RecordPageAddress(GetParam().fields, "db.example"), GetParam().address);
}

// AFLORAMENTOS and AFLORAMENTO give the same page. Values are percent-encoded, so "A&B=1#2"
// becomes A%26B%3D1%232 and "Rio Doce" becomes Rio%20Doce, while "-12.5" passes unchanged. A
// lower-case kind matches nothing, and an unmatched case gives the empty string, not a partial
// address.
INSTANTIATE_TEST_SUITE_P(
    Cases, RecordPageAddresses,
    testing::Values(
        AddressCase{"Geochemistry", PointFields("GEOQUIMICA", "A1", "-12.5", "-38.2"),
                    "http:\\\\db.example\\pls\\publico\\geoq.geoquimica.cadastro?p_amostra=A1"
                    "&p_lat_dec=-12.5&p_long_dec=-38.2"},
        AddressCase{"Geochronology", PointFields("GEOCRONOLOGIA", "G7", "-1", "-2"),
                    "http:\\\\db.example\\pls\\publico\\geocron.geocronologia.cadastro?"
                    "p_cod_amostra_geocron=G7&p_latitude=-1&p_longitude=-2"},
        AddressCase{"MineralResource", PointFields("RECMIN", "R9", "-3", "-4"),
                    "http:\\\\db.example\\pls\\publico\\recmin.recursosminerais.cadastro?"
                    "p_rec_min=R9&p_rm_posicao_n=-3&p_rm_posicao_e=-4"},
        AddressCase{"OutcropPlural", PointFields("AFLORAMENTOS", "AF3", "-5", "-6"),
                    "http:\\\\db.example\\pls\\publico\\aflora.afloramentos.cadastro?"
                    "p_af_cod_afloramento=AF3&p_af_latitude=-5&p_af_longitude=-6"},
        AddressCase{"OutcropSingular", PointFields("AFLORAMENTO", "AF3", "-5", "-6"),
                    "http:\\\\db.example\\pls\\publico\\aflora.afloramentos.cadastro?"
                    "p_af_cod_afloramento=AF3&p_af_latitude=-5&p_af_longitude=-6"},
        AddressCase{"Geology", PolygonFields("GEOLOGIA", "Kb", "S"),
                    "http:\\\\db.example\\pls\\publico\\litoestratigrafia.litoestratigrafia."
                    "cadastro?p_sigla=Kb"},
        AddressCase{"Project", PolygonFields("PROJETO", "Rio Doce", "S"),
                    "http:\\\\db.example\\pls\\publico\\projetos.projeto.cadastro?"
                    "p_nmprojeto=Rio%20Doce"},
        AddressCase{"IndexSheetAllowed", PolygonFields("INDICE", "SB24", "S", "G1"),
                    "http:\\\\db.example\\pls\\publico\\varenta.webmap.principal?p_brasil=N&"
                    "p_cod_grupo=G1&p_cod_mapa=SB24"},
        AddressCase{"IndexSheetNotAllowed", PolygonFields("INDICE", "SB24", "N", "G1"), ""},
        AddressCase{"ValuesAreEncoded", PointFields("GEOQUIMICA", "A&B=1#2", "-12.5", "x y"),
                    "http:\\\\db.example\\pls\\publico\\geoq.geoquimica.cadastro?"
                    "p_amostra=A%26B%3D1%232&p_lat_dec=-12.5&p_long_dec=x%20y"},
        AddressCase{"KindsAreCaseSensitive", PointFields("geoquimica", "A1", "1", "2"), ""},
        AddressCase{"LineGivesNothing",
                    RecordPageFields{22, "GEOQUIMICA", "GEOLOGIA", "A1", "1", "", "2"}, ""}),
    [](const testing::TestParamInfo<AddressCase>& info) { return std::string(info.param.name); });

TEST(RecordPageAddresses, PolygonKindOnAPointTypeIsNothing) {
    // The kind alone does not choose the page: GEOLOGIA gives an address with type 23 but nothing
    // with type 21.
    RecordPageFields f = PolygonFields("GEOLOGIA", "Kb", "S");
    f.shapeType = 21;
    EXPECT_EQ(viewer::RecordPageAddress(f, "h"), "");
}

struct VarentaCase {
    const char* name;
    QStringList lines;
    int shapeType;
    // ReadVarentaLines fills only one of the two kind fields, chosen by the shape type it sets.
    QString kind;  // PointKind for 21, PolygonKind for 23
    QString key;
    QString address;
};

class VarentaSearch : public testing::TestWithParam<VarentaCase> {};

TEST_P(VarentaSearch, ReadsTheShownLines) {
    const VarentaCase& c = GetParam();
    // f starts default-built, so NothingKnown shows what stays when no line matches: type 0 with
    // empty kind, key and address.
    RecordPageFields f;
    // The key is everything after the colon, including its leading blank. "SIGLA_UNID : Kb" gives
    // " Kb", which the address sends as %20Kb.
    viewer::ReadVarentaLines(c.lines, f);
    EXPECT_EQ(f.shapeType, c.shapeType);
    EXPECT_EQ(c.shapeType == 23 ? f.polygonKind : f.pointKind, c.kind);
    EXPECT_EQ(f.varentaRecordKey, c.key);
    EXPECT_EQ(viewer::VarentaPageAddress(f, "db"), c.address);
}

// A field name must match exactly: CODIGO_X is ignored and CODIGO picks geochronology. A later
// matching line replaces what an earlier one set. The Varenta outcrop page is
// varenta.afloramento.cadastro, singular, though the kind set is AFLORAMENTOS.
INSTANTIATE_TEST_SUITE_P(
    Cases, VarentaSearch,
    testing::Values(
        VarentaCase{"GeologyKeyKeepsItsBlank",
                    {"NOME : Formacao X", "SIGLA_UNID : Kb", "AREA : 3"},
                    23,
                    "GEOLOGIA",
                    " Kb",
                    "http:\\\\db\\pls\\ulvena\\varenta.litoestratigrafia.cadastro?p_sigla=%20Kb"},
        VarentaCase{"Geochemistry",
                    {"N_LAB : A1"},
                    21,
                    "GEOQUIMICA",
                    " A1",
                    "http:\\\\db\\pls\\ulvena\\varenta.geoquimica.cadastro?p_amostra=%20A1"},
        VarentaCase{"CodigoNeedsTheExactFieldName",
                    {"CODIGO_X : 1", "CODIGO : G7"},
                    21,
                    "GEOCRONOLOGIA",
                    " G7",
                    "http:\\\\db\\pls\\ulvena\\varenta.geocronologia.cadastro?"
                    "p_cod_amostra_geocron=%20G7"},
        VarentaCase{"MineralResource",
                    {"CODIGO_OBJ : R9"},
                    21,
                    "RECMIN",
                    " R9",
                    "http:\\\\db\\pls\\ulvena\\varenta.recursosminerais.cadastro?p_rec_min=%20R9"},
        VarentaCase{"OutcropReachesThePluralKind",
                    {"COD_AFLORAMENTO : AF3"},
                    21,
                    "AFLORAMENTOS",
                    " AF3",
                    "http:\\\\db\\pls\\ulvena\\varenta.afloramento.cadastro?"
                    "p_af_cod_afloramento=%20AF3"},
        VarentaCase{"Project",
                    {"PROJETO : P1"},
                    23,
                    "PROJETO",
                    " P1",
                    "http:\\\\db\\pls\\ulvena\\varenta.projeto.cadastro?p_nmprojeto=%20P1"},
        // The value left by one test meets the tests after it.
        VarentaCase{"LaterTestsSeeTheValue",
                    {"SIGLA_UNID : PROJETO NOVO"},
                    23,
                    "PROJETO",
                    " PROJETO NOVO",
                    "http:\\\\db\\pls\\ulvena\\varenta.projeto.cadastro?"
                    "p_nmprojeto=%20PROJETO%20NOVO"},
        VarentaCase{"LaterLinesOverwrite",
                    {"SIGLA_UNID : Kb", "N_LAB : A1"},
                    21,
                    "GEOQUIMICA",
                    " A1",
                    "http:\\\\db\\pls\\ulvena\\varenta.geoquimica.cadastro?p_amostra=%20A1"},
        VarentaCase{"NothingKnown", {"NOME : x"}, 0, "", "", ""}),
    [](const testing::TestParamInfo<VarentaCase>& info) { return std::string(info.param.name); });

TEST(NavigableUrl, TurnsTheSystemsAddressIntoAWebAddress) {
    // The backslashes of "http:\\" and of the path become slashes. The percent escapes in the
    // query, including %5C for a backslash inside a value, are kept as escapes, so they are not
    // turned into path separators.
    const QUrl url = viewer::NavigableUrl(
        "http:\\\\127.0.0.1:8080\\pls\\publico\\geoq.geoquimica.cadastro?p_amostra=A%26B&p=a%5Cb");
    EXPECT_EQ(url.scheme(), "http");
    EXPECT_EQ(url.host(), "127.0.0.1");
    EXPECT_EQ(url.port(), 8080);
    EXPECT_EQ(url.path(), "/pls/publico/geoq.geoquimica.cadastro");
    EXPECT_EQ(url.toEncoded(),
              "http://127.0.0.1:8080/pls/publico/geoq.geoquimica.cadastro?"
              "p_amostra=A%26B&p=a%5Cb");
}

TEST(NavigableUrl, ProperAddressesPassUnchanged) {
    EXPECT_EQ(viewer::NavigableUrl("http://h/a/b?x=1").toEncoded(), "http://h/a/b?x=1");
    // NavigableUrl does not filter schemes. A file address comes back as it is, and refusal is
    // left to the window's OpenPage.
    EXPECT_EQ(viewer::NavigableUrl("file:///tmp/a.htm").toEncoded(), "file:///tmp/a.htm");
}

}  // namespace
