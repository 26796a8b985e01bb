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

namespace mapcontrol {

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

// Appends one feature's geometry to the flat arrays.
class GeometryAppender {
  public:
    // A layer of single points keeps no bounds: each point is its own.
    GeometryAppender(FeatureGeometry& g, bool singlePoints) : g_(g), keepBounds_(!singlePoints) {}

    bool KeepsBounds() const { return keepBounds_; }

    void Append(const OGRGeometry* geometry) {
        box_ = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
        const size_t pointsBefore = g_.PointCount();
        if (geometry && !geometry->IsEmpty()) {
            if (g_.kind == FeatureGeometry::Points) {
                StartPart(false);
                AddPoints(geometry);
            } else {
                AddParts(geometry);
            }
        }
        const bool has = box_.left <= box_.right;
        if (!keepBounds_ && has && g_.PointCount() - pointsBefore != 1)
            KeepBoundsFromNowOn();
        g_.hasGeometry.push_back(has ? 1 : 0);
        if (keepBounds_)
            g_.bounds.push_back(has ? box_ : Rectangle{});
        g_.featurePartStart.push_back(static_cast<uint32_t>(g_.PartCount()));
        // A part that got no vertex (an empty point set) is dropped again.
        if (!has)
            Rollback();
    }

  private:
    // A feature of several points in a point layer: every feature gets its bounds after all.
    void KeepBoundsFromNowOn() {
        std::vector<Rectangle> bounds;
        bounds.reserve(g_.hasGeometry.capacity());
        for (size_t f = 0; f < g_.FeatureCount(); ++f) bounds.push_back(g_.Bounds(f));
        g_.bounds = std::move(bounds);
        keepBounds_ = true;
    }

    void StartPart(bool hole) {
        g_.partStart.push_back(g_.partStart.back());
        g_.partIsHole.push_back(hole ? 1 : 0);
    }

    void Rollback() {
        const uint32_t firstPart = g_.featurePartStart[g_.featurePartStart.size() - 2];
        g_.partStart.resize(firstPart + 1);
        g_.partIsHole.resize(firstPart);
        g_.featurePartStart.back() = firstPart;
    }

    void AddVertex(double x, double y) {
        g_.xy.push_back(x);
        g_.xy.push_back(y);
        ++g_.partStart.back();
        Extend(x, y);
    }

    void Extend(double x, double y) {
        box_.left = std::min(box_.left, x);
        box_.right = std::max(box_.right, x);
        box_.bottom = std::min(box_.bottom, y);
        box_.top = std::max(box_.top, y);
    }

    void AddCurve(const OGRSimpleCurve* curve, bool hole) {
        const int n = curve->getNumPoints();
        if (n == 0)
            return;
        StartPart(hole);
        // OGRRawPoint is a pair of doubles: the vertices land straight in the flat array.
        static_assert(sizeof(OGRRawPoint) == 2 * sizeof(double));
        const size_t first = g_.xy.size();
        g_.xy.resize(first + 2 * static_cast<size_t>(n));
        curve->getPoints(reinterpret_cast<OGRRawPoint*>(g_.xy.data() + first));
        g_.partStart.back() += static_cast<uint32_t>(n);
        for (size_t i = first; i < g_.xy.size(); i += 2) Extend(g_.xy[i], g_.xy[i + 1]);
    }

    void AddPoints(const OGRGeometry* geometry) {
        const OGRwkbGeometryType type = wkbFlatten(geometry->getGeometryType());
        if (type == wkbPoint) {
            const auto* point = geometry->toPoint();
            if (!point->IsEmpty())
                AddVertex(point->getX(), point->getY());
        } else if (OGR_GT_IsSubClassOf(type, wkbGeometryCollection)) {
            for (const OGRGeometry* part : *geometry->toGeometryCollection()) AddPoints(part);
        } else if (OGR_GT_IsCurve(type)) {
            std::unique_ptr<OGRLineString> line(geometry->toCurve()->CurveToLine());
            for (int i = 0; i < line->getNumPoints(); ++i) AddVertex(line->getX(i), line->getY(i));
        }
    }

