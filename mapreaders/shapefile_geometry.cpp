/*
 * Reads a shapefile's geometry straight from the .shp with shapelib. ReadShapeRecords first tries
 * ReadPointFile. Otherwise it opens the file through buffered hooks, takes the kind from the
 * header, and either writes single points into fixed slots or appends parts through a
 * GeometryAppender, handing polygons of several rings to OGR. Damage reported by shapelib's hook
 * or OGR's error handler sets one per-call flag, and `plain` is set only when the type is known,
 * nothing failed and no stop came. KeepRecords cuts a read geometry down to chosen records, and
 * ShapeTypeInHeader reads the type from the header alone.
 */
#include "mapreaders/shapefile_geometry.h"

#include <cmath>
#include <limits>
#include <memory>

#include <cpl_error.h>
#include <gdal_priv.h>
#include <ogrsf_frmts.h>
#include <shapefil.h>
#include <QFile>
#include <QtEndian>

#include "mapcontrol/huge_pages.h"
#include "mapcontrol/shape_types.h"
#include "mapreaders/geometry_appender.h"
#include "mapreaders/projection_free_path.h"
#include "mapreaders/shapefile_batch.h"
#include "mapreaders/shapefile_points.h"
#include "mapreaders/shapelib_file_hooks.h"

namespace mapreaders {

namespace {

// shapelib reports a damaged record through its error hook, which takes no context: the reading
// thread points this at its own flag.
thread_local bool* shapelibFailed = nullptr;

// shapelib calls this with no context: the thread_local pointer routes it to the flag of the
// ReadShapeRecords call on this thread, and outside that call it does nothing.
void NoteShapelibError(const char* /*message*/) {
    if (shapelibFailed)
        *shapelibFailed = true;
}

struct ShpCloser {
    void operator()(SHPInfo* handle) const { SHPClose(handle); }
};
using ShpHandle = std::unique_ptr<SHPInfo, ShpCloser>;

struct ShapeDeleter {
    void operator()(SHPObject* shape) const { SHPDestroyObject(shape); }
};
using ShapeObject = std::unique_ptr<SHPObject, ShapeDeleter>;

// The stop flag is polled at records 0, 4096, 8192 and so on.
constexpr int kStopCheckStep = 4096;

// The .shp's header: its file code, and the shape type of every record.
constexpr qint64 kShpHeaderBytes = 100;
// The file code is read big-endian at offset 0, while the shape type at offset 32 is read
// little-endian.
constexpr qint32 kShpFileCode = 9994;
constexpr int kShpTypeOffset = 32;

// Z and M variants map to the same codes as the flat ones; null and unknown types give 0.
int ShapeTypeOfShp(int type) {
    switch (type) {
        case SHPT_POINT:
        case SHPT_POINTZ:
        case SHPT_POINTM:
            return mapcontrol::kPointShape;
        case SHPT_ARC:
        case SHPT_ARCZ:
        case SHPT_ARCM:
            return mapcontrol::kLineShape;
        case SHPT_POLYGON:
        case SHPT_POLYGONZ:
        case SHPT_POLYGONM:
            return mapcontrol::kPolygonShape;
        case SHPT_MULTIPOINT:
        case SHPT_MULTIPOINTZ:
        case SHPT_MULTIPOINTM:
            return mapcontrol::kMultiPointShape;
        default:
            return 0;
    }
}

// An upper bound of the vertices of the file's records, from the record sizes in the .shx: a
// record holds its header and then at least 16 bytes per vertex (24 with measures or heights).
size_t VertexBound(const SHPInfo& shp) {
    // Worked example: a flat record of 76 bytes gives (76 - 44) / 16 = 2 vertices, and a record of
    // 44 bytes or fewer counts 0.
    const bool flat = shp.nShapeType == SHPT_ARC || shp.nShapeType == SHPT_POLYGON ||
                      shp.nShapeType == SHPT_MULTIPOINT;
    const size_t header = flat ? 44 : 60;
    const size_t perVertex = flat ? 16 : 24;
    size_t vertices = 0;
    for (int r = 0; r < shp.nRecords; ++r) {
        const size_t bytes = shp.panRecSize[r];
        vertices += bytes > header ? (bytes - header) / perVertex : 0;
    }
    return vertices;
}

// A record's geometry through OGR, for polygons of several rings.
class OgrRecords {
  public:
    // The dataset is opened on first need, so a file without multi-ring polygons never opens it.
    explicit OgrRecords(const QString& nativePath) : path_(ProjectionFreePath(nativePath)) {}

    const OGRGeometry* Geometry(int record) {
        if (!dataset_) {
            const char* const drivers[] = {"ESRI Shapefile", nullptr};
            dataset_.reset(GDALDataset::Open(path_.constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY,
                                             drivers, nullptr));
            if (!dataset_ || dataset_->GetLayerCount() < 1)
                return nullptr;
        }
        // feature_ owns the feature whose geometry is returned, so that pointer stays valid only
        // until the next call.
        feature_.reset(dataset_->GetLayer(0)->GetFeature(record));
        return feature_ ? feature_->GetGeometryRef() : nullptr;
    }

