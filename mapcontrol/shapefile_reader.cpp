#include "mapcontrol/shapefile_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <ogr_geometry.h>
#include <ogrsf_frmts.h>
#include <QFileInfo>
#include <QHash>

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
    explicit GeometryAppender(FeatureGeometry& g) : g_(g) {}

    void Append(const OGRGeometry* geometry) {
        box_ = {std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(),
                -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::infinity()};
        if (geometry && !geometry->IsEmpty()) {
            if (g_.kind == FeatureGeometry::Points) {
                StartPart(false);
                AddPoints(geometry);
            } else {
                AddParts(geometry);
            }
        }
        const bool has = box_.left <= box_.right;
        g_.hasGeometry.push_back(has ? 1 : 0);
        g_.bounds.push_back(has ? box_ : Rectangle{});
        g_.featurePartStart.push_back(static_cast<uint32_t>(g_.PartCount()));
        // A part that got no vertex (an empty point set) is dropped again.
        if (!has)
            Rollback();
    }

  private:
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
    Rectangle box_;
};

// Appends one feature's attributes to the columns.
class AttributeAppender {
  public:
    AttributeAppender(AttributeTable& table, const OGRFeatureDefn& defn) : table_(table) {
        for (int i = 0; i < defn.GetFieldCount(); ++i) {
            const OGRFieldDefn* fd = defn.GetFieldDefn(i);
            AttributeColumn c;
            c.name = QString::fromUtf8(fd->GetNameRef());
            c.width = fd->GetWidth();
            c.precision = fd->GetPrecision();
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
            c.isNull.reserve(rows);
            if (c.type == IntegerField)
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
            c.isNull.push_back(null ? 1 : 0);
            switch (c.type) {
                case IntegerField:
                    c.integers.push_back(null ? 0 : feature.GetFieldAsInteger64(i));
                    break;
                case RealField:
                    c.reals.push_back(null ? 0.0 : feature.GetFieldAsDouble(i));
                    break;
                default:
                    c.codes.push_back(null ? 0 : Code(i, feature.GetFieldAsString(i)));
                    break;
            }
        }
    }

  private:
    uint32_t Code(int column, const char* utf8) {
        QString text = QString::fromUtf8(utf8);
        qsizetype end = text.size();
        while (end > 0 && text[end - 1] == QLatin1Char(' ')) --end;
        text.truncate(end);
        auto& dictionary = dictionaries_[static_cast<size_t>(column)];
        const auto it = dictionary.constFind(text);
        if (it != dictionary.constEnd())
            return it.value();
        AttributeColumn& c = table_.MutableColumn(column);
        const auto code = static_cast<uint32_t>(c.dictionary.size());
        c.dictionary.push_back(text);
        dictionary.insert(text, code);
        return code;
    }

    AttributeTable& table_;
    std::vector<QHash<QString, uint32_t>> dictionaries_;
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

GDALDatasetUniquePtr OpenShapefile(const QString& nativePath, QString& error) {
    if (!QFileInfo(nativePath).isFile()) {
        error = QStringLiteral("File not found: %1").arg(nativePath);
        return nullptr;
    }
    GDALAllRegister();
    const QByteArray path = nativePath.toUtf8();
    const char* const drivers[] = {"ESRI Shapefile", nullptr};
    const char* const cp1252[] = {"ENCODING=CP1252", nullptr};
    GDALDatasetUniquePtr dataset(GDALDataset::Open(path.constData(),
                                                   GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers,
                                                   HasCodePageFile(nativePath) ? nullptr : cp1252));
    if (!dataset || dataset->GetLayerCount() < 1) {
        error = QStringLiteral("Cannot read the shapefile %1: %2")
                    .arg(nativePath, QString::fromUtf8(CPLGetLastErrorMsg()));
        return nullptr;
    }
    return dataset;
}

std::shared_ptr<LayerData> ReadShapefile(const QString& nativePath, QString& error) {
    GDALDatasetUniquePtr dataset = OpenShapefile(nativePath, error);
    if (!dataset)
        return nullptr;
    OGRLayer* layer = dataset->GetLayer(0);
    auto data = std::make_shared<LayerData>();
    data->shapeType = ShapeTypeOf(layer->GetGeomType());

    const GIntBig count = layer->GetFeatureCount(TRUE);
    const size_t rows = count > 0 ? static_cast<size_t>(count) : 0;
    FeatureGeometry& g = data->geometry;
    g.bounds.reserve(rows);
    g.hasGeometry.reserve(rows);
    g.featurePartStart.reserve(rows + 1);
    data->fids.reserve(rows);
    // The .shp holds 16 bytes per vertex plus headers: a close upper bound for the vertices.
    const qint64 shpBytes = QFileInfo(nativePath).size();
    if (shpBytes > 100)
        g.xy.reserve(static_cast<size_t>((shpBytes - 100) / 8));

    AttributeAppender attributes(data->table, *layer->GetLayerDefn());
    attributes.Reserve(rows);
    GeometryAppender appender(g);
    bool kindKnown = data->shapeType != 0;
    g.kind = KindOf(data->shapeType);
    layer->ResetReading();
    ReadFailures failures;
    bool ordered = true;
    for (OGRFeatureUniquePtr feature(layer->GetNextFeature()); feature;
         feature.reset(layer->GetNextFeature())) {
        const OGRGeometry* geometry = feature->GetGeometryRef();
        if (!kindKnown && geometry && !geometry->IsEmpty()) {
            data->shapeType = ShapeTypeOf(geometry->getGeometryType());
            g.kind = KindOf(data->shapeType);
            kindKnown = true;
        }
        if (!data->fids.empty() && feature->GetFID() <= data->fids.back())
            ordered = false;
        data->fids.push_back(feature->GetFID());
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
    data->table.SetRowCount(static_cast<int>(data->fids.size()));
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
        const Rectangle& b = g.bounds[f];
        Rectangle& e = data->extent;
        e = first ? b
                  : Rectangle{std::min(e.left, b.left), std::max(e.right, b.right),
                              std::max(e.top, b.top), std::min(e.bottom, b.bottom)};
        first = false;
    }
    data->index.Build(g.bounds, g.hasGeometry);
    return data;
}

}  // namespace mapcontrol
