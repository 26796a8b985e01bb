#include "mapcontrol/shapefile_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <ogr_geometry.h>
#include <ogrsf_frmts.h>
#include <QFileInfo>
#include <cstring>
#include <string>
#include <string_view>
#include <unordered_map>

#include "mapcontrol/projection_free_path.h"

namespace mapcontrol {

namespace {

// True when a .cpg sits beside the file (any case of the extension).
bool HasCodePageFile(const QString& nativePath) {
    const QFileInfo info(nativePath);
    const QString stem = info.path() + QLatin1Char('/') + info.completeBaseName();
    return QFileInfo::exists(stem + QStringLiteral(".cpg")) ||
           QFileInfo::exists(stem + QStringLiteral(".CPG")) ||
           QFileInfo::exists(stem + QStringLiteral(".Cpg"));
}

int ShapeTypeOf(OGRwkbGeometryType type) {
    switch (wkbFlatten(type)) {
        case wkbPoint:
            return 21;
        case wkbLineString:
        case wkbMultiLineString:
            return 22;
        case wkbPolygon:
        case wkbMultiPolygon:
            return 23;
        case wkbMultiPoint:
            return 25;
        default:
            return 0;
    }
}

int KindOf(int shapeType) {
    switch (shapeType) {
        case 22:
            return FeatureGeometry::Lines;
        case 23:
            return FeatureGeometry::Polygons;
        default:
            return FeatureGeometry::Points;
    }
}

// Appends one feature's geometry to the flat arrays.
class GeometryAppender {
  public:
    // A layer of single points keeps no bounds: each point is its own.
    GeometryAppender(FeatureGeometry& g, bool singlePoints) : g_(g), keepBounds_(!singlePoints) {}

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

// Turns the DBF's bytes into text: once per distinct value, not once per feature.
class TextDecoder {
  public:
    explicit TextDecoder(std::string encoding) : encoding_(std::move(encoding)) {
        if (!encoding_.empty() && !EQUAL(encoding_.c_str(), CPL_ENC_UTF8) &&
            !CPLCanRecode("a", encoding_.c_str(), CPL_ENC_UTF8)) {
            encoding_.clear();  // as GDAL itself does: the bytes are taken as they are
        }
        utf8_ = encoding_.empty() || EQUAL(encoding_.c_str(), CPL_ENC_UTF8);
    }

    QString Decode(std::string_view bytes) const {
        if (utf8_)
            return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
        const std::string text(bytes);
        char* utf8 = CPLRecode(text.c_str(), encoding_.c_str(), CPL_ENC_UTF8);
        QString decoded = QString::fromUtf8(utf8);
        CPLFree(utf8);
        return decoded;
    }

  private:
    std::string encoding_;
    bool utf8_ = true;
};

struct BytesHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// Appends one feature's attributes to the columns, straight from OGR's field values.
class AttributeAppender {
  public:
    AttributeAppender(AttributeTable& table, const OGRFeatureDefn& defn, const TextDecoder& text)
        : table_(table), text_(text) {
        for (int i = 0; i < defn.GetFieldCount(); ++i) {
            const OGRFieldDefn* fd = defn.GetFieldDefn(i);
            AttributeColumn c;
            c.name = text_.Decode(fd->GetNameRef());
            c.width = fd->GetWidth();
            c.precision = fd->GetPrecision();
            ogrTypes_.push_back(fd->GetType());
            switch (fd->GetType()) {
                case OFTInteger:
                case OFTInteger64:
                    c.type = IntegerField;
                    break;
                case OFTReal:
                    c.type = RealField;
                    break;
                case OFTDate:
                case OFTDateTime:
                    c.type = DateField;
                    break;
                default:
                    c.type = TextField;
                    break;
            }
            table_.AddColumn(std::move(c));
        }
        dictionaries_.resize(static_cast<size_t>(table_.FieldCount()));
    }

