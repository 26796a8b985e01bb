/*
 * Reads a run of a shapefile layer's records through OGR into a RecordBatch, with geometry going
 * to GeometryAppender and attributes to the batch's columns. ReadBatch positions the layer at
 * `first`, then ReadRecords loops until the layer ends or a FID reaches `end`, ticking progress
 * every kStep records. Text and date values are dictionary-coded per column, so each distinct
 * value's bytes are stored once in batch.texts. PrepareColumns must run first, since
 * AttributeAppender indexes columns and texts by field position. Problems land in batch.failure or
 * batch.exception instead of escaping.
 */
#include "mapcontrol/shapefile_batch.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <string_view>
#include <unordered_map>

#include <ogr_geometry.h>

#include "mapcontrol/gdal_error_scope.h"
#include "mapcontrol/shape_types.h"
#include "mapcontrol/geometry_appender.h"

namespace mapcontrol {

// Flattening drops Z/M flags first; multi-lines and multi-polygons fold into lines and polygons,
// and any other type gives 0.
int ShapeTypeOf(OGRwkbGeometryType type) {
    switch (wkbFlatten(type)) {
        case wkbPoint:
            return kPointShape;
        case wkbLineString:
        case wkbMultiLineString:
            return kLineShape;
        case wkbPolygon:
        case wkbMultiPolygon:
            return kPolygonShape;
        case wkbMultiPoint:
            return kMultiPointShape;
        default:
            return 0;
    }
}

// Points is the fallback, so multipoint and unknown (0) shape types both get point geometry.
int GeometryKindOf(int shapeType) {
    switch (shapeType) {
        case kLineShape:
            return FeatureGeometry::Lines;
        case kPolygonShape:
            return FeatureGeometry::Polygons;
        default:
            return FeatureGeometry::Points;
    }
}

namespace {

// is_transparent, paired with std::equal_to<>, lets the dictionary's find take a string_view
// without building a std::string per lookup.
struct BytesHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Appends one feature's attributes to the batch's columns, straight from OGR's field values.
class AttributeAppender {
  public:
    // Batch column i is filled from OGR field i, so the columns must follow the layer definition's
    // field order.
    AttributeAppender(RecordBatch& batch, const OGRFeatureDefn& defn) : batch_(batch) {
        for (int i = 0; i < defn.GetFieldCount(); ++i)
            ogrTypes_.push_back(defn.GetFieldDefn(i)->GetType());
        dictionaries_.resize(batch_.columns.size());
    }

    void Reserve(size_t rows) {
        for (size_t i = 0; i < batch_.columns.size(); ++i) {
            AttributeColumn& c = batch_.columns[i];
            // OFTInteger fields fill integers32 while OFTInteger64 fill integers, though both are
            // IntegerField; this mirrors the split in Append.
            if (ogrTypes_[i] == OFTInteger)
                c.integers32.reserve(rows);
            else if (c.type == IntegerField)
                c.integers.reserve(rows);
            if (c.type == RealField)
                c.reals.reserve(rows);
            if (c.type == TextField || c.type == DateField)
                c.codes.reserve(rows);
        }
    }

    void Append(const OGRFeature& feature) {
        for (size_t i = 0; i < batch_.columns.size(); ++i) {
            AttributeColumn& c = batch_.columns[i];
            const int field = static_cast<int>(i);
            // A null still pushes 0 or code 0, so every value array keeps one entry per row; only
            // isNull tells them apart.
            const bool null = !feature.IsFieldSetAndNotNull(field);
            if (null)
                MarkNull(c, rows_);
            else if (!c.isNull.empty())
                c.isNull.push_back(0);
            const OGRField* raw = feature.GetRawFieldRef(field);
            switch (ogrTypes_[i]) {
                case OFTInteger:
                    c.integers32.push_back(null ? 0 : raw->Integer);
                    break;
                case OFTInteger64:
                    c.integers.push_back(null ? 0 : raw->Integer64);
                    break;
                case OFTReal:
                    c.reals.push_back(null ? 0.0 : raw->Real);
                    break;
                case OFTString:
                    c.codes.push_back(null ? 0 : Code(i, raw->String));
                    break;
                // Dates and any other type go through OGR's string form and are coded like text.
                default:
                    c.codes.push_back(null ? 0 : Code(i, feature.GetFieldAsString(field)));
                    break;
            }
        }
        ++rows_;
    }

  private:
    // Columns without NULLs keep no flags: the first NULL brings them in for the rows so far.
    static void MarkNull(AttributeColumn& c, size_t row) {
        // Example: a first NULL at row 5 fills zeros for rows 0 to 4, then pushes 1, giving six
        // flags.
        if (c.isNull.empty())
            c.isNull.assign(row, 0);
        c.isNull.push_back(1);
    }

    uint32_t Code(size_t column, const char* value) {
        // Trailing spaces are trimmed, so "ab  " and "ab" share one code.
        std::string_view bytes(value);
        while (!bytes.empty() && bytes.back() == ' ') bytes.remove_suffix(1);
        auto& dictionary = dictionaries_[column];
        const auto it = dictionary.find(bytes);
        if (it != dictionary.end())
            return it->second;
        // Codes are positions in batch.texts[column], in order of first appearance: the first
        // distinct value gets 0, the next 1.
        std::vector<std::string>& texts = batch_.texts[column];
        const auto code = static_cast<uint32_t>(texts.size());
        texts.emplace_back(bytes);
        // The key is an owned copy because `bytes` views the feature's memory, which the next
        // GetNextFeature replaces.
        dictionary.emplace(std::string(bytes), code);
        return code;
    }

