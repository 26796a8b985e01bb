#pragma once

#include <memory>

#include <gdal_priv.h>
#include <QString>

#include "mapcontrol/layer_data.h"
#include "mapcontrol/read_progress.h"

namespace mapcontrol {

// Opens a shapefile for reading, its DBF texts decoded by the .cpg file or, without one, as
// Windows-1252. Null when it cannot be opened; `error` then says why.
GDALDatasetUniquePtr OpenShapefile(const QString& nativePath, QString& error);

// Reads every feature of the shapefile into memory, in FID order. Null on failure, with `error`.
// A large file is read in runs of records on `threads` threads (0: as many as the machine has
// cores, fewer for a small file); the layer read is the same whatever their number. `progress`
// hears how many records were read and may stop the read (null, `error` saying so).
std::shared_ptr<LayerData> ReadShapefile(const QString& nativePath, QString& error, int threads = 0,
                                         const ReadProgress& progress = {});

}  // namespace mapcontrol
