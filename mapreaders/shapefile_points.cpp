/*
 * Reads a point shapefile without shapelib, through buffered files for the .shp and .shx beside
 * the given path. PointRecordCount checks the .shx header and takes the record count from its
 * declared length; it must run first, since it consumes that header. ReadRecord then takes the
 * index entries one after another and seeks into the .shp for each record, writing straight into
 * geometry arrays already sized for every record. Any header, entry or record that does not match
 * a plain point or empty record makes the whole read NotMine.
 */
#include "mapreaders/shapefile_points.h"

#include <QFile>
#include <bit>
#include <climits>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <optional>

#include "mapcontrol/buffered_file.h"
#include "mapcontrol/shape_types.h"
#include "mapreaders/shapefile_batch.h"

namespace mapreaders {

namespace {

constexpr std::size_t kHeaderBytes = 100;
constexpr std::size_t kIndexEntryBytes = 8;
constexpr std::size_t kPointContentBytes = 20;  // type, x, y
constexpr std::size_t kEmptyContentBytes = 4;   // type
constexpr std::int32_t kEmptyType = 0;
constexpr std::int32_t kPointType = 1;
constexpr std::uint32_t kStopCheckStep = 4096;

// Header fields and index entries are big-endian; record contents are little-endian.
std::uint32_t Big32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return std::uint32_t{b[0]} << 24 | std::uint32_t{b[1]} << 16 | std::uint32_t{b[2]} << 8 | b[3];
}

std::int32_t Little32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::int32_t>(std::uint32_t{b[0]} | std::uint32_t{b[1]} << 8 |
                                     std::uint32_t{b[2]} << 16 | std::uint32_t{b[3]} << 24);
}

double LittleDouble(const char* p) {
    // memcpy keeps the bytes as they are, so the file's little-endian doubles are right only on
    // such a host; a build for any other host fails here.
    static_assert(std::endian::native == std::endian::little && sizeof(double) == 8 &&
                  std::numeric_limits<double>::is_iec559);
    double value = 0;
    std::memcpy(&value, p, sizeof value);
    return value;
}

// The file beside the shapefile with this extension, lower case first, as shapelib opens it.
std::unique_ptr<mapcontrol::BufferedFile> OpenBeside(const QByteArray& stem, const char* lower,
                                                     const char* upper) {
    // Returns null when neither "stem.shp" nor "stem.SHP" opens.
    for (const char* ext : {lower, upper}) {
        auto file = std::make_unique<mapcontrol::BufferedFile>((stem + ext).constData());
        if (file->IsOpen())
            return file;
    }
    return nullptr;
}

// The path without its extension, cut as shapelib cuts it: at the last '.' of the file name.
QByteArray Stem(const QByteArray& path) {
    // The scan stops at a path separator, so a '.' in a directory name is never taken. It also
    // stops before index 0, so a name that is only ".shp" keeps its whole path.
    for (qsizetype i = path.size() - 1; i > 0 && path[i] != '/' && path[i] != '\\'; --i) {
        if (path[i] == '.')
            return path.left(i);
    }
    return path;
}

// The number of records of a point index whose header and size agree; nullopt otherwise.
std::optional<std::uint32_t> PointRecordCount(mapcontrol::BufferedFile& shx) {
    const char* head = shx.Next(kHeaderBytes);
    if (head == nullptr || Big32(head) != 9994 || Little32(head + 32) != kPointType)
        return std::nullopt;
    // The length is counted in 16-bit words: a .shx of 180 bytes declares 90 words, which gives
    // (180 - 100) / 8 = 10 records.
    const std::uint64_t bytes = 2 * std::uint64_t{Big32(head + 24)};
    if (bytes != shx.Size() || (bytes - kHeaderBytes) % kIndexEntryBytes != 0)
        return std::nullopt;
    const std::uint64_t records = (bytes - kHeaderBytes) / kIndexEntryBytes;
    if (records > 256000000)  // shapelib takes more as a damaged header
        return std::nullopt;
    return static_cast<std::uint32_t>(records);
}

// Reads record `r` into the geometry; false when it is not a plain point or empty record.
bool ReadRecord(mapcontrol::BufferedFile& shx, mapcontrol::BufferedFile& shp, std::size_t r,
                mapcontrol::FeatureGeometry& g) {
    const char* entry = shx.Next(kIndexEntryBytes);
    if (entry == nullptr)
        return false;
    const std::uint32_t offsetWords = Big32(entry);
    const std::uint64_t content = 2 * std::uint64_t{Big32(entry + 4)};
    const std::uint64_t offset = 2 * std::uint64_t{offsetWords};
    // For example, an entry of 50 offset words and 10 content words points at byte 100 with 20
    // content bytes, and it needs at least 128 bytes of .shp.
    if (offsetWords > INT_MAX || (content != kPointContentBytes && content != kEmptyContentBytes) ||
        offset < kHeaderBytes || offset + 8 + content > shp.Size())
        return false;
    shp.Seek(offset);
    const char* record = shp.Next(8 + content);
    // The record header's own content length, also in words, must agree with the index entry's.
    if (record == nullptr || 2 * std::uint64_t{Big32(record + 4)} != content)
        return false;
    const std::int32_t type = Little32(record + 8);
    if (type == kPointType && content == kPointContentBytes) {
        g.hasGeometry[r] = 1;
        g.xy[2 * r] = LittleDouble(record + 12);
        g.xy[2 * r + 1] = LittleDouble(record + 20);
        return true;
    }
    if (type == kEmptyType && content == kEmptyContentBytes) {
        // An empty record stays a feature, with no geometry and NaN coordinates.
        g.hasGeometry[r] = 0;
        g.xy[2 * r] = std::numeric_limits<double>::quiet_NaN();
        g.xy[2 * r + 1] = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    return false;
}

}  // namespace

PointFileRead ReadPointFile(const QString& nativePath, const std::atomic<bool>& stop,
                            ShapeRecords& out) {
    const QByteArray stem = Stem(QFile::encodeName(nativePath));
    const std::unique_ptr<mapcontrol::BufferedFile> shp = OpenBeside(stem, ".shp", ".SHP");
    const std::unique_ptr<mapcontrol::BufferedFile> shx = OpenBeside(stem, ".shx", ".SHX");
    // A missing .shp or .shx, or a .shp shorter than its header, leaves the file to shapelib.
    if (!shp || !shx || shp->Size() < kHeaderBytes)
        return PointFileRead::NotMine;
    const std::optional<std::uint32_t> records = PointRecordCount(*shx);
    if (!records)
        return PointFileRead::NotMine;
    const std::size_t n = *records;
    out.shapeType = mapcontrol::kPointShape;
    mapcontrol::FeatureGeometry& g = out.geometry;
    g.kind = GeometryKindOf(mapcontrol::kPointShape);
    // ReadRecord writes at indices r and 2r and 2r + 1, so the arrays must already hold n
    // features.
    SizeForSinglePoints(g, n, stop);
    for (std::size_t r = 0; r < n; ++r) {
        // Checked at r = 0, 4096, 8192 and so on, so a stop set before the read begins returns
        // with no record filled.
        if (r % kStopCheckStep == 0 && stop) {
            out.stopped = true;
            return PointFileRead::Read;
        }
        // Records before the failing one stay filled in `out`, which the caller discards.
        if (!ReadRecord(*shx, *shp, r, g))
            return PointFileRead::NotMine;
    }
    // Set only after every record has been read.
    out.plain = true;
    return PointFileRead::Read;
}

}  // namespace mapreaders
