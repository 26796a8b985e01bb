#pragma once

// A metafile read back through libUEMF: every record checked by the library's own safety test,
// the header's size, and the filled polygons with the colour of the brush they were drawn with.

#include <QColor>
#include <QFile>
#include <QRect>
#include <QString>
#include <cstdlib>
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
    bool valid = false;  // every record passed the library's checks, the last one is EOF
    QRect bounds;        // device units
    QRect frame;         // hundredths of a millimetre
    int records = 0;
    int bitmaps = 0;
    std::vector<EmfPolygon> polygons;
};

inline QRect RectOfRectl(const U_RECTL& r) {
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

inline EmfRecords ReadEmf(const QString& nativeFile) {
    EmfRecords result;
    char* contents = nullptr;
    size_t length = 0;
    if (emf_readdata(QFile::encodeName(nativeFile).constData(), &contents, &length) != 0) {
        return result;
    }
    QColor brush;
    size_t offset = 0;
    bool ended = false;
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
    result.valid = ended && offset == length && result.records > 0;
    std::free(contents);
    return result;
}

}  // namespace support