    void AddParts(const OGRGeometry* geometry) {
        const OGRwkbGeometryType type = wkbFlatten(geometry->getGeometryType());
        if (type == wkbLineString || type == wkbLinearRing) {
            AddCurve(geometry->toSimpleCurve(), false);
        } else if (type == wkbPolygon) {
            const OGRPolygon* polygon = geometry->toPolygon();
            for (int r = 0; r < polygon->getNumInteriorRings() + 1; ++r) {
                const OGRLinearRing* ring =
                    r == 0 ? polygon->getExteriorRing() : polygon->getInteriorRing(r - 1);
                if (ring)
                    AddCurve(ring, r > 0 && g_.kind == FeatureGeometry::Polygons);
            }
        } else if (OGR_GT_IsSubClassOf(type, wkbGeometryCollection)) {
            for (const OGRGeometry* part : *geometry->toGeometryCollection()) AddParts(part);
        } else if (type == wkbPoint) {
            StartPart(false);
            AddPoints(geometry);
        } else {
            std::unique_ptr<OGRGeometry> linear(geometry->getLinearGeometry());
            if (linear && wkbFlatten(linear->getGeometryType()) != type)
                AddParts(linear.get());
        }
    }

    FeatureGeometry& g_;
    bool keepBounds_;
    Rectangle box_;
};

struct BytesHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Appends one feature's attributes to the batch's columns, straight from OGR's field values.
class AttributeAppender {
  public:
    AttributeAppender(RecordBatch& batch, const OGRFeatureDefn& defn) : batch_(batch) {
        for (int i = 0; i < defn.GetFieldCount(); ++i)
            ogrTypes_.push_back(defn.GetFieldDefn(i)->GetType());
        dictionaries_.resize(batch_.columns.size());
    }

    void Reserve(size_t rows) {
        for (size_t i = 0; i < batch_.columns.size(); ++i) {
            AttributeColumn& c = batch_.columns[i];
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
        if (c.isNull.empty())
            c.isNull.assign(row, 0);
        c.isNull.push_back(1);
    }

    uint32_t Code(size_t column, const char* value) {
        std::string_view bytes(value);
        while (!bytes.empty() && bytes.back() == ' ') bytes.remove_suffix(1);
        auto& dictionary = dictionaries_[column];
        const auto it = dictionary.find(bytes);
        if (it != dictionary.end())
            return it->second;
        std::vector<std::string>& texts = batch_.texts[column];
        const auto code = static_cast<uint32_t>(texts.size());
        texts.emplace_back(bytes);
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
    static void CPL_STDCALL Handler(CPLErr type, CPLErrorNum /*number*/, const char* message) {
        auto* self = static_cast<ReadFailures*>(CPLGetErrorHandlerUserData());
        if (self && type >= CE_Failure && self->first_.isEmpty()) {
            self->first_ = QString::fromUtf8(message && *message ? message : "read error");
        }
    }

    QString first_;
    const GdalErrorScope scope_{&Handler, this};
};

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
    bool kindKnown = batch.shapeType != 0;
    g.kind = GeometryKindOf(batch.shapeType);
    Reserve(g, singlePoints, expectedRecords, expectedVertices);
    GeometryAppender geometry(g, singlePoints);
    AttributeAppender attributes(batch, *layer.GetLayerDefn());
    attributes.Reserve(expectedRecords);
    ReadFailures failures;
    for (OGRFeatureUniquePtr feature(layer.GetNextFeature()); feature;
         feature.reset(layer.GetNextFeature())) {
        const qint64 fid = feature->GetFID();
        if (end >= 0 && fid >= end)
            break;
        const OGRGeometry* shape = feature->GetGeometryRef();
        if (!kindKnown && shape && !shape->IsEmpty()) {
            batch.shapeType = ShapeTypeOf(shape->getGeometryType());
            g.kind = GeometryKindOf(batch.shapeType);
            kindKnown = true;
        }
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
        geometry.Append(shape);
        attributes.Append(*feature);
        if (ticker != nullptr && batch.read % ReadTicker::kStep == 0 &&
            !ticker->Advance(ReadTicker::kStep)) {
            batch.failure = QStringLiteral("read stopped");
            return;
        }
    }
    batch.keepsBounds = geometry.KeepsBounds();
    batch.failure = failures.First();
}

}  // namespace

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