  private:
    QByteArray path_;
    GDALDatasetUniquePtr dataset_;
    OGRFeatureUniquePtr feature_;
};

// The arrays are sized up front and record r writes slot r, so a record that is neither a point
// nor null fails the whole read. Empty points get NaN coordinates and hasGeometry 0.
void ReadPoints(SHPInfo& shp, const std::atomic<bool>& stop, bool& failed, ShapeRecords& out) {
    mapcontrol::FeatureGeometry& g = out.geometry;
    SizeForSinglePoints(g, static_cast<size_t>(shp.nRecords), stop);
    // Also stops as soon as shapelib's hook has set `failed`.
    for (int r = 0; r < shp.nRecords && !failed; ++r) {
        if (r % kStopCheckStep == 0 && stop) {
            out.stopped = true;
            return;
        }
        const ShapeObject shape(SHPReadObject(&shp, r));
        const auto k = static_cast<size_t>(r);
        if (!shape || (shape->nSHPType != SHPT_NULL &&
                       ShapeTypeOfShp(shape->nSHPType) != mapcontrol::kPointShape)) {
            failed = true;
            return;
        }
        const bool has = shape->nSHPType != SHPT_NULL && shape->nVertices > 0;
        g.hasGeometry[k] = has ? 1 : 0;
        g.xy[2 * k] = has ? shape->padfX[0] : std::numeric_limits<double>::quiet_NaN();
        g.xy[2 * k + 1] = has ? shape->padfY[0] : std::numeric_limits<double>::quiet_NaN();
    }
}

// Appends one record's parts; false when it is not of the file's kind.
bool AppendRecord(const SHPObject& shape, int shapeType, int record, GeometryAppender& appender,
                  OgrRecords& ogr) {
    // Null records still add a feature, so feature index stays equal to record index.
    if (shape.nSHPType == SHPT_NULL) {
        appender.BeginFeature();
        appender.EndFeature();
        return true;
    }
    if (ShapeTypeOfShp(shape.nSHPType) != shapeType)
        return false;
    // The shapelib record index is passed to OGR as the FID, and the OGR geometry is appended
    // whole.
    if (shapeType == mapcontrol::kPolygonShape && shape.nParts > 1) {
        const OGRGeometry* geometry = ogr.Geometry(record);
        if (!geometry)
            return false;
        appender.Append(geometry);
        return true;
    }
    appender.BeginFeature();
    // A multipoint's vertices form a single part.
    if (shapeType == mapcontrol::kMultiPointShape || shape.nParts == 0) {
        // A line or polygon record without parts has no geometry in OGR either.
        if (shapeType == mapcontrol::kMultiPointShape)
            appender.AddPart(shape.padfX, shape.padfY, shape.nVertices, false);
    } else {
        for (int p = 0; p < shape.nParts; ++p) {
            // OGR reads a line of one part from the record's first vertex, wherever the part
            // says it starts.
            const int first = shapeType == mapcontrol::kLineShape && shape.nParts == 1
                                  ? 0
                                  : shape.panPartStart[p];
            // Worked example: parts starting at 0 and 5 in 12 vertices give vertices 0..4 and
            // 5..11.
            const int end = p + 1 < shape.nParts ? shape.panPartStart[p + 1] : shape.nVertices;
            appender.AddPart(shape.padfX + first, shape.padfY + first, end - first, false);
        }
    }
    appender.EndFeature();
    return true;
}

void ReadParts(SHPInfo& shp, const QString& nativePath, const std::atomic<bool>& stop, bool& failed,
               ShapeRecords& out) {
    mapcontrol::FeatureGeometry& g = out.geometry;
    const auto records = static_cast<size_t>(shp.nRecords);
    g.hasGeometry.reserve(records);
    // The stop flag is passed into the large reservations, and the xy capacity comes from
    // VertexBound.
    mapcontrol::ReserveForWriting(g.bounds, records, &stop);
    mapcontrol::ReserveForWriting(g.featurePartStart, records + 1, &stop);
    mapcontrol::ReserveForWriting(g.partStart, records + 1, &stop);
    g.partIsHole.reserve(records);
    mapcontrol::ReserveForWriting(g.xy, 2 * VertexBound(shp), &stop);
    GeometryAppender appender(g, false);
    OgrRecords ogr(nativePath);
    for (int r = 0; r < shp.nRecords && !failed; ++r) {
        if (r % kStopCheckStep == 0 && stop) {
            out.stopped = true;
            return;
        }
        const ShapeObject shape(SHPReadObject(&shp, r));
        // A missing record, or one of another type, ends the read with `failed` set.
        if (!shape || !AppendRecord(*shape, out.shapeType, r, appender, ogr)) {
            failed = true;
            return;
        }
    }
}

// OGR's own errors while it reads a record of several rings count as damage too.
void CPL_STDCALL NoteOgrFailure(CPLErr type, CPLErrorNum /*number*/, const char* /*text*/) {
    // The flag is the user data given by the pusher in ReadShapeRecords; warnings are ignored.
    if (type >= CE_Failure)
        *static_cast<bool*>(CPLGetErrorHandlerUserData()) = true;
}

}  // namespace

ShapeRecords ReadShapeRecords(const QString& nativePath, const std::atomic<bool>& stop) {
    ShapeRecords out;
    // A point file handled by ReadPointFile ends here; any other result starts over with a fresh
    // ShapeRecords.
    if (ReadPointFile(nativePath, stop, out) == PointFileRead::Read)
        return out;
    out = ShapeRecords{};
    bool failed = false;
    // Cleared before returning, so later shapelib errors on this thread never write to this local.
    shapelibFailed = &failed;
    // Pushed only for this call, so OGR failures on the multi-ring path set `failed`.
    const CPLErrorHandlerPusher ogrFailures(&NoteOgrFailure, &failed);
    SAHooks hooks = BufferedReadHooks(&NoteShapelibError);
    const ShpHandle shp(SHPOpenLL(QFile::encodeName(nativePath).constData(), "rb", &hooks));
    if (shp && !failed) {
        SHPSetFastModeReadObject(shp.get(), TRUE);
        out.shapeType = ShapeTypeOfShp(shp->nShapeType);
        out.geometry.kind = GeometryKindOf(out.shapeType);
        if (out.shapeType == mapcontrol::kPointShape)
            ReadPoints(*shp, stop, failed, out);
        else if (out.shapeType != 0)
            ReadParts(*shp, nativePath, stop, failed, out);
        // A stopped or damaged read still returns what was read, but with `plain` false.
        out.plain = out.shapeType != 0 && !failed && !out.stopped;
    }
    shapelibFailed = nullptr;
    return out;
}

// Single points keep no part offsets: record k owns xy slots 2k and 2k + 1. The arrays are
// resized, not just reserved, so records can be written by index.
void SizeForSinglePoints(mapcontrol::FeatureGeometry& g, size_t records,
                         const std::atomic<bool>& stop) {
    g.singlePoints = true;
    g.partStart.clear();
    g.featurePartStart.clear();
    mapcontrol::ReserveForWriting(g.xy, 2 * records, &stop);
    g.xy.resize(2 * records);
    g.hasGeometry.resize(records);
}

// Builds a new geometry holding only the listed records, in list order: for example, records 0 and
// 2 of three features become features 0 and 1. An entry at or past the feature count ends the
// loop, dropping the entries after it.
void KeepRecords(mapcontrol::FeatureGeometry& g, const std::vector<qint64>& records) {
    mapcontrol::FeatureGeometry kept;
    kept.kind = g.kind;
    kept.singlePoints = g.singlePoints;
    if (g.singlePoints) {
        kept.partStart.clear();
        kept.featurePartStart.clear();
    }
    kept.xy.reserve(g.xy.size());
    GeometryAppender appender(kept, g.singlePoints);
    for (const qint64 record : records) {
        const auto f = static_cast<size_t>(record);
        if (f >= g.FeatureCount())
            break;
        if (g.singlePoints) {
            kept.hasGeometry.push_back(g.hasGeometry[f]);
            kept.xy.push_back(g.xy[2 * f]);
            kept.xy.push_back(g.xy[2 * f + 1]);
            continue;
        }
        appender.BeginFeature();
        for (uint32_t p = g.FirstPart(f); p < g.EndPart(f); ++p) {
            const uint32_t first = g.FirstPoint(p);
            const int n = static_cast<int>(g.EndPoint(p) - first);
            // Copied out per part because AddPart takes separate x and y arrays.
            std::vector<double> x(static_cast<size_t>(n));
            std::vector<double> y(static_cast<size_t>(n));
            for (int i = 0; i < n; ++i) {
                x[static_cast<size_t>(i)] = g.X(first + static_cast<uint32_t>(i));
                y[static_cast<size_t>(i)] = g.Y(first + static_cast<uint32_t>(i));
            }
            appender.AddPart(x.data(), y.data(), n, g.IsHole(p));
        }
        appender.EndFeature();
    }
    g = std::move(kept);
}

// Gives 0 when the file cannot be opened, is shorter than 100 bytes or lacks the file code.
int ShapeTypeInHeader(const QString& nativePath) {
    QFile shp(nativePath);
    if (!shp.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray head = shp.read(kShpHeaderBytes);
    if (head.size() != kShpHeaderBytes || qFromBigEndian<qint32>(head.constData()) != kShpFileCode)
        return 0;
    return ShapeTypeOfShp(qFromLittleEndian<qint32>(head.constData() + kShpTypeOffset));
}

}  // namespace mapreaders
