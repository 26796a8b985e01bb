#pragma once

#include <ogrsf_frmts.h>
#include <QString>

#include "mapcontrol/read_progress.h"
#include "mapreaders/shapefile_batch.h"

namespace mapreaders {

// The .dbf beside the shapefile, any case of the extension; empty when there is none.
QString DbfPath(const QString& shapefilePath);

enum class DbfRead {
    Read,     // every record is in the batch
    NotMine,  // the file holds something only OGR answers for: read it through OGR
};

// Reads the attributes and FIDs of every record of the shapefile's .dbf straight from the file
// into `batch`, which holds the layer's empty columns as OGR declares them in `defn`: the values
// and texts OGR gives for the file opened without recoding (texts trimmed of blanks, blank and
// starred numbers, blank and zero dates as NULL, deleted records left out). NotMine, with the batch
// to be thrown away, for anything it does not answer for exactly as OGR would: field types other
// than text, number and date, a number or date written in another form, a record count other
// than `shapeRecords`, a file cut short. A stop heard from `ticker` fails the batch.
DbfRead ReadDbfRecords(const QString& shapefilePath, const OGRFeatureDefn& defn,
                       size_t shapeRecords, mapcontrol::ReadTicker& ticker, RecordBatch& batch);

}  // namespace mapreaders
