#include "mapreaders/shapefile_reader.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>

#include <ogr_geometry.h>
#include <ogrsf_frmts.h>
#include <QFileInfo>
#include <cstring>
#include <future>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "mapcontrol/run_on_threads.h"
#include "mapcontrol/shape_types.h"
#include "mapcontrol/shapefile_fault.h"
#include "mapreaders/dbf_records.h"
#include "mapreaders/projection_free_path.h"
#include "mapreaders/record_batch_join.h"
#include "mapreaders/shapefile_batch.h"
#include "mapreaders/shapefile_geometry.h"

namespace mapreaders {

namespace {

// How often a read whose attributes are in asks whether to stop while its geometry goes on.
constexpr std::chrono::milliseconds kStopAskedEvery{20};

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
    if (!mapcontrol::ShapefileFault(nativePath).isEmpty()) {
        error = mapcontrol::ShapefileReadError(nativePath, {});
        return nullptr;
    }
    RegisterShapefileDriver();
    const QByteArray path = ProjectionFreePath(nativePath);
    const char* const drivers[] = {"ESRI Shapefile", nullptr};
    GDALDatasetUniquePtr dataset(
        GDALDataset::Open(path.constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, options));
    if (!dataset || dataset->GetLayerCount() < 1) {
        error = mapcontrol::ShapefileReadError(nativePath, QString::fromUtf8(CPLGetLastErrorMsg()));
        return nullptr;
    }
    return dataset;
}

// A read stopped through its progress function: no layer, and no fault of the file.
QString StoppedError(const QString& nativePath) {
    return QStringLiteral("A leitura de %1 foi interrompida").arg(nativePath);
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

// A reader is worth a thread of its own from this many records on.
constexpr size_t kMinRecordsPerReader = 4096;
// Lines and polygons are read in several batches per reader, so that their vertices are copied
// into the layer in small steps, each batch given back as soon as it is copied (see JoinBatches).
// A point layer's batches are mostly its columns, which are copied on one thread anyway: one batch
// per reader keeps them few and large.
constexpr size_t kBatchesPerReader = 4;
// Every handle on a shapefile holds its record index (8 bytes a record) while it reads.
constexpr qint64 kIndexBytesPerRecord = 8;

// One reader per core, fewer for a small file, and no more extra handles than the file's own size
// pays for in index memory: a file of small records (points) is read on fewer threads than one of
// large polygons, so that reading it fast does not double the memory it needs.
size_t ReaderCount(size_t records, qint64 shpBytes, int threads) {
    if (threads > 0)
        return static_cast<size_t>(threads);
    const size_t machine = mapcontrol::UsableCores();
    const qint64 indexBytes =
        std::max<qint64>(1, kIndexBytesPerRecord * static_cast<qint64>(records));
    const auto affordable = static_cast<size_t>(1 + shpBytes / indexBytes);
    return std::clamp<size_t>(std::min(records / kMinRecordsPerReader, affordable), 1, machine);
}

std::vector<mapcontrol::AttributeColumn> Schema(const OGRFeatureDefn& defn,
                                                const TextDecoder& text) {
    std::vector<mapcontrol::AttributeColumn> columns;
    for (int i = 0; i < defn.GetFieldCount(); ++i) {
        const OGRFieldDefn* fd = defn.GetFieldDefn(i);
        mapcontrol::AttributeColumn c;
        c.name = text.Decode(fd->GetNameRef());
        c.width = fd->GetWidth();
        c.precision = fd->GetPrecision();
        switch (fd->GetType()) {
            case OFTInteger:
            case OFTInteger64:
                c.type = mapcontrol::IntegerField;
                break;
            case OFTReal:
                c.type = mapcontrol::RealField;
                break;
            case OFTDate:
            case OFTDateTime:
                c.type = mapcontrol::DateField;
                break;
            default:
                c.type = mapcontrol::TextField;
                break;
        }
        columns.push_back(std::move(c));
    }
    return columns;
}

template <typename Bound, typename End>
void ReadBatchesThroughOwnHandle(const QByteArray& path, size_t first, size_t last, Bound bound,
                                 End end, size_t records, size_t vertices,
                                 std::vector<RecordBatch>& batches,
                                 mapcontrol::ReadTicker& ticker) {
    try {
        const char* const raw[] = {"ENCODING=", nullptr};
        const char* const drivers[] = {"ESRI Shapefile", nullptr};
        GDALDatasetUniquePtr own(
            GDALDataset::Open(path.constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, raw));
        for (size_t k = first; k < last; ++k) {
            if (!own || own->GetLayerCount() < 1) {
                batches[k].failure = QStringLiteral("não foi possível abrir o arquivo de novo");
                continue;
            }
            ReadBatch(*own->GetLayer(0), bound(k), end(k), records, vertices, batches[k], &ticker);
        }
    } catch (...) {
        batches[first].exception = std::current_exception();
    }
}

// Reads the records of every batch on `readers` threads, each reading its share of the batches in
// record order through its own handle on the file (OGR handles are not shared between threads);
// the first reader is this thread, through `layer`. Several batches per reader let the join copy
// and give back memory in small steps.
void ReadBatches(OGRLayer& layer, const QByteArray& path, size_t readers, size_t records,
                 size_t vertices, std::vector<RecordBatch>& batches,
                 mapcontrol::ReadTicker& ticker) {
    const size_t n = batches.size();
    const auto bound = [&](size_t k) { return static_cast<qint64>(records * k / n); };
    const auto end = [&](size_t k) { return k + 1 == n ? qint64{-1} : bound(k + 1); };
    // The first batch's arrays become the layer's: they are reserved for the whole file. Records
    // are not all the same size: room for twice a batch's share of the vertices. Either costs
    // address space only, never memory, until it is filled.
    const size_t batchRecords = (records + n - 1) / n;
    const size_t batchVertices = 2 * vertices / n;
    const auto share = [&](size_t reader) {
        return std::pair(n * reader / readers, n * (reader + 1) / readers);
    };
    std::vector<std::thread> workers;
    workers.reserve(readers - 1);
    for (size_t r = 1; r < readers; ++r) {
        workers.emplace_back([&, r] {
            const auto [first, last] = share(r);
            ReadBatchesThroughOwnHandle(path, first, last, bound, end, batchRecords, batchVertices,
                                        batches, ticker);
        });
    }
    const auto [first, last] = share(0);
    for (size_t k = first; k < last; ++k) {
        ReadBatch(layer, bound(k), end(k), k == 0 ? records : batchRecords,
                  k == 0 ? vertices : batchVertices, batches[k], &ticker);
    }
    for (std::thread& worker : workers) worker.join();
}

// Why the batches cannot make a layer; empty when they can.
QString BatchesFault(const std::vector<RecordBatch>& batches) {
    qint64 lastFid = -1;
    for (const RecordBatch& batch : batches) {
        if (batch.exception)
            std::rethrow_exception(batch.exception);
        // A damaged file is refused whole: a layer with part of its features silently missing
        // their geometry would be believed.
        if (!batch.failure.isEmpty())
            return batch.failure;
        if (!batch.ordered || (batch.read > 0 && batch.firstFid <= lastFid))
            return QStringLiteral("registros fora de ordem");
        if (batch.read > 0)
            lastFid = batch.lastFid;
    }
    return {};
}

mapcontrol::Rectangle ExtentOf(const mapcontrol::FeatureGeometry& g) {
    mapcontrol::Rectangle e;
    bool first = true;
    for (size_t f = 0; f < g.FeatureCount(); ++f) {
        if (!g.hasGeometry[f])
            continue;
        const mapcontrol::Rectangle b = g.Bounds(f);
        e = first ? b
                  : mapcontrol::Rectangle{std::min(e.left, b.left), std::max(e.right, b.right),
                                          std::max(e.top, b.top), std::min(e.bottom, b.bottom)};
        first = false;
    }
    return e;
}

// What every read shares once the features are in memory: arrays trimmed, extent, index started.
void Finish(mapcontrol::LayerData& data) {
    data.table.ShrinkToFit();
    mapcontrol::FeatureGeometry& g = data.geometry;
    // Giving back a small over-reservation would copy the whole array for little gain.
    if (g.xy.capacity() > g.xy.size() + g.xy.size() / 8)
        g.xy.shrink_to_fit();
    g.partStart.shrink_to_fit();
    g.partIsHole.shrink_to_fit();
    data.fids.shrink_to_fit();
    data.extent = ExtentOf(g);
    data.StartIndex();
}

}  // namespace

std::shared_ptr<mapcontrol::LayerData> ReadShapefileWithOgr(
    const QString& nativePath, QString& error, int threads,
    const mapcontrol::ReadProgress& progress) {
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
    const size_t vertices = shapeType == mapcontrol::kPointShape ? records
                            : shpBytes > 100 ? static_cast<size_t>((shpBytes - 100) / 16)
                                             : 0;
    const TextDecoder text(TextEncoding(*layer, HasCodePageFile(nativePath)));
    const std::vector<mapcontrol::AttributeColumn> schema = Schema(*layer->GetLayerDefn(), text);
    // The shape type of a layer that does not declare it comes from its first feature.
    const size_t readers = shapeType == 0 ? 1 : ReaderCount(records, shpBytes, threads);
    const bool points =
        shapeType == mapcontrol::kPointShape || shapeType == mapcontrol::kMultiPointShape;
    std::vector<RecordBatch> batches(readers == 1 ? 1
                                     : points     ? readers
                                                  : kBatchesPerReader * readers);
    for (RecordBatch& batch : batches) {
        batch.shapeType = shapeType;
        PrepareColumns(batch, schema);
    }
    mapcontrol::ReadTicker ticker(progress, static_cast<qint64>(records));
    ReadBatches(*layer, ProjectionFreePath(nativePath), readers, records, vertices, batches,
                ticker);
    dataset.reset();
    if (ticker.Stopped()) {
        error = StoppedError(nativePath);
        return nullptr;
    }
    if (const QString fault = BatchesFault(batches); !fault.isEmpty()) {
        error = mapcontrol::ShapefileReadError(nativePath, fault);
        return nullptr;
    }
    auto data = std::make_shared<mapcontrol::LayerData>();
    data->shapeType = batches.front().shapeType;
    JoinBatches(batches, text, *data);
    Finish(*data);
    return data;
}

namespace {

// What the read takes from OGR's dataset before it closes it: the dataset holds its own copy of
// the whole record index, as large as a point layer's coordinates, which the read does not need.
struct LayerDescription {
    int shapeType = 0;
    size_t records = 0;
    std::string encoding;
    std::unique_ptr<OGRFeatureDefn> fields;
};

LayerDescription Describe(OGRLayer& layer, const QString& nativePath) {
    LayerDescription d;
    d.shapeType = ShapeTypeOf(layer.GetGeomType());
    const GIntBig count = layer.GetFeatureCount(TRUE);
    d.records = count > 0 ? static_cast<size_t>(count) : 0;
    d.encoding = TextEncoding(layer, HasCodePageFile(nativePath));
    d.fields.reset(layer.GetLayerDefn()->Clone());
    return d;
}

// The description from the .dbf alone, and the shape type from the .shp's header: GDAL opening
// the whole shapefile reads all of its .shx first, where nothing can stop it. Nullopt when the
// table or the header does not answer; the whole shapefile's open then tells.
std::optional<LayerDescription> DescribeFromTable(const QString& nativePath) {
    const int shapeType = ShapeTypeInHeader(nativePath);
    const QString dbf = DbfPath(nativePath);
    if (shapeType == 0 || dbf.isEmpty() || !mapcontrol::ShapefileFault(nativePath).isEmpty())
        return std::nullopt;
    RegisterShapefileDriver();
    const char* const options[] = {"ENCODING=", nullptr};
    const char* const drivers[] = {"ESRI Shapefile", nullptr};
    const GDALDatasetUniquePtr dataset(GDALDataset::Open(
        TableOnlyPath(dbf).constData(), GDAL_OF_VECTOR | GDAL_OF_READONLY, drivers, options));
    if (!dataset || dataset->GetLayerCount() < 1)
        return std::nullopt;
    LayerDescription d = Describe(*dataset->GetLayer(0), nativePath);
    d.shapeType = shapeType;
    return d;
}

// The attributes and FIDs of every feature, the geometry left unread: straight from the .dbf, or
// through OGR, on a handle of its own, when that read does not answer for the file. The layer's
// shape type is the caller's.
void ReadAttributes(const QString& nativePath, const OGRFeatureDefn& fields,
                    const std::vector<mapcontrol::AttributeColumn>& schema, size_t records,
                    mapcontrol::ReadTicker& ticker, RecordBatch& batch) {
    const int shapeType = batch.shapeType;
    PrepareColumns(batch, schema);
    batch.geometryIgnored = true;
    if (ReadDbfRecords(nativePath, fields, records, ticker, batch) == DbfRead::Read)
        return;
    batch = RecordBatch{};
    batch.shapeType = shapeType;
    batch.geometryIgnored = true;
    PrepareColumns(batch, schema);
    const char* const raw[] = {"ENCODING=", nullptr};
    QString error;
    const GDALDatasetUniquePtr dataset = OpenDataset(nativePath, raw, error);
    if (!dataset) {
        batch.failure = error;
        return;
    }
    OGRLayer& layer = *dataset->GetLayer(0);
    layer.SetIgnoredFields(std::array<const char*, 2>{"OGR_GEOMETRY", nullptr}.data());
    ReadBatch(layer, 0, -1, records, 0, batch, &ticker);
}

// True when the geometry read and the attributes read make one layer: neither damaged, and as
// many records in the .shp as the .dbf names.
bool Agree(const ShapeRecords& shapes, const RecordBatch& batch, int shapeType) {
    const auto last = batch.fids.empty() ? static_cast<qint64>(batch.read) - 1 : batch.fids.back();
    return batch.failure.isEmpty() && shapes.plain && shapes.shapeType == shapeType &&
           last < static_cast<qint64>(shapes.geometry.FeatureCount()) &&
           (!batch.fids.empty() || batch.read == shapes.geometry.FeatureCount());
}

}  // namespace

std::shared_ptr<mapcontrol::LayerData> ReadShapefile(const QString& nativePath, QString& error,
                                                     int threads,
                                                     const mapcontrol::ReadProgress& progress) {
    LayerDescription layer;
    if (std::optional<LayerDescription> table = DescribeFromTable(nativePath)) {
        layer = std::move(*table);
    } else {
        const char* const raw[] = {"ENCODING=", nullptr};
        const GDALDatasetUniquePtr dataset = OpenDataset(nativePath, raw, error);
        if (!dataset)
            return nullptr;
        layer = Describe(*dataset->GetLayer(0), nativePath);
    }
    const int shapeType = layer.shapeType;
    if (shapeType == 0)
        return ReadShapefileWithOgr(nativePath, error, threads, progress);
    const size_t records = layer.records;
    const TextDecoder text(layer.encoding);
    const std::vector<mapcontrol::AttributeColumn> schema = Schema(*layer.fields, text);
    RecordBatch batch;
    batch.shapeType = shapeType;
    // The attributes tell how far the read is; the geometry, read beside them, stops with them.
    mapcontrol::ReadTicker ticker(progress, static_cast<qint64>(records));
    std::atomic<bool> stop{false};
    ShapeRecords shapes;
    std::exception_ptr geometryException;
    const auto readGeometry = [&] {
        try {
            shapes = ReadShapeRecords(nativePath, stop);
        } catch (...) {  // out of memory on a huge file, above all
            geometryException = std::current_exception();
            stop = true;
        }
    };
    if (threads == 1) {
        ReadAttributes(nativePath, *layer.fields, schema, records, ticker, batch);
        stop = !batch.failure.isEmpty() || batch.exception || ticker.Stopped();
        readGeometry();
    } else {
        std::promise<void> geometryRead;
        std::future<void> geometryEnded = geometryRead.get_future();
        std::thread geometry([&] {
            readGeometry();
            geometryRead.set_value();
        });
        ReadAttributes(nativePath, *layer.fields, schema, records, ticker, batch);
        if (batch.exception || !batch.failure.isEmpty() || ticker.Stopped())
            stop = true;
        // The attributes of a big layer are read long before its geometry: the one reading
        // them still asks, while the geometry goes on, whether the read is to stop.
        while (!stop && geometryEnded.wait_for(kStopAskedEvery) == std::future_status::timeout) {
            if (!ticker.Advance(0))
                stop = true;
        }
        geometry.join();
    }
    if (ticker.Stopped()) {
        error = StoppedError(nativePath);
        return nullptr;
    }
    if (geometryException)
        std::rethrow_exception(geometryException);
    if (batch.exception)
        std::rethrow_exception(batch.exception);
    // Damage, records of another type, or a .dbf and a .shp that do not agree: OGR's answer.
    if (!Agree(shapes, batch, shapeType))
        return ReadShapefileWithOgr(nativePath, error, threads, progress);
    auto data = std::make_shared<mapcontrol::LayerData>();
    data->shapeType = shapeType;
    if (!batch.fids.empty())
        KeepRecords(shapes.geometry, batch.fids);
    batch.geometry = std::move(shapes.geometry);
    batch.keepsBounds = !batch.geometry.bounds.empty();
    std::vector<RecordBatch> batches;
    batches.push_back(std::move(batch));
    JoinBatches(batches, text, *data);
    Finish(*data);
    return data;
}

}  // namespace mapreaders
