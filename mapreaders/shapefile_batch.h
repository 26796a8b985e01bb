#pragma once

#include <cstdint>
#include <exception>
#include <string>
#include <vector>

#include <ogrsf_frmts.h>
#include <QString>

#include "mapcontrol/attribute_table.h"
#include "mapcontrol/feature_geometry.h"
#include "mapcontrol/read_progress.h"

namespace mapreaders {

// A run of a shapefile's records, read by one thread through its own dataset handle. Texts are
// kept as the file's bytes, one entry per distinct value, and decoded when the batches are joined.
struct RecordBatch {
    int shapeType = 0;  // the layer's; when 0, set from the first feature with geometry
    mapcontrol::FeatureGeometry geometry;
    // The layer's columns, holding this batch's rows; text columns hold codes into `texts`.
    std::vector<mapcontrol::AttributeColumn> columns;
    std::vector<std::vector<std::string>> texts;  // per column, the bytes of each code
    // FID of each feature; empty when they run first, first + 1, ... without a gap.
    std::vector<qint64> fids;
    qint64 first = 0;
    size_t read = 0;
    qint64 firstFid = -1;
    qint64 lastFid = -1;
    bool ordered = true;
    // Only the attributes and FIDs are read: the geometry comes from elsewhere.
    bool geometryIgnored = false;
    bool keepsBounds = false;  // geometry.bounds is filled (always, but for single points)
    QString failure;           // GDAL's first error while reading, if any
    std::exception_ptr exception;
};

// The batch's columns and text lists, empty, as the layer declares its fields.
void PrepareColumns(RecordBatch& batch, const std::vector<mapcontrol::AttributeColumn>& schema);

// Counts a record read into the batch, with its FID (the order check is the caller's).
void NoteRecord(RecordBatch& batch, qint64 fid, size_t expectedRecords);

// Reads records first .. end - 1 of `layer` (deleted records skipped; end < 0: to the last) into
// `batch`, which holds the layer's empty columns and shape type. `expectedRecords` and
// `expectedVertices` size the arrays ahead. Never throws: a failure lands in the batch. A ticker
// hears the records read and may stop the read (the batch then fails).
void ReadBatch(OGRLayer& layer, qint64 first, qint64 end, size_t expectedRecords,
               size_t expectedVertices, RecordBatch& batch,
               mapcontrol::ReadTicker* ticker = nullptr);

// The map control's shape type (21 point, 22 line, 23 polygon, 25 multipoint; 0 unknown) and the
// geometry kind it is drawn as.
int ShapeTypeOf(OGRwkbGeometryType type);
int GeometryKindOf(int shapeType);

}  // namespace mapreaders
