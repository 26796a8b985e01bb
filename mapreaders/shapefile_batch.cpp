/*
 * Reads one run of a shapefile's records through OGR into a RecordBatch. ReadBatch positions the
 * layer at the batch's first record, then ReadRecords walks the features until the FID reaches
 * `end`. Each feature's geometry goes to a GeometryAppender, its fields to an AttributeAppender
 * and its FID to NoteRecord. When no shape type is given, the first non-empty geometry sets it.
 * GDAL failures raised on the reading thread are caught by a ReadFailures scope and stored as the
 * batch's failure, and exceptions are kept as an exception_ptr, so every outcome reaches the
 * caller inside the batch.
 */
#include "mapreaders/shapefile_batch.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>

#include <cpl_error.h>
#include <ogr_geometry.h>

#include "mapcontrol/shape_types.h"
#include "mapreaders/column_appender.h"
#include "mapreaders/geometry_appender.h"

namespace mapreaders {

// wkbFlatten drops the Z and M flags first. Multi-lines and multi-polygons share the single kinds'
// codes, while multipoints keep their own; any other type, collections included, gives 0.
int ShapeTypeOf(OGRwkbGeometryType type) {
    switch (wkbFlatten(type)) {
        case wkbPoint:
            return mapcontrol::kPointShape;
        case wkbLineString:
        case wkbMultiLineString:
            return mapcontrol::kLineShape;
        case wkbPolygon:
        case wkbMultiPolygon:
            return mapcontrol::kPolygonShape;
        case wkbMultiPoint:
            return mapcontrol::kMultiPointShape;
        default:
            return 0;
    }
}

// Only lines and polygons get their own kind: points, multipoints and the unknown type 0 are all
// drawn as points.
int GeometryKindOf(int shapeType) {
    switch (shapeType) {
        case mapcontrol::kLineShape:
            return mapcontrol::FeatureGeometry::Lines;
        case mapcontrol::kPolygonShape:
            return mapcontrol::FeatureGeometry::Polygons;
        default:
            return mapcontrol::FeatureGeometry::Points;
    }
}

namespace {

// Appends one feature's attributes to the batch's columns, straight from OGR's field values.
class AttributeAppender {
  public:
    // types_ is declared before columns_, so it is built first and can feed StorageOf in columns_'
    // initialiser; reordering the members would hand it an empty vector.
    AttributeAppender(RecordBatch& batch, const OGRFeatureDefn& defn)
        : types_(OgrTypes(defn)), columns_(batch, StorageOf(types_)) {}

    void Reserve(size_t rows) { columns_.Reserve(rows); }

    void Append(const OGRFeature& feature) {
        for (size_t i = 0; i < types_.size(); ++i) {
            const int field = static_cast<int>(i);
            // Unset and NULL fields both become NULL, and the row still gets an entry in every
            // column.
            if (!feature.IsFieldSetAndNotNull(field)) {
                columns_.Null(i);
                continue;
            }
            // The four plain types are read from the raw field directly, skipping OGR's string
            // conversion; every other type falls back to GetFieldAsString.
            const OGRField* raw = feature.GetRawFieldRef(field);
            switch (types_[i]) {
                case OFTInteger:
                    columns_.Integer32(i, raw->Integer);
                    break;
                case OFTInteger64:
                    columns_.Integer64(i, raw->Integer64);
                    break;
                case OFTReal:
                    columns_.Real(i, raw->Real);
                    break;
                case OFTString:
                    columns_.Text(i, raw->String);
                    break;
                default:
                    columns_.Text(i, feature.GetFieldAsString(field));
                    break;
            }
        }
        columns_.EndRow();
    }

  private:
    static std::vector<OGRFieldType> OgrTypes(const OGRFeatureDefn& defn) {
        std::vector<OGRFieldType> types;
        for (int i = 0; i < defn.GetFieldCount(); ++i)
            types.push_back(defn.GetFieldDefn(i)->GetType());
        return types;
    }

    std::vector<OGRFieldType> types_;
    ColumnAppender columns_;
};

// Collects the first failure GDAL reports on this thread while it is alive, instead of printing
// it: a read error in the middle of the file still yields features (without geometry), so the
// loop alone cannot tell a damaged file from a good one.
class ReadFailures {
  public:
    ReadFailures() = default;
    ReadFailures(const ReadFailures&) = delete;
    ReadFailures& operator=(const ReadFailures&) = delete;

    const QString& First() const { return first_; }

  private:
    // scope_ installs this handler with the object as its user data. Warnings and debug messages
    // are dropped, only the first failure's text is kept, and a fixed text stands in when GDAL
    // gives an empty message.
    static void CPL_STDCALL Handler(CPLErr type, CPLErrorNum /*number*/, const char* message) {
        auto* self = static_cast<ReadFailures*>(CPLGetErrorHandlerUserData());
        if (self && type >= CE_Failure && self->first_.isEmpty()) {
            self->first_ = QString::fromUtf8(message && *message ? message : "erro de leitura");
        }
    }

