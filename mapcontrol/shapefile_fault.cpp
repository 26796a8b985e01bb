#include "mapcontrol/shapefile_fault.h"

#include <QFile>
#include <QFileInfo>
#include <QtEndian>
#include <optional>

namespace mapcontrol {
namespace {

constexpr qint64 kHeaderBytes = 100;
constexpr qint32 kFileCode = 9994;

// The file beside `shp` with the other extension, in either letter case, as the reader looks for
// it; empty when there is none.
QString Sibling(const QString& shp, const QString& extension) {
    const QFileInfo info(shp);
    const QString stem =
        info.path() + QLatin1Char('/') + info.completeBaseName() + QLatin1Char('.');
    for (const QString& name : {stem + extension.toLower(), stem + extension.toUpper()}) {
        if (QFileInfo(name).isFile()) {
            return name;
        }
    }
    return {};
}

// The header's file code and its length in bytes, when the file holds a whole header.
struct Header {
    qint32 code = 0;
    qint64 length = 0;
};

std::optional<Header> ReadHeader(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    const QByteArray bytes = file.read(kHeaderBytes);
    if (bytes.size() < kHeaderBytes) {
        return std::nullopt;
    }
    Header header;
    header.code = qFromBigEndian<qint32>(bytes.constData());
    header.length = 2 * qint64(qFromBigEndian<qint32>(bytes.constData() + 24));  // 16-bit words
    return header;
}

// "não é ..." when the file is no such file, "incompleto" when it is shorter than its header says.
QString FileFault(const QString& path, const QString& extension) {
    const std::optional<Header> header = ReadHeader(path);
    if (header && header->code != kFileCode) {
        return QStringLiteral("o arquivo .%1 não é de um shapefile").arg(extension);
    }
    if (!header || header->length > QFileInfo(path).size()) {
        return QStringLiteral("o arquivo .%1 está incompleto").arg(extension);
    }
    return {};
}

}  // namespace

QString ShapefileFault(const QString& nativePath) {
    if (!QFileInfo(nativePath).isFile()) {
        return QStringLiteral("o arquivo não existe");
    }
    if (QString fault = FileFault(nativePath, QStringLiteral("shp")); !fault.isEmpty()) {
        return fault;
    }
    const QString shx = Sibling(nativePath, QStringLiteral("shx"));
    if (shx.isEmpty()) {
        return QStringLiteral("falta o arquivo .shx");
    }
    return FileFault(shx, QStringLiteral("shx"));
}

QString ShapefileReadError(const QString& nativePath, const QString& detail) {
    QString why = ShapefileFault(nativePath);
    if (why.isEmpty() && Sibling(nativePath, QStringLiteral("dbf")).isEmpty()) {
        why = QStringLiteral("falta o arquivo .dbf");
    }
    if (why.isEmpty()) {
        why = detail.trimmed().isEmpty()
                  ? QStringLiteral("o arquivo está danificado")
                  : QStringLiteral("o arquivo está danificado (%1)").arg(detail.trimmed());
    }
    return QStringLiteral("Não foi possível ler o shapefile %1: %2").arg(nativePath, why);
}

}  // namespace mapcontrol
