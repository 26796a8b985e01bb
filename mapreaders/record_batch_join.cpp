#include "mapreaders/record_batch_join.h"
#include "mapcontrol/run_on_threads.h"

#include <cpl_string.h>

#include <algorithm>
#include <string_view>
#include <unordered_map>

namespace mapreaders {

TextDecoder::TextDecoder(std::string encoding) : encoding_(std::move(encoding)) {
    if (!encoding_.empty() && !EQUAL(encoding_.c_str(), CPL_ENC_UTF8) &&
        !CPLCanRecode("a", encoding_.c_str(), CPL_ENC_UTF8)) {
        encoding_.clear();  // as GDAL itself does: the bytes are taken as they are
    }
    utf8_ = encoding_.empty() || EQUAL(encoding_.c_str(), CPL_ENC_UTF8);
}

QString TextDecoder::Decode(std::string_view bytes) const {
    if (utf8_)
        return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
    const std::string text(bytes);
    char* utf8 = CPLRecode(text.c_str(), encoding_.c_str(), CPL_ENC_UTF8);
    QString decoded = QString::fromUtf8(utf8);
    CPLFree(utf8);
    return decoded;
}

namespace {

template <typename V>
void Release(V& v) {
    V().swap(v);
}

template <typename V>
void AppendAndRelease(V& to, V& from) {
    to.insert(to.end(), from.begin(), from.end());
    Release(from);
}

// Appends a batch's offsets (without their leading 0) shifted by `base`.
void AppendOffsets(mapcontrol::LayerArray<uint32_t>& to, mapcontrol::LayerArray<uint32_t>& from,
                   size_t base) {
    for (size_t i = 1; i < from.size(); ++i) to.push_back(from[i] + static_cast<uint32_t>(base));
    Release(from);
}

struct BytesHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

// A batch's geometry; its vertices too with `vertices`, else they come later. `pointBase` is where
// its vertices start.
void AppendGeometry(mapcontrol::FeatureGeometry& g, RecordBatch& batch, bool bounds,
                    size_t pointBase, bool vertices) {
    mapcontrol::FeatureGeometry& p = batch.geometry;
    if (bounds && batch.keepsBounds) {
        AppendAndRelease(g.bounds, p.bounds);
    } else if (bounds) {
        for (size_t f = 0; f < p.FeatureCount(); ++f) g.bounds.push_back(p.Bounds(f));
    }
    const size_t partBase = g.PartCount();
    AppendOffsets(g.partStart, p.partStart, pointBase);
    AppendOffsets(g.featurePartStart, p.featurePartStart, partBase);
    AppendAndRelease(g.partIsHole, p.partIsHole);
    AppendAndRelease(g.hasGeometry, p.hasGeometry);
    if (vertices)
        AppendAndRelease(g.xy, p.xy);
}

// The batches' vertices after the first batch's, copied on several threads at once, each batch's
// memory given back as soon as it is copied: the first touch of the layer's memory (most of the
// join's time for lines and polygons) is shared among the cores, and the join holds at most one
// batch per thread more than the layer.
void AppendVertices(mapcontrol::FeatureGeometry& g, std::vector<RecordBatch>& batches) {
    std::vector<size_t> at(batches.size(), 0);
    size_t points = g.PointCount();
    for (size_t k = 1; k < batches.size(); ++k) {
        at[k] = points;
        points += batches[k].geometry.PointCount();
    }
    g.xy.resize(2 * points);  // left uninitialised: every value is copied below
    const size_t threads = std::min<size_t>(batches.size() - 1, mapcontrol::UsableCores());
    mapcontrol::RunOnThreads(threads, [&](size_t t) {
        for (size_t k = 1 + t; k < batches.size(); k += threads) {
            auto& xy = batches[k].geometry.xy;
            std::copy(xy.begin(), xy.end(), g.xy.begin() + static_cast<std::ptrdiff_t>(2 * at[k]));
            Release(xy);
        }
    });
}

// The layer's dictionary code of each of the batch's codes; new texts are decoded on the way.
std::vector<uint32_t> Merge(
    std::vector<std::string>& texts, mapcontrol::AttributeColumn& c,
    std::unordered_map<std::string, uint32_t, BytesHash, std::equal_to<>>& known,
    const TextDecoder& text) {
    std::vector<uint32_t> global;
    global.reserve(texts.size());
    for (std::string& bytes : texts) {
        const auto [it, added] = known.try_emplace(std::move(bytes), 0);
        if (added) {
            it->second = static_cast<uint32_t>(c.dictionary.size());
            c.dictionary.push_back(text.Decode(it->first));
        }
        global.push_back(it->second);
    }
    Release(texts);
    return global;
}

void AppendColumn(mapcontrol::AttributeColumn& c, size_t rowsBefore, RecordBatch& batch, size_t i,
                  const std::vector<uint32_t>& global) {
    mapcontrol::AttributeColumn& p = batch.columns[i];
    // A NULL keeps code 0, as when read in one batch.
    for (size_t r = 0; r < p.codes.size(); ++r) {
        const bool null = !p.isNull.empty() && p.isNull[r] != 0;
        c.codes.push_back(null || global.empty() ? 0 : global[p.codes[r]]);
    }
    Release(p.codes);
    AppendAndRelease(c.integers, p.integers);
    AppendAndRelease(c.integers32, p.integers32);
    AppendAndRelease(c.reals, p.reals);
    // Columns without NULLs keep no flags: the first NULL brings them in for the rows before.
    if (!p.isNull.empty() && c.isNull.empty())
        c.isNull.assign(rowsBefore, 0);
    if (!c.isNull.empty() && p.isNull.empty())
        c.isNull.insert(c.isNull.end(), batch.read, 0);
    else
        AppendAndRelease(c.isNull, p.isNull);
}

void JoinFids(std::vector<RecordBatch>& batches, std::vector<qint64>& fids) {
    bool plain = true;
    size_t base = 0;
    for (const RecordBatch& batch : batches) {
        plain = plain && batch.fids.empty() && static_cast<qint64>(base) == batch.first;
        base += batch.read;
    }
    if (plain)
        return;
    fids.reserve(base);
    for (RecordBatch& batch : batches) {
        if (batch.fids.empty()) {
            for (size_t k = 0; k < batch.read; ++k)
                fids.push_back(batch.first + static_cast<qint64>(k));
        } else {
            fids.insert(fids.end(), batch.fids.begin(), batch.fids.end());
            Release(batch.fids);
        }
    }
}

}  // namespace

void JoinBatches(std::vector<RecordBatch>& batches, const TextDecoder& text,
                 mapcontrol::LayerData& data) {
    JoinFids(batches, data.fids);
    RecordBatch& head = batches.front();
    // The first batch's arrays become the layer's (they were reserved for the whole file); the
    // others follow one by one, each given back as soon as it is copied, so the join holds little
    // more memory than the layer.
    bool bounds = false;
    for (const RecordBatch& batch : batches) bounds = bounds || batch.keepsBounds;
    mapcontrol::FeatureGeometry& g = data.geometry;
    g = std::move(head.geometry);
    if (bounds && !head.keepsBounds) {
        g.bounds.reserve(g.hasGeometry.capacity());
        for (size_t f = 0; f < g.FeatureCount(); ++f) g.bounds.push_back(g.Bounds(f));
    }
    std::vector<std::unordered_map<std::string, uint32_t, BytesHash, std::equal_to<>>> known(
        head.columns.size());
    for (size_t i = 0; i < head.columns.size(); ++i) {
        mapcontrol::AttributeColumn c = std::move(head.columns[i]);
        Merge(head.texts[i], c, known[i], text);  // the first batch's codes are the layer's
        data.table.AddColumn(std::move(c));
    }
    // A point layer's vertices are a small part of it: they go with the rest of each batch.
    const bool verticesLater = g.kind != mapcontrol::FeatureGeometry::Points;
    size_t rows = head.read;
    size_t points = g.PointCount();
    for (size_t k = 1; k < batches.size(); ++k) {
        const size_t batchPoints = batches[k].geometry.PointCount();
        AppendGeometry(g, batches[k], bounds, points, !verticesLater);
        points += batchPoints;
        for (size_t i = 0; i < batches[k].columns.size(); ++i) {
            mapcontrol::AttributeColumn& c = data.table.MutableColumn(static_cast<int>(i));
            const std::vector<uint32_t> global = Merge(batches[k].texts[i], c, known[i], text);
            AppendColumn(c, rows, batches[k], i, global);
        }
        rows += batches[k].read;
    }
    data.table.SetRowCount(static_cast<int>(rows));
    if (verticesLater && batches.size() > 1)
        AppendVertices(g, batches);
}

}  // namespace mapreaders
