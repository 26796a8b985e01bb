#include "mapcontrol/shapefile_reader.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <ogr_geometry.h>
#include <ogrsf_frmts.h>
#include <QFileInfo>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "mapcontrol/layer_piece_join.h"
#include "mapcontrol/projection_free_path.h"
#include "mapcontrol/shapefile_piece.h"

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

}  // namespace

namespace {

// Only the shapefile driver: GDAL's whole set of drivers costs some 8 MB of memory to register,
// which a map of shapefiles never uses; a picture layer registers them all when it opens.
void RegisterShapefileDriver() {
    static std::once_flag once;
    std::call_once(once, [] {
        if (GDALGetDriverByName("ESRI Shapefile") == nullptr)
            RegisterOGRShape();
    });
}

GDALDatasetUniquePtr OpenDataset(const QString& nativePath, const char* const* options,
                                 QString& error) {
    if (!QFileInfo(nativePath).isFile()) {
        error = QStringLiteral("File not found: %1").arg(nativePath);
        return nullptr;
    }
    RegisterShapefileDriver();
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

namespace {

// A piece is worth a thread of its own from this many records on.
constexpr size_t kMinRecordsPerPiece = 4096;
// Every handle on a shapefile holds its record index (8 bytes a record) while it reads.
constexpr qint64 kIndexBytesPerRecord = 8;

// One piece per core, fewer for a small file, and no more extra handles than the file's own size
// pays for in index memory: a file of small records (points) is read on fewer threads than one of
// large polygons, so that reading it fast does not double the memory it needs.
size_t PieceCount(size_t records, qint64 shpBytes, int threads) {
    if (threads > 0)
        return static_cast<size_t>(threads);
    const size_t machine = std::max(1u, std::thread::hardware_concurrency());
    const qint64 indexBytes =
        std::max<qint64>(1, kIndexBytesPerRecord * static_cast<qint64>(records));
    const auto affordable = static_cast<size_t>(1 + shpBytes / indexBytes);
    return std::clamp<size_t>(std::min(records / kMinRecordsPerPiece, affordable), 1, machine);
}

std::vector<AttributeColumn> Schema(const OGRFeatureDefn& defn, const TextDecoder& text) {
    std::vector<AttributeColumn> columns;
    for (int i = 0; i < defn.GetFieldCount(); ++i) {
        const OGRFieldDefn* fd = defn.GetFieldDefn(i);
        AttributeColumn c;
        c.name = text.Decode(fd->GetNameRef());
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
        columns.push_back(std::move(c));
    }
    return columns;
}

void ReadPieceThroughOwnHandle(const QByteArray& path, qint64 first, qint64 end, size_t records,
                               size_t vertices, LayerPiece& piece) {
    try {
        const char* const raw[] = {"ENCODING=", nullptr};
        const char* const drivers[] = {"ESRI Shapefile", nullptr};
        GDALDatasetUniquePtr own(
            GDALDataset::Open(path.constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, raw));
        if (!own || own->GetLayerCount() < 1) {
            piece.failure = QStringLiteral("cannot open the file again");
            return;
        }
        ReadPiece(*own->GetLayer(0), first, end, records, vertices, piece);
    } catch (...) {
        piece.exception = std::current_exception();
    }
}

// Reads the records of every piece, the first on this thread through `layer`, each other on a
// thread of its own through its own handle on the file (OGR handles are not shared between
// threads).
void ReadPieces(OGRLayer& layer, const QByteArray& path, size_t records, size_t vertices,
                std::vector<LayerPiece>& pieces) {
    const size_t n = pieces.size();
    const auto bound = [&](size_t k) { return static_cast<qint64>(records * k / n); };
    // The first piece's arrays become the layer's: they are reserved for the whole file. Records
    // are not all the same size: room for twice a piece's share of the vertices. Either costs
    // address space only, never memory, until it is filled.
    const size_t pieceRecords = (records + n - 1) / n;
    const size_t pieceVertices = 2 * vertices / n;
    std::vector<std::thread> workers;
    workers.reserve(n - 1);
    for (size_t k = 1; k < n; ++k) {
        workers.emplace_back([&, k] {
            const qint64 end = k + 1 == n ? -1 : bound(k + 1);
            ReadPieceThroughOwnHandle(path, bound(k), end, pieceRecords, pieceVertices, pieces[k]);
        });
    }
    ReadPiece(layer, 0, n == 1 ? -1 : bound(1), records, vertices, pieces.front());
    for (std::thread& worker : workers) worker.join();
}

// Why the pieces cannot make a layer; empty when they can.
QString PiecesFault(const std::vector<LayerPiece>& pieces) {
    qint64 lastFid = -1;
    for (const LayerPiece& piece : pieces) {
        if (piece.exception)
            std::rethrow_exception(piece.exception);
        // A damaged file is refused whole: a layer with part of its features silently missing
        // their geometry would be believed.
        if (!piece.failure.isEmpty())
            return piece.failure;
        if (!piece.ordered || (piece.read > 0 && piece.firstFid <= lastFid))
            return QStringLiteral("features out of order");
        if (piece.read > 0)
            lastFid = piece.lastFid;
    }
    return {};
}

Rectangle ExtentOf(const FeatureGeometry& g) {
    Rectangle e;
    bool first = true;
    for (size_t f = 0; f < g.FeatureCount(); ++f) {
        if (!g.hasGeometry[f])
            continue;
        const Rectangle b = g.Bounds(f);
        e = first ? b
                  : Rectangle{std::min(e.left, b.left), std::max(e.right, b.right),
                              std::max(e.top, b.top), std::min(e.bottom, b.bottom)};
        first = false;
    }
    return e;
}

}  // namespace

std::shared_ptr<LayerData> ReadShapefile(const QString& nativePath, QString& error, int threads) {
    // Texts come as the file's bytes and are decoded once per distinct value when joined.
    const char* const raw[] = {"ENCODING=", nullptr};
    GDALDatasetUniquePtr dataset = OpenDataset(nativePath, raw, error);
    if (!dataset)
        return nullptr;
    OGRLayer* layer = dataset->GetLayer(0);
    const int shapeType = ShapeTypeOf(layer->GetGeomType());
    const GIntBig count = layer->GetFeatureCount(TRUE);
    const size_t records = count > 0 ? static_cast<size_t>(count) : 0;
    // The .shp holds 16 bytes per vertex plus headers: a close upper bound for the vertices.
    // A point layer holds one vertex per record.
    const qint64 shpBytes = QFileInfo(nativePath).size();
    const size_t vertices = shapeType == 21  ? records
                            : shpBytes > 100 ? static_cast<size_t>((shpBytes - 100) / 16)
                                             : 0;
    const TextDecoder text(TextEncoding(*layer, HasCodePageFile(nativePath)));
    const std::vector<AttributeColumn> schema = Schema(*layer->GetLayerDefn(), text);
    // The shape type of a layer that does not declare it comes from its first feature.
    std::vector<LayerPiece> pieces(shapeType == 0 ? 1 : PieceCount(records, shpBytes, threads));
    for (LayerPiece& piece : pieces) {
        piece.shapeType = shapeType;
        PrepareColumns(piece, schema);
    }
    ReadPieces(*layer, ProjectionFreePath(nativePath), records, vertices, pieces);
    dataset.reset();
    if (const QString fault = PiecesFault(pieces); !fault.isEmpty()) {
        error = QStringLiteral("Cannot read the shapefile %1: %2").arg(nativePath, fault);
        return nullptr;
    }
    auto data = std::make_shared<LayerData>();
    data->shapeType = pieces.front().shapeType;
    JoinPieces(pieces, text, *data);
    data->table.ShrinkToFit();
    FeatureGeometry& g = data->geometry;
    // Giving back a small over-reservation would copy the whole array for little gain.
    if (g.xy.capacity() > g.xy.size() + g.xy.size() / 8)
        g.xy.shrink_to_fit();
    g.partStart.shrink_to_fit();
    g.partIsHole.shrink_to_fit();
    data->fids.shrink_to_fit();
    data->extent = ExtentOf(g);
    return data;
}

}  // namespace mapcontrol
