#pragma once

// A metafile read back through libUEMF: every record checked by the library's own safety test,
// the header's size, and the filled polygons with the colour of the brush they were drawn with.

#include <QByteArray>
#include <QColor>
#include <QFile>
#include <QRect>
#include <QString>
#include <cstring>
#include <vector>

#include <uemf.h>
#include <uemf_safe.h>

namespace support {

struct EmfPolygon {
    QRect bounds;
    QColor brush;
    int rings = 0;
};

struct EmfRecords {
    // Every record passed the library's checks, the last one is EOF, and the header counts the
    // file's bytes and records.
    bool valid = false;
    QRect bounds;  // device units
    QRect frame;   // hundredths of a millimetre
    int records = 0;
    int bitmaps = 0;
    std::vector<EmfPolygon> polygons;
};

inline QRect RectOfRectl(const U_RECTL& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

// A metafile's bytes (a copy keeps the records where libUEMF may read them aligned).
inline EmfRecords ReadEmfBytes(const QByteArray& bytes) {
    EmfRecords result;
    const char* contents = bytes.constData();
    const auto length = static_cast<size_t>(bytes.size());
    QColor brush;
    size_t offset = 0;
    bool ended = false;
    uint32_t headerBytes = 0;
    uint32_t headerRecords = 0;
    while (offset + sizeof(U_EMR) <= length) {
        const char* record = contents + offset;
        U_EMR emr;
        std::memcpy(&emr, record, sizeof emr);
        if (emr.nSize < sizeof(U_EMR) || offset + emr.nSize > length ||
            !U_emf_record_safe(record)) {
            break;
        }
        ++result.records;
        switch (emr.iType) {
            case U_EMR_HEADER: {
                U_EMRHEADER header;
                std::memcpy(&header, record, sizeof header);
                result.bounds = RectOfRectl(header.rclBounds);
                result.frame = RectOfRectl(header.rclFrame);
                headerBytes = header.nBytes;
                headerRecords = header.nRecords;
                break;
            }
            case U_EMR_CREATEBRUSHINDIRECT: {
                U_EMRCREATEBRUSHINDIRECT create;
                std::memcpy(&create, record, sizeof create);
                brush =
                    QColor(create.lb.lbColor.Red, create.lb.lbColor.Green, create.lb.lbColor.Blue);
                break;
            }
            case U_EMR_POLYPOLYGON: {
                U_EMRPOLYPOLYGON polygons;
                std::memcpy(&polygons, record, sizeof polygons);
                result.polygons.push_back(
                    {RectOfRectl(polygons.rclBounds), brush, static_cast<int>(polygons.nPolys)});
                break;
            }
            case U_EMR_STRETCHDIBITS:
                ++result.bitmaps;
                break;
            case U_EMR_EOF:
                ended = true;
                break;
            default:
                break;
        }
        offset += emr.nSize;
    }
    result.valid = ended && offset == length && result.records > 0 && headerBytes == length &&
                   headerRecords == static_cast<uint32_t>(result.records);
    return result;
}

inline EmfRecords ReadEmf(const QString& nativeFile) {
    QFile file(nativeFile);
    return file.open(QIODevice::ReadOnly) ? ReadEmfBytes(file.readAll()) : EmfRecords{};
}

}  // namespace support