    QString first_;
    // Declared last, so it is constructed after first_ and popped before first_ is destroyed. The
    // handler is active only while this object lives, and copying is deleted because the pushed
    // pointer is `this`.
    const CPLErrorHandlerPusher scope_{&Handler, this};
};

// Single points skip bounds, which they do not keep. The offset arrays get one extra slot for
// their leading 0.
void Reserve(mapcontrol::FeatureGeometry& g, bool singlePoints, size_t records, size_t vertices) {
    if (!singlePoints)
        g.bounds.reserve(records);
    g.hasGeometry.reserve(records);
    g.featurePartStart.reserve(records + 1);
    g.partStart.reserve(records + 1);
    g.partIsHole.reserve(records);
    g.xy.reserve(2 * vertices);
}

void ReadRecords(OGRLayer& layer, qint64 end, size_t expectedRecords, size_t expectedVertices,
                 RecordBatch& batch, mapcontrol::ReadTicker* ticker) {
    mapcontrol::FeatureGeometry& g = batch.geometry;
    const bool singlePoints = batch.shapeType == mapcontrol::kPointShape;
    // Type 0 means unknown until a feature with geometry is seen.
    bool kindKnown = batch.shapeType != 0;
    g.kind = GeometryKindOf(batch.shapeType);
    if (!batch.geometryIgnored)
        Reserve(g, singlePoints, expectedRecords, expectedVertices);
    GeometryAppender geometry(g, singlePoints);
    AttributeAppender attributes(batch, *layer.GetLayerDefn());
    attributes.Reserve(expectedRecords);
    ReadFailures failures;
    // GetNextFeature skips deleted records, so FIDs may jump. The loop ends at the layer's end or
    // at the first FID that reaches `end`.
    for (OGRFeatureUniquePtr feature(layer.GetNextFeature()); feature;
         feature.reset(layer.GetNextFeature())) {
        const qint64 fid = feature->GetFID();
        // With end < 0 the read runs to the last record; the feature whose FID equals `end`
        // belongs to the next batch and is dropped here.
        if (end >= 0 && fid >= end)
            break;
        const OGRGeometry* shape = feature->GetGeometryRef();
        // Only the first non-empty geometry sets the type; later features of another type do not
        // change it.
        if (!kindKnown && shape && !shape->IsEmpty()) {
            batch.shapeType = ShapeTypeOf(shape->getGeometryType());
            g.kind = GeometryKindOf(batch.shapeType);
            kindKnown = true;
        }
        // A FID not above the previous one marks the batch out of order. The first feature
        // compares against lastFid -1, so FID 0 passes.
        if (fid <= batch.lastFid)
            batch.ordered = false;
        NoteRecord(batch, fid, expectedRecords);
        if (!batch.geometryIgnored)
            geometry.Append(shape);
        attributes.Append(*feature);
        // Checked after NoteRecord has incremented `read`, so progress is reported every kStep
        // records. When Advance refuses, the read ends with a failure and keepsBounds stays unset.
        if (ticker != nullptr && batch.read % mapcontrol::ReadTicker::kStep == 0 &&
            !ticker->Advance(mapcontrol::ReadTicker::kStep)) {
            batch.failure = QStringLiteral("leitura interrompida");
            return;
        }
    }
    // Reached only when the loop ends normally. A GDAL failure noted during the loop is still
    // reported, even though features were read.
    batch.keepsBounds = geometry.KeepsBounds();
    batch.failure = failures.First();
}

}  // namespace

// Worked example: first 10 with FIDs 10, 11, 13. FIDs 10 and 11 match the expected values, so fids
// stays empty. At 13 the expected value is 12: fids is back-filled with 10 and 11, then 13 is
// pushed, and from then on every FID is pushed.
void NoteRecord(RecordBatch& batch, qint64 fid, size_t expectedRecords) {
    const auto expected = batch.first + static_cast<qint64>(batch.read);
    // FIDs are kept only when they are not simply first, first + 1, ... (records deleted).
    if (batch.fids.empty() && fid != expected) {
        batch.fids.reserve(expectedRecords);
        for (size_t i = 0; i < batch.read; ++i)
            batch.fids.push_back(batch.first + static_cast<qint64>(i));
    }
    if (!batch.fids.empty() || fid != expected)
        batch.fids.push_back(fid);
    if (batch.read == 0)
        batch.firstFid = fid;
    batch.lastFid = fid;
    ++batch.read;
}

// Each batch starts with a copy of the layer's column definitions and one empty text list per
// column.
void PrepareColumns(RecordBatch& batch, const std::vector<mapcontrol::AttributeColumn>& schema) {
    batch.columns = schema;
    batch.texts.assign(schema.size(), {});
}

void ReadBatch(OGRLayer& layer, qint64 first, qint64 end, size_t expectedRecords,
               size_t expectedVertices, RecordBatch& batch, mapcontrol::ReadTicker* ticker) {
    batch.first = first;
    // A stop seen before reading leaves the batch empty, with a failure.
    if (ticker != nullptr && ticker->Stopped()) {
        batch.failure = QStringLiteral("leitura interrompida");
        return;
    }
    try {
        layer.ResetReading();
        // SetNextByIndex counts records from the layer's start, and first 0 needs no seek after
        // ResetReading. A failed seek returns without reading anything.
        if (first > 0 && layer.SetNextByIndex(first) != OGRERR_NONE) {
            batch.failure = QStringLiteral("não foi possível chegar ao registro %1").arg(first);
            return;
        }
        ReadRecords(layer, end, expectedRecords, expectedVertices, batch, ticker);
    } catch (...) {  // out of memory on a huge file, above all: reported by the caller's thread
        // Stored rather than rethrown, so the exception can cross to the caller's thread through
        // the exception_ptr.
        batch.exception = std::current_exception();
    }
}

}  // namespace mapreaders