    RecordBatch& batch_;
    std::vector<OGRFieldType> ogrTypes_;
    std::vector<std::unordered_map<std::string, uint32_t, BytesHash, std::equal_to<>>>
        dictionaries_;
    size_t rows_ = 0;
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
    // Installed through scope_ while this object lives; keeps only the first message of CE_Failure
    // or worse, an empty one becoming "read error".
    static void CPL_STDCALL Handler(CPLErr type, CPLErrorNum /*number*/, const char* message) {
        auto* self = static_cast<ReadFailures*>(CPLGetErrorHandlerUserData());
        if (self && type >= CE_Failure && self->first_.isEmpty()) {
            self->first_ = QString::fromUtf8(message && *message ? message : "read error");
        }
    }

    QString first_;
    // Declared last, so the handler is installed after first_ exists and removed before first_ is
    // destroyed.
    const GdalErrorScope scope_{&Handler, this};
};

// Reservations come from the caller's estimates; the start arrays get one entry more than the
// records.
void Reserve(FeatureGeometry& g, bool singlePoints, size_t records, size_t vertices) {
    if (!singlePoints)
        g.bounds.reserve(records);
    g.hasGeometry.reserve(records);
    g.featurePartStart.reserve(records + 1);
    g.partStart.reserve(records + 1);
    g.partIsHole.reserve(records);
    g.xy.reserve(2 * vertices);
}

void ReadRecords(OGRLayer& layer, qint64 end, size_t expectedRecords, size_t expectedVertices,
                 RecordBatch& batch, ReadTicker* ticker) {
    FeatureGeometry& g = batch.geometry;
    const bool singlePoints = batch.shapeType == kPointShape;
    // A shape type of 0 is settled by the first feature whose geometry is present and not empty.
    bool kindKnown = batch.shapeType != 0;
    g.kind = GeometryKindOf(batch.shapeType);
    if (!batch.geometryIgnored)
        Reserve(g, singlePoints, expectedRecords, expectedVertices);
    GeometryAppender geometry(g, singlePoints);
    AttributeAppender attributes(batch, *layer.GetLayerDefn());
    attributes.Reserve(expectedRecords);
    ReadFailures failures;
    for (OGRFeatureUniquePtr feature(layer.GetNextFeature()); feature;
         feature.reset(layer.GetNextFeature())) {
        const qint64 fid = feature->GetFID();
        // A negative end reads to the layer's end; otherwise the batch stops at the first FID at
        // or past end.
        if (end >= 0 && fid >= end)
            break;
        const OGRGeometry* shape = feature->GetGeometryRef();
        if (!kindKnown && shape && !shape->IsEmpty()) {
            batch.shapeType = ShapeTypeOf(shape->getGeometryType());
            g.kind = GeometryKindOf(batch.shapeType);
            kindKnown = true;
        }
        // Compared against lastFid as the caller left it, so the first record is checked too.
        if (fid <= batch.lastFid)
            batch.ordered = false;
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
        if (!batch.geometryIgnored)
            geometry.Append(shape);
        attributes.Append(*feature);
        // A false Advance stops with batch.failure set, leaving the records read so far in place
        // and keepsBounds unset.
        if (ticker != nullptr && batch.read % ReadTicker::kStep == 0 &&
            !ticker->Advance(ReadTicker::kStep)) {
            batch.failure = QStringLiteral("read stopped");
            return;
        }
    }
    batch.keepsBounds = geometry.KeepsBounds();
    // Empty when GDAL reported no failure, so a clean read leaves batch.failure empty.
    batch.failure = failures.First();
}

}  // namespace

// Must precede ReadBatch: Code indexes batch.texts by column, one list per schema column.
void PrepareColumns(RecordBatch& batch, const std::vector<AttributeColumn>& schema) {
    batch.columns = schema;
    batch.texts.assign(schema.size(), {});
}

void ReadBatch(OGRLayer& layer, qint64 first, qint64 end, size_t expectedRecords,
               size_t expectedVertices, RecordBatch& batch, ReadTicker* ticker) {
    batch.first = first;
    if (ticker != nullptr && ticker->Stopped()) {
        batch.failure = QStringLiteral("read stopped");
        return;
    }
    try {
        layer.ResetReading();
        // After ResetReading, SetNextByIndex moves the cursor to record index `first`; index 0
        // needs no move.
        if (first > 0 && layer.SetNextByIndex(first) != OGRERR_NONE) {
            batch.failure = QStringLiteral("não foi possível chegar ao registro %1").arg(first);
            return;
        }
        ReadRecords(layer, end, expectedRecords, expectedVertices, batch, ticker);
    } catch (...) {  // out of memory on a huge file, above all: reported by the caller's thread
        batch.exception = std::current_exception();
    }
}

}  // namespace mapcontrol
