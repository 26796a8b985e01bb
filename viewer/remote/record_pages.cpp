/*
 * Builds the addresses of database record pages for an identified feature, and checks addresses
 * before navigation. The page fields are copied out of the identify state and back;
 * RecordPageAddress and VarentaPageAddress choose a path by shape type and kind, and
 * ReadVarentaLines fills kind, key and shape type from lines of an answer. NavigableUrl turns the
 * built backslash form into a URL that IsWebAddress can judge. An empty address means no page is
 * known for the fields.
 */
#include "viewer/remote/record_pages.h"

#include "mapcontrol/shape_types.h"
#include "viewer/state/identify.h"

#include <QByteArray>

namespace viewer {

// The initializer order follows the members of RecordPageFields; the shape type is copied out here
// too.
RecordPageFields RecordPageFieldsOf(const IdentifyState& identify) {
    return {identify.FeatureShapeType, identify.PointKind,        identify.PolygonKind,
            identify.PointRecordCode,  identify.VarentaRecordKey, identify.VarentaGroupCode,
            identify.FeatureEastOrFlag};
}

// The shape type is not written back: only the six text fields go into the identify state.
void SetRecordPageFields(IdentifyState& identify, const RecordPageFields& fields) {
    identify.PointKind = fields.pointKind;
    identify.PolygonKind = fields.polygonKind;
    identify.PointRecordCode = fields.pointRecordCode;
    identify.VarentaRecordKey = fields.varentaRecordKey;
    identify.VarentaGroupCode = fields.varentaGroupCode;
    identify.FeatureEastOrFlag = fields.featureEastOrFlag;
}

namespace {

// Addresses are built with backslashes after this prefix; NavigableUrl turns them into an http
// address with slashes.
const QString kPrefix = QStringLiteral("http:\\\\");

QString Enc(const QString& value) {
    return EncodedFieldValue(value);
}

// An index polygon gives a page only when the flag field is "S"; then the group code and the
// record key become the group and map parameters.
QString PolygonPath(const RecordPageFields& f) {
    if (f.polygonKind == QLatin1String("GEOLOGIA")) {
        return "\\pls\\publico\\litoestratigrafia.litoestratigrafia.cadastro?p_sigla=" +
               Enc(f.varentaRecordKey);
    }
    if (f.polygonKind == QLatin1String("PROJETO")) {
        return "\\pls\\publico\\projetos.projeto.cadastro?p_nmprojeto=" + Enc(f.varentaRecordKey);
    }
    if (f.polygonKind == QLatin1String("INDICE") && f.featureEastOrFlag == QLatin1String("S")) {
        return "\\pls\\publico\\varenta.webmap.principal?p_brasil=N&p_cod_grupo=" +
               Enc(f.varentaGroupCode) + "&p_cod_mapa=" + Enc(f.varentaRecordKey);
    }
    return {};
}

// For points the record key field holds the north coordinate and the east-or-flag field the east
// one, each percent-encoded. Example: code "A 1", north "-10.5", east "3" give
// p_rec_min=A%201&p_rm_posicao_n=-10.5&p_rm_posicao_e=3.
QString PointPath(const RecordPageFields& f) {
    const QString code = Enc(f.pointRecordCode);
    const QString north = Enc(f.varentaRecordKey);
    const QString east = Enc(f.featureEastOrFlag);
    if (f.pointKind == QLatin1String("RECMIN")) {
        return "\\pls\\publico\\recmin.recursosminerais.cadastro?p_rec_min=" + code +
               "&p_rm_posicao_n=" + north + "&p_rm_posicao_e=" + east;
    }
    if (f.pointKind == QLatin1String("GEOQUIMICA")) {
        return "\\pls\\publico\\geoq.geoquimica.cadastro?p_amostra=" + code +
               "&p_lat_dec=" + north + "&" + "p_long_dec=" + east;
    }
    if (f.pointKind == QLatin1String("GEOCRONOLOGIA")) {
        return "\\pls\\publico\\geocron.geocronologia.cadastro?p_cod_amostra_geocron=" + code +
               "&p_latitude=" + north + "&" + "p_longitude=" + east;
    }
    if (IsOutcropKind(f.pointKind)) {
        return "\\pls\\publico\\aflora.afloramentos.cadastro?p_af_cod_afloramento=" + code +
               "&p_af_latitude=" + north + "&" + "p_af_longitude=" + east;
    }
    return {};
}

// These paths end at their parameter name, and VarentaPageAddress appends the encoded record key.
// Index polygons, unknown kinds and other shape types give none.
QString VarentaPath(const RecordPageFields& f) {
    if (f.shapeType == mapcontrol::kPolygonShape) {
        if (f.polygonKind == QLatin1String("GEOLOGIA")) {
            return QStringLiteral("\\pls\\ulvena\\varenta.litoestratigrafia.cadastro?p_sigla=");
        }
        if (f.polygonKind == QLatin1String("PROJETO")) {
            return QStringLiteral("\\pls\\ulvena\\varenta.projeto.cadastro?p_nmprojeto=");
        }
        return {};
    }
    if (f.shapeType == mapcontrol::kPointShape) {
        if (f.pointKind == QLatin1String("RECMIN")) {
            return QStringLiteral("\\pls\\ulvena\\varenta.recursosminerais.cadastro?p_rec_min=");
        }
        if (f.pointKind == QLatin1String("GEOQUIMICA")) {
            return QStringLiteral("\\pls\\ulvena\\varenta.geoquimica.cadastro?p_amostra=");
        }
        if (f.pointKind == QLatin1String("GEOCRONOLOGIA")) {
            return QStringLiteral(
                "\\pls\\ulvena\\varenta.geocronologia.cadastro?p_cod_amostra_geocron=");
        }
        if (IsOutcropKind(f.pointKind)) {
            return QStringLiteral(
                "\\pls\\ulvena\\varenta.afloramento.cadastro?p_af_cod_afloramento=");
        }
    }
    return {};
}

// The text after the first ":", or the whole text when it has none.
QString AfterFirstColon(const QString& text) {
    const int colon = text.indexOf(QLatin1Char(':'));
    return colon < 0 ? text : text.mid(colon + 1);
}

// True only when the text before the first colon equals the name exactly, blank included: "CODIGO
// : x" matches "CODIGO ", while "CODIGO_X: y" and "CODIGO: y" do not.
bool IsFieldNamed(const QString& text, const QString& nameAndBlank) {
    const int colon = text.indexOf(QLatin1Char(':'));
    return colon >= 0 && text.left(colon) == nameAndBlank;
}

}  // namespace

bool IsOutcropKind(const QString& kind) {
    return kind == QLatin1String("AFLORAMENTO") || kind == QLatin1String("AFLORAMENTOS");
}

// Percent-encodes the value's UTF-8 bytes; letters, digits and "-._~" stay as they are.
QString EncodedFieldValue(const QString& value) {
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// Shape types other than polygon and point, or kinds without a page, give an empty address rather
// than a bare host.
QString RecordPageAddress(const RecordPageFields& fields, const QString& host) {
    QString path;
    if (fields.shapeType == mapcontrol::kPolygonShape) {
        path = PolygonPath(fields);
    } else if (fields.shapeType == mapcontrol::kPointShape) {
        path = PointPath(fields);
    }
    return path.isEmpty() ? QString() : kPrefix + host + path;
}

QString VarentaPageAddress(const RecordPageFields& fields, const QString& host) {
    const QString path = VarentaPath(fields);
    return path.isEmpty() ? QString() : kPrefix + host + path + Enc(fields.varentaRecordKey);
}

// Every test is tried on every line, and a later match overwrites an earlier one, so the last
// match wins. Fields stay as they were when no line matches.
void ReadVarentaLines(const QStringList& lines, RecordPageFields& fields) {
    struct Test {
        bool (*matches)(const QString&);
        const char* kind;
        bool polygon;
    };
    // Order matters. For "N_LAB: PROJETO X", the first test sets GEOQUIMICA with key " PROJETO X";
    // the PROJETO test then matches the cut text, finds no colon, keeps the key and sets polygon
    // PROJETO, while the point kind stays GEOQUIMICA.
    static const Test kTests[] = {
        {[](const QString& t) { return t.contains(QLatin1String("N_LAB")); }, "GEOQUIMICA", false},
        {[](const QString& t) { return IsFieldNamed(t, QStringLiteral("CODIGO ")); },
         "GEOCRONOLOGIA", false},
        {[](const QString& t) { return t.left(10) == QLatin1String("CODIGO_OBJ"); }, "RECMIN",
         false},
        // The pages know outcrops under the plural name.
        {[](const QString& t) { return t.contains(QLatin1String("COD_AFLORAMENTO")); },
         "AFLORAMENTOS", false},
        {[](const QString& t) { return t.contains(QLatin1String("SIGLA_UNID")); }, "GEOLOGIA",
         true},
        {[](const QString& t) { return t.contains(QLatin1String("PROJETO")); }, "PROJETO", true},
    };
    for (const QString& line : lines) {
        QString text = line;
        for (const Test& test : kTests) {
            if (!test.matches(text)) {
                continue;
            }
            // The cut text is what the following tests see, and the key is not trimmed: a blank
            // after the colon stays in it.
            text = AfterFirstColon(text);
            fields.varentaRecordKey = text;
            if (test.polygon) {
                fields.polygonKind = QString::fromLatin1(test.kind);
                fields.shapeType = mapcontrol::kPolygonShape;
            } else {
                fields.pointKind = QString::fromLatin1(test.kind);
                fields.shapeType = mapcontrol::kPointShape;
            }
        }
    }
}

QUrl NavigableUrl(const QString& address) {
    QString text = address;
    if (text.startsWith(kPrefix)) {
        text = QStringLiteral("http://") + text.mid(kPrefix.size());
    }
    const int query = text.indexOf(QLatin1Char('?'));
    const int pathEnd = query < 0 ? text.size() : query;
    for (int i = 0; i < pathEnd; ++i) {
        if (text[i] == QLatin1Char('\\')) {
            text[i] = QLatin1Char('/');
        }
    }
    return QUrl::fromEncoded(text.toUtf8(), QUrl::TolerantMode);
}

// The scheme is compared in lower case; file and every other scheme, or a URL with an empty host,
// do not count.
bool IsWebAddress(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    return (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
}

namespace {

// An address as a message shows it, cut to a readable length.
QString ShownAddress(const QUrl& url) {
    // Addresses longer than 200 characters are cut to 200 and followed by "...", so a message
    // stays readable.
    constexpr qsizetype kShown = 200;
    const QString address = url.toDisplayString();
    return address.size() > kShown ? address.left(kShown) + QStringLiteral("...") : address;
}

}  // namespace

QString RefusedAddressMessage(const QUrl& url) {
    return QStringLiteral("Endereço não permitido (só http e https): ") + ShownAddress(url);
}

QString RefusedRedirectMessage(const QUrl& from) {
    return ShownAddress(from) +
           QStringLiteral(" redirecionou para um endereço não permitido (só http e https)");
}

}  // namespace viewer