    void Reserve(size_t rows) {
        for (int i = 0; i < table_.FieldCount(); ++i) {
            AttributeColumn& c = table_.MutableColumn(i);
            if (ogrTypes_[static_cast<size_t>(i)] == OFTInteger)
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
        for (int i = 0; i < table_.FieldCount(); ++i) {
            AttributeColumn& c = table_.MutableColumn(i);
            const bool null = !feature.IsFieldSetAndNotNull(i);
            if (null)
                MarkNull(c, rows_);
            else if (!c.isNull.empty())
                c.isNull.push_back(0);
            const OGRField* raw = feature.GetRawFieldRef(i);
            switch (ogrTypes_[static_cast<size_t>(i)]) {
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
                    c.codes.push_back(null ? 0 : Code(i, feature.GetFieldAsString(i)));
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

    uint32_t Code(int column, const char* value) {
        std::string_view bytes(value);
        while (!bytes.empty() && bytes.back() == ' ') bytes.remove_suffix(1);
        auto& dictionary = dictionaries_[static_cast<size_t>(column)];
        const auto it = dictionary.find(bytes);
        if (it != dictionary.end())
            return it->second;
        AttributeColumn& c = table_.MutableColumn(column);
        const auto code = static_cast<uint32_t>(c.dictionary.size());
        c.dictionary.push_back(text_.Decode(bytes));
        dictionary.emplace(std::string(bytes), code);
        return code;
    }

    AttributeTable& table_;
    const TextDecoder& text_;
    std::vector<OGRFieldType> ogrTypes_;
    std::vector<std::unordered_map<std::string, uint32_t, BytesHash, std::equal_to<>>>
        dictionaries_;
    size_t rows_ = 0;
};

// Collects the first failure GDAL reports while it is alive, instead of printing it: a read error
// in the middle of the file still yields features (without geometry), so the loop alone cannot
// tell a damaged file from a good one.
class ReadFailures {
  public:
    ReadFailures() { CPLPushErrorHandlerEx(&Handler, this); }
    ~ReadFailures() { CPLPopErrorHandler(); }
    ReadFailures(const ReadFailures&) = delete;
    ReadFailures& operator=(const ReadFailures&) = delete;

    bool Any() const { return !first_.isEmpty(); }
    const QString& First() const { return first_; }

  private:
    static void CPL_STDCALL Handler(CPLErr type, CPLErrorNum /*number*/, const char* message) {
        auto* self = static_cast<ReadFailures*>(CPLGetErrorHandlerUserData());
        if (self && type >= CE_Failure && self->first_.isEmpty()) {
            self->first_ = QString::fromUtf8(message && *message ? message : "read error");
        }
    }

    QString first_;
};

}  // namespace

namespace {

GDALDatasetUniquePtr OpenDataset(const QString& nativePath, const char* const* options,
                                 QString& error) {
    if (!QFileInfo(nativePath).isFile()) {
        error = QStringLiteral("File not found: %1").arg(nativePath);
        return nullptr;
    }
    GDALAllRegister();
    const QByteArray path = ProjectionFreePath(nativePath);
    const char* const drivers[] = {"ESRI Shapefile", nullptr};
    GDALDatasetUniquePtr dataset(
        GDALDataset::Open(path.constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, options));
    if (!dataset || dataset->GetLayerCount() < 1) {
        error = QStringLiteral("Cannot read the shapefile %1: %2")
                    .arg(nativePath, QString::fromUtf8(CPLGetLastErrorMsg()));
        return nullptr;
    }
    return dataset;
}

// The encoding of the DBF's texts: the .cpg's when there is one, Windows-1252 otherwise.
std::string TextEncoding(OGRLayer& layer, bool hasCodePageFile) {
    if (!hasCodePageFile)
        return "CP1252";
    for (const char* item : {"ENCODING_FROM_CPG", "ENCODING_FROM_LDID"}) {
        if (const char* encoding = layer.GetMetadataItem(item, "SHAPEFILE"))
            return encoding;
    }
    return {};
}

}  // namespace

GDALDatasetUniquePtr OpenShapefile(const QString& nativePath, QString& error) {
    const char* const cp1252[] = {"ENCODING=CP1252", nullptr};
    return OpenDataset(nativePath, HasCodePageFile(nativePath) ? nullptr : cp1252, error);
}

std::shared_ptr<LayerData> ReadShapefile(const QString& nativePath, QString& error) {
    // Texts come as the file's bytes and are decoded once per distinct value below.
    const char* const raw[] = {"ENCODING=", nullptr};
    GDALDatasetUniquePtr dataset = OpenDataset(nativePath, raw, error);
    if (!dataset)
        return nullptr;
    OGRLayer* layer = dataset->GetLayer(0);
    auto data = std::make_shared<LayerData>();
    data->shapeType = ShapeTypeOf(layer->GetGeomType());

    const GIntBig count = layer->GetFeatureCount(TRUE);
    const size_t rows = count > 0 ? static_cast<size_t>(count) : 0;
    FeatureGeometry& g = data->geometry;
    const bool singlePoints = data->shapeType == 21;
    if (!singlePoints)
        g.bounds.reserve(rows);
    g.hasGeometry.reserve(rows);
    g.featurePartStart.reserve(rows + 1);
    g.partStart.reserve(rows + 1);
    g.partIsHole.reserve(rows);
    // The .shp holds 16 bytes per vertex plus headers: a close upper bound for the vertices.
    // A point layer holds one vertex per record.
    const qint64 shpBytes = QFileInfo(nativePath).size();
    if (singlePoints)
        g.xy.reserve(2 * rows);
    else if (shpBytes > 100)
        g.xy.reserve(static_cast<size_t>((shpBytes - 100) / 8));

    const TextDecoder text(TextEncoding(*layer, HasCodePageFile(nativePath)));
    AttributeAppender attributes(data->table, *layer->GetLayerDefn(), text);
    attributes.Reserve(rows);
    GeometryAppender appender(g, singlePoints);
    bool kindKnown = data->shapeType != 0;
    g.kind = KindOf(data->shapeType);
    layer->ResetReading();
    ReadFailures failures;
    bool ordered = true;
    qint64 lastFid = -1;
    size_t read = 0;
    for (OGRFeatureUniquePtr feature(layer->GetNextFeature()); feature;
         feature.reset(layer->GetNextFeature())) {
        const OGRGeometry* geometry = feature->GetGeometryRef();
        if (!kindKnown && geometry && !geometry->IsEmpty()) {
            data->shapeType = ShapeTypeOf(geometry->getGeometryType());
            g.kind = KindOf(data->shapeType);
            kindKnown = true;
        }
        const qint64 fid = feature->GetFID();
        if (fid <= lastFid)
            ordered = false;
        // FIDs are kept only when they are not simply 0, 1, 2, ... (deleted records skipped).
        if (data->fids.empty() && fid != static_cast<qint64>(read)) {
            data->fids.reserve(rows);
            for (size_t i = 0; i < read; ++i) data->fids.push_back(static_cast<qint64>(i));
        }
        if (!data->fids.empty() || fid != static_cast<qint64>(read))
            data->fids.push_back(fid);
        lastFid = fid;
        ++read;
        appender.Append(geometry);
        attributes.Append(*feature);
    }
    if (!ordered) {
        error =
            QStringLiteral("Cannot read the shapefile %1: features out of order").arg(nativePath);
        return nullptr;
    }
    // A damaged file is refused whole: a layer with part of its features silently missing their
    // geometry would be believed.
    if (failures.Any()) {
        error =
            QStringLiteral("Cannot read the shapefile %1: %2").arg(nativePath, failures.First());
        return nullptr;
    }
    data->table.SetRowCount(static_cast<int>(read));
    data->table.ShrinkToFit();
    // Giving back a small over-reservation would copy the whole array for little gain.
    if (g.xy.capacity() > g.xy.size() + g.xy.size() / 8)
        g.xy.shrink_to_fit();
    g.partStart.shrink_to_fit();
    g.partIsHole.shrink_to_fit();
    data->fids.shrink_to_fit();

    bool first = true;
    for (size_t f = 0; f < g.FeatureCount(); ++f) {
        if (!g.hasGeometry[f])
            continue;
        const Rectangle b = g.Bounds(f);
        Rectangle& e = data->extent;
        e = first ? b
                  : Rectangle{std::min(e.left, b.left), std::max(e.right, b.right),
                              std::max(e.top, b.top), std::min(e.bottom, b.bottom)};
        first = false;
    }
    return data;
}

}  // namespace mapcontrol
