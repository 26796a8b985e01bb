/*
 * Reads a shapefile's .dbf attributes straight from the file, in the cases where the checks here
 * show the result equals OGR's. ReadLayout checks the header against OGR's field definitions. Each
 * record's fixed-width fields are then trimmed, parsed and appended to the batch through a
 * ColumnAppender. Any layout or value that is not matched exactly makes the whole read NotMine,
 * and the caller reads through OGR instead. Every kStep records the ticker is told of progress,
 * and a stop ends the read with a failure message in the batch.
 */
#include "mapreaders/dbf_records.h"

#include <QFile>
#include <QFileInfo>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <vector>

#include "mapcontrol/buffered_file.h"
#include "mapreaders/column_appender.h"

namespace mapreaders {

QString DbfPath(const QString& shapefilePath) {
    const QFileInfo info(shapefilePath);
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
    // Only these three spellings of the extension are tried, in this order; the first that exists
    // is returned.
    for (const char* ext : {".dbf", ".DBF", ".Dbf"}) {
        if (QFileInfo::exists(stem + QLatin1String(ext)))
            return stem + QLatin1String(ext);
    }
    return {};
}

namespace {

// Header integers are little-endian; each byte is cast to unsigned char first so a high byte does
// not sign-extend.
unsigned Little16(const char* p) {
    return static_cast<unsigned char>(p[0]) |
           static_cast<unsigned>(static_cast<unsigned char>(p[1])) << 8;
}

uint32_t Little32(const char* p) {
    return Little16(p) | static_cast<uint32_t>(Little16(p + 2)) << 16;
}

// One field of the records: where its bytes are and how they are read.
struct DbfField {
    size_t offset = 0;
    size_t width = 0;
    OGRFieldType type = OFTString;
};

struct DbfLayout {
    uint32_t records = 0;
    size_t headerBytes = 0;
    size_t recordBytes = 0;
    std::vector<DbfField> fields;
};

// The record layout from the header, checked against the fields OGR declares; nullopt when they
// differ or a field is of a type read here only through OGR.
std::optional<DbfLayout> ReadLayout(mapcontrol::BufferedFile& file, const OGRFeatureDefn& defn) {
    // The 32-byte file header: record count at byte 4, header length at 8, record length at 10.
    const char* head = file.Next(32);
    if (head == nullptr)
        return std::nullopt;
    DbfLayout layout;
    layout.records = Little32(head + 4);
    layout.headerBytes = Little16(head + 8);
    layout.recordBytes = Little16(head + 10);
    // Byte 0 of every record is the deletion flag, so the first field starts at offset 1.
    size_t offset = 1;  // after the deletion flag
    for (int i = 0; i < defn.GetFieldCount(); ++i) {
        // Each field descriptor is 32 bytes; a '\r' here means the header lists fewer fields than
        // OGR declares.
        const char* d = file.Next(32);
        if (d == nullptr || d[0] == '\r')
            return std::nullopt;
        const OGRFieldDefn& fd = *defn.GetFieldDefn(i);
        const char native = d[11];
        const auto low = static_cast<unsigned char>(d[16]);
        const auto high = static_cast<unsigned char>(d[17]);
        const bool number = native == 'N' || native == 'F';
        // For 'N' and 'F' byte 16 is the width and byte 17 the decimals; other types take bytes 16
        // and 17 as one 16-bit width, so 44 and 1 give 300.
        DbfField field{offset, number ? low : low + 256u * high, fd.GetType()};
        // Each native type must pair with the OGR type it reads as, with no subtype: a 'C' field
        // that OGR declares as OFTInteger is refused.
        const bool matches = fd.GetSubType() == OFSTNone &&
                             (native == 'C' ? field.type == OFTString
                              : number ? field.type == OFTInteger || field.type == OFTInteger64 ||
                                             field.type == OFTReal
                              : native == 'D' ? field.type == OFTDate
                                              : false);
        // OGR's width and decimals are the header's: a text wider than 255 is read otherwise.
        const bool sized = native == 'D'
                               ? field.width == 8
                               : static_cast<int>(field.width) == fd.GetWidth() &&
                                     (!number || static_cast<int>(high) == fd.GetPrecision());
        // strncmp compares at most the descriptor's first 11 bytes and stops at a NUL, so the name
        // must equal OGR's.
        if (!matches || !sized || std::strncmp(d, fd.GetNameRef(), 11) != 0)
            return std::nullopt;
        offset += field.width;
        layout.fields.push_back(field);
    }
    // No more fields than OGR names, and records exactly as long as their fields.
    const size_t described = 32 + 32 * layout.fields.size();
    // The header must also hold the terminator byte, and the flag byte plus the field widths must
    // equal the declared record length.
    if (layout.headerBytes < described + 1 || offset != layout.recordBytes)
        return std::nullopt;
    // The descriptor list must end here with '\r'; another descriptor means more fields than OGR
    // names.
    if (const char* end = file.Next(1); end == nullptr || *end != '\r')
        return std::nullopt;
    // Computed in 64 bits so records times record length cannot wrap; a file too short for every
    // record is refused before any is read.
    const uint64_t bytes = layout.headerBytes + uint64_t{layout.records} * layout.recordBytes;
    if (file.Size() < bytes)
        return std::nullopt;
    return layout;
}

// A value as OGR sees it: up to its first NUL, without leading and trailing blanks.
std::string_view Trimmed(const char* bytes, size_t width) {
    std::string_view v(bytes, width);
    // A value of blank, "12", blank, then a NUL and "xx" becomes "12".
    v = v.substr(0, v.find('\0'));
    const size_t first = v.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return {};
    const size_t last = v.find_last_not_of(' ');
    return v.substr(first, last - first + 1);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Digits with an optional sign; the sign apart, as strtoll reads them.
std::optional<int64_t> ParseInteger(std::string_view v) {
    const bool negative = !v.empty() && v.front() == '-';
    if (!v.empty() && (v.front() == '-' || v.front() == '+'))
        v.remove_prefix(1);
    // At most 18 digits always fit in int64_t; longer numbers go to OGR.
    if (v.empty() || v.size() > 18)
        return std::nullopt;
    int64_t n = 0;
    for (const char c : v) {
        if (!IsDigit(c))
            return std::nullopt;
        n = 10 * n + (c - '0');
    }
    return negative ? -n : n;
}

// A decimal number, [sign] digits [. digits] [e [sign] digits], as strtod reads it; nullopt
// for any other form (a comma, a blank inside, hexadecimal, words), which OGR reads its own way.
std::optional<double> ParseReal(std::string_view v) {
    const bool negative = !v.empty() && v.front() == '-';
    if (!v.empty() && (v.front() == '-' || v.front() == '+'))
        v.remove_prefix(1);
    size_t i = 0;
    size_t digits = 0;
    while (i < v.size() && IsDigit(v[i])) ++i, ++digits;
    if (i < v.size() && v[i] == '.') {
        ++i;
        while (i < v.size() && IsDigit(v[i])) ++i, ++digits;
    }
    if (digits == 0)
        return std::nullopt;
    if (i < v.size() && (v[i] == 'e' || v[i] == 'E')) {
        ++i;
        if (i < v.size() && (v[i] == '-' || v[i] == '+'))
            ++i;
        const size_t exponentStart = i;
        while (i < v.size() && IsDigit(v[i])) ++i;
        if (i == exponentStart)
            return std::nullopt;
    }
    // Anything left over, such as a trailing letter or a second point, refuses the value.
    if (i != v.size())
        return std::nullopt;
    double value = 0;
    // The sign was stripped above, so from_chars reads only the unsigned part and the sign is
    // applied afterwards.
    const auto [end, error] = std::from_chars(v.data(), v.data() + v.size(), value);
    // An out-of-range value such as 1e999 makes from_chars report an error, which also sends the
    // file to OGR.
    if (error != std::errc() || end != v.data() + v.size())
        return std::nullopt;
    return negative ? -value : value;
}

// Reads one value into the columns; false when OGR must read the file.
bool AppendValue(const DbfField& field, const char* record, size_t column,
                 ColumnAppender& columns) {
    const std::string_view v = Trimmed(record + field.offset, field.width);
    switch (field.type) {
        case OFTString:
            // A blank text field is NULL, not an empty string.
            if (v.empty())
                columns.Null(column);
            else
                columns.Text(column, v);
            return true;
        case OFTDate: {
            if (v.empty() || v == "00000000") {
                columns.Null(column);
                return true;
            }
            if (v.size() != 8 || v.find_first_not_of("0123456789") != std::string_view::npos)
                return false;
            // Eight digits YYYYMMDD are stored as the ten-character text YYYY/MM/DD.
            const char text[] = {v[0], v[1], v[2], v[3], '/', v[4], v[5], '/', v[6], v[7]};
            columns.Text(column, std::string_view(text, sizeof text));
            return true;
        }
        default:
            break;
    }
    // A blank number, or one that starts with '*', is NULL.
    if (v.empty() || v.front() == '*') {
        columns.Null(column);
        return true;
    }
    if (field.type == OFTReal) {
        const std::optional<double> real = ParseReal(v);
        if (real)
            columns.Real(column, *real);
        return real.has_value();
    }
    const std::optional<int64_t> integer = ParseInteger(v);
    if (!integer)
        return false;
    if (field.type == OFTInteger64) {
        columns.Integer64(column, *integer);
    } else if (*integer < INT32_MIN || *integer > INT32_MAX) {
        return false;
    } else {
        columns.Integer32(column, static_cast<int32_t>(*integer));
    }
    return true;
}

}  // namespace

DbfRead ReadDbfRecords(const QString& shapefilePath, const OGRFeatureDefn& defn,
                       size_t shapeRecords, mapcontrol::ReadTicker& ticker, RecordBatch& batch) {
    const QString path = DbfPath(shapefilePath);
    if (path.isEmpty())
        return DbfRead::NotMine;
    mapcontrol::BufferedFile file(QFile::encodeName(path).constData());
    if (!file.IsOpen())
        return DbfRead::NotMine;
    const std::optional<DbfLayout> layout = ReadLayout(file, defn);
    // A record count other than the shapes', or a record longer than the file buffer, goes to OGR.
    if (!layout || layout->records != shapeRecords ||
        layout->recordBytes > mapcontrol::BufferedFile::kBufferBytes)
        return DbfRead::NotMine;
    std::vector<OGRFieldType> types;
    for (const DbfField& field : layout->fields) types.push_back(field.type);
    ColumnAppender columns(batch, StorageOf(types));
    columns.Reserve(layout->records);
    batch.first = 0;
    // Records start at the header length the file declares, which may lie past the descriptors
    // just read.
    file.Seek(layout->headerBytes);
    for (uint32_t r = 0; r < layout->records; ++r) {
        const char* record = file.Next(layout->recordBytes);
        if (record == nullptr)
            return DbfRead::NotMine;
        // The ticker is advanced every kStep records, deleted ones included; a stop returns Read,
        // not NotMine, with the batch's failure set.
        if ((r + 1) % mapcontrol::ReadTicker::kStep == 0 &&
            !ticker.Advance(mapcontrol::ReadTicker::kStep)) {
            batch.failure = QStringLiteral("leitura interrompida");
            return DbfRead::Read;
        }
        if (record[0] == '*')
            continue;  // deleted: OGR skips it, and the next FID shows the gap
        for (size_t i = 0; i < layout->fields.size(); ++i) {
            // One value that cannot be matched abandons the whole batch, even with earlier rows
            // already appended.
            if (!AppendValue(layout->fields[i], record, i, columns))
                return DbfRead::NotMine;
        }
        columns.EndRow();
        // NoteRecord gets the record's index in the file, not the number of rows kept so far.
        NoteRecord(batch, r, layout->records);
    }
    return DbfRead::Read;
}

}  // namespace mapreaders
