#include "support/mapserver_wms.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <chrono>
#include <stdexcept>
#include <thread>

#include "support/test_data.h"

namespace support {

namespace {

// Available() checks that this path is executable, and Run starts it with no arguments, so mapserv
// reads the whole request from the environment.
const char kMapServer[] = "/usr/lib/cgi-bin/mapserv";

// The six values are filled in one pass, in order: name, type, data, title, extra, classes. So
// `extra` lands before the classes inside the LAYER block, and a '%' inside any value is not
// substituted again.
QString Layer(const QString& name, const QString& title, const char* type, const QString& data,
              const QString& classes, const QString& extra = {}) {
    return QStringLiteral(
               "  LAYER\n    NAME \"%1\"\n    TYPE %2\n    STATUS ON\n    DATA \"%3\"\n"
               "    PROJECTION \"init=epsg:4326\" END\n"
               "    METADATA\n      \"wms_title\" \"%4\"\n      \"wms_include_items\" \"all\"\n"
               "    END\n%5%6  END\n")
        .arg(name, QLatin1String(type), data, title, extra, classes);
}

// A non-empty `group` adds a GROUP line inside the class, which makes the class part of a named
// class group; without one the class always applies.
QString FillClass(int r, int g, int b, const QString& group = {}) {
    const QString groupLine = group.isEmpty() ? QString() : "      GROUP \"" + group + "\"\n";
    return QStringLiteral(
               "    CLASS\n%1      STYLE COLOR %2 %3 %4 OUTLINECOLOR 60 60 60 END\n    END\n")
        .arg(groupLine)
        .arg(r)
        .arg(g)
        .arg(b);
}

// The "circulo" symbol used here is defined at the top of the map in MapText.
QString PointClass(int r, int g, int b) {
    return QStringLiteral(
               "    CLASS\n      STYLE SYMBOL \"circulo\" SIZE 6 COLOR %1 %2 %3 END\n    END\n")
        .arg(r)
        .arg(g)
        .arg(b);
}

// A layer inside a named group: the capabilities nest it in the group's own <Layer>.
QString GroupedLayer(const QString& name, const QString& title, const QString& data,
                     const QString& group, const QString& groupTitle, const QString& classes) {
    return QStringLiteral(
               "  LAYER\n    NAME \"%1\"\n    GROUP \"%2\"\n    TYPE POLYGON\n    STATUS ON\n"
               "    DATA \"%3\"\n    PROJECTION \"init=epsg:4326\" END\n"
               "    METADATA\n      \"wms_title\" \"%4\"\n      \"wms_group_title\" \"%5\"\n"
               "      \"wms_include_items\" \"all\"\n    END\n%6  END\n")
        .arg(name, group, data, title, groupTitle, classes);
}

// The map covers the whole world in EPSG:4326 and offers JPEG and PNG output. The WEB metadata
// enables every WMS request and answers feature info as HTML. The sector layer is left out when
// `sectors` is empty, and each extra layer draws the countries data.
QString MapText(const QString& countries, const QString& cities, const QString& counties,
                const QString& sectors, const std::vector<MapServerWms::ExtraLayer>& extra) {
    QString map = QStringLiteral(
        "MAP\n  NAME \"amostra\"\n  EXTENT -180 -90 180 90\n  SIZE 400 300\n  UNITS DD\n"
        "  IMAGECOLOR 255 255 255\n  PROJECTION \"init=epsg:4326\" END\n"
        "  SYMBOL NAME \"circulo\" TYPE ELLIPSE FILLED TRUE POINTS 1 1 END END\n"
        "  OUTPUTFORMAT NAME \"jpeg\" DRIVER \"AGG/JPEG\" MIMETYPE \"image/jpeg\" IMAGEMODE RGB "
        "EXTENSION \"jpg\" END\n"
        "  OUTPUTFORMAT NAME \"png\" DRIVER \"AGG/PNG\" MIMETYPE \"image/png\" IMAGEMODE RGB "
        "EXTENSION \"png\" END\n"
        "  WEB\n    METADATA\n      \"wms_title\" \"Amostra\"\n"
        "      \"wms_srs\" \"EPSG:4326\"\n      \"wms_enable_request\" \"*\"\n"
        "      \"wms_feature_info_mime_type\" \"text/html\"\n    END\n  END\n");
    // Only the layers given these template lines (paises, nc, GEOLOGIA) can answer feature info
    // requests as HTML through the three template files that the constructor writes.
    const QString info = QStringLiteral(
        "    TEMPLATE \"info.html\"\n    HEADER \"info_cabecalho.html\"\n"
        "    FOOTER \"info_rodape.html\"\n");
    map += Layer("paises", "Países", "POLYGON", countries, FillClass(230, 210, 160), info);
    map += Layer("cidades", "Cidades, capitais", "POINT", cities, PointClass(200, 0, 0));
    map += Layer("nc", "Condados", "POLYGON", counties, FillClass(180, 200, 230), info);
    map += Layer("GEOLOGIA", "Geologia", "POLYGON", countries, FillClass(210, 150, 120), info);
    map += Layer("relevo90", "Relevo 90", "POLYGON", countries, FillClass(120, 170, 110));
    map += Layer("relevo30", "Relevo 30", "POLYGON", countries, FillClass(90, 150, 90));
    // Every mineral-interest layer draws the cities points in one colour, so the names exist for
    // requests but are not told apart by their look.
    for (const char* name :
         {"modelo_minerais", "hierarquia_minerais", "vesk_minerais", "modelo_gemas",
          "hierarquiva_gemas", "vesk_gemas", "modelo_metais", "hierarquia_metais", "vesk_metais"}) {
        map += Layer(QLatin1String(name), QLatin1String(name), "POINT", cities,
                     PointClass(120, 0, 160));
    }
    // The two class groups act as the layer's styles; CLASSGROUP makes "default" the one drawn
    // when a request names no style, and "visual" draws green instead of brown.
    map += Layer("global_mosaic", "Mosaico", "POLYGON", countries,
                 FillClass(60, 110, 60, "visual") + FillClass(150, 120, 80, "default"),
                 "    CLASSGROUP \"default\"\n");
    map += Layer("daily_planet", "Planeta", "POLYGON", countries, FillClass(40, 90, 140));
    if (!sectors.isEmpty()) {
        // A class with a name, so that the layer's legend shows its key and text.
        map += GroupedLayer("setores", "Setores, Olinda", sectors, "recife", "Região de Recife",
                            QStringLiteral("    CLASS\n      NAME \"Setores censitarios\"\n"
                                           "      STYLE COLOR 200 40 40 OUTLINECOLOR 60 60 60 END\n"
                                           "    END\n"));
    }
    for (const MapServerWms::ExtraLayer& layer : extra) {
        map += Layer(layer.name, layer.title, "POLYGON", countries, FillClass(120, 120, 200));
    }
    map += QStringLiteral("END\n");
    return map;
}

// Any failure to open the file, or a short write, throws, so the constructor never goes on with a
// partial map folder.
void Write(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        throw std::runtime_error("mapserver stand-in: cannot write " + path.toStdString());
}

// The sample's absolute path without its last suffix, e.g. ".../naturalearth_lowres.shp" becomes
// ".../naturalearth_lowres", which is the form the map's DATA lines use.
QString Stem(const QString& sample) {
    const QFileInfo info(SamplePath(sample));
    return info.absolutePath() + "/" + info.completeBaseName();
}

}  // namespace

bool MapServerWms::Available() {
    return QFileInfo(QString::fromLatin1(kMapServer)).isExecutable() &&
           !ExistingSample("naturalearth_lowres.shp").isEmpty();
}

// All files are written before SetHandler, so no request can run mapserv on a half-written map.
// server_ is declared last, so it is destroyed first and its threads stop before the temporary
// folder goes away.
MapServerWms::MapServerWms(const std::vector<ExtraLayer>& extraLayers) {
    mapFile_ = dir_.filePath("amostra.map");
    configFile_ = dir_.filePath("mapserver.conf");
    Write(mapFile_,
          MapText(Stem("naturalearth_lowres.shp"), Stem("naturalearth_cities.shp"), Stem("nc.shp"),
                  ExistingSample("olinda1.shp").isEmpty() ? QString() : Stem("olinda1.shp"),
                  extraLayers)
              .toUtf8());
    Write(dir_.filePath("info_cabecalho.html"),
          "<!-- MapServer Template -->\n<html><body><table>\n");
    Write(dir_.filePath("info.html"),
          "<!-- MapServer Template -->\n<tr><td>[name]</td><td>[NAME]</td></tr>\n");
    Write(dir_.filePath("info_rodape.html"),
          "<!-- MapServer Template -->\n</table></body></html>\n");
    // mapserv finds this file through MAPSERVER_CONFIG_FILE in Run, and the MS_MAPFILE it sets is
    // what makes every path use the same map.
    Write(configFile_,
          ("CONFIG\n  ENV\n    \"MS_MAPFILE\" \"" + mapFile_ + "\"\n  END\nEND\n").toUtf8());
    server_.SetHandler([this](const QByteArray& target) { return Run(target); });
}

// Runs on the server's connection threads, which is why the delay is an atomic. Each call starts
// its own mapserv process, so requests that arrive together run side by side.
StandInServer::Reply MapServerWms::Run(const QByteArray& target) const {
    if (const int ms = delayMs_.load(); ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    const qsizetype question = target.indexOf('?');
    QProcessEnvironment env;
    env.insert("REQUEST_METHOD", "GET");
    // Only the part after '?' is the query. For example, "/wms?REQUEST=GetMap&..." without SERVICE
    // becomes "SERVICE=WMS&VERSION=1.1.1&REQUEST=GetMap&...".
    QString query = question < 0 ? QString() : QString::fromLatin1(target.mid(question + 1));
    // The public imagery service takes GetMap without SERVICE and VERSION; MapServer needs them.
    // A legend request stays as sent: a WMS 1.3.0 server answers it only with SERVICE=WMS.
    if (!query.contains(QStringLiteral("service="), Qt::CaseInsensitive) &&
        !query.contains(QStringLiteral("GetLegendGraphic"), Qt::CaseInsensitive))
        query.prepend(QStringLiteral("SERVICE=WMS&VERSION=1.1.1&"));
    env.insert("QUERY_STRING", query);
    // The path and the loopback port tell mapserv the address it was called at.
    env.insert("SCRIPT_NAME", QString::fromLatin1(target.left(question)));
    env.insert("SERVER_NAME", "127.0.0.1");
    env.insert("SERVER_PORT", QString::number(server_.Port()));
    env.insert("MAPSERVER_CONFIG_FILE", configFile_);
    QProcess process;
    process.setProcessEnvironment(env);
    // The working directory is the temporary folder that holds the map and the templates.
    process.setWorkingDirectory(dir_.path());
    process.start(QString::fromLatin1(kMapServer), {});
    StandInServer::Reply reply;
    // After 30 seconds without mapserv finishing, the reply becomes a 500 with a short text
    // instead of waiting forever.
    if (!process.waitForFinished(30000)) {
        reply.status = 500;
        reply.body = "mapserv did not answer";
        return reply;
    }
    // A CGI answer: header lines, a blank line, the body.
    const QByteArray out = process.readAllStandardOutput();
    // A CRLF blank line is looked for first and a bare LF one second. For example, "Content-Type:
    // image/png\n\n<png>" splits at the "\n\n" and skips 2 bytes. With neither, the whole output
    // is the body and the default status and type remain.
    qsizetype split = out.indexOf("\r\n\r\n");
    qsizetype skip = 4;
    if (split < 0) {
        split = out.indexOf("\n\n");
        skip = 2;
    }
    const QByteArray head = split < 0 ? QByteArray() : out.left(split);
    reply.body = split < 0 ? out : out.mid(split + skip);
    for (const QByteArray& raw : head.split('\n')) {
        const QByteArray line = raw.trimmed();
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-type") {
            reply.contentType = value;
        } else if (name == "status") {
            // A CGI "Status: 404 Not Found" line gives 404 from its first three characters;
            // without a Status line the reply keeps its default status.
            reply.status = value.left(3).toInt();
        }
    }
    return reply;
}

}  // namespace support
