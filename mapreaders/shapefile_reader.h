#pragma once

#include <memory>

#include <gdal_priv.h>
#include <QString>

#include "mapcontrol/layer_data.h"
#include "mapcontrol/read_progress.h"

namespace mapreaders {

// Opens a shapefile for reading, its DBF texts decoded by the .cpg file or, without one, as
// Windows-1252. Null when it cannot be opened; `error` then says why.
GDALDatasetUniquePtr OpenShapefile(const QString& nativePath, QString& error);

// Reads every feature of the shapefile into memory, in FID order, and starts building its spatial
// index in the background. Null on failure, with `error`. The geometry is read straight into the
// layer's arrays while OGR reads the attributes beside it (on a second thread unless `threads` is
// 1); a file that reader does not answer for as OGR would (damaged, mixed record types) is read by
// ReadShapefileWithOgr on `threads` threads. `progress` hears how many records were read and may
// stop the read (null, `error` saying so).
std::shared_ptr<mapcontrol::LayerData> ReadShapefile(const QString& nativePath, QString& error,
                                                     int threads = 0,
                                                     const mapcontrol::ReadProgress& progress = {});

// Reads the shapefile through OGR alone, geometry included. A large file is read in runs of
// records on `threads` threads (0: as many as the machine has cores, fewer for a small file); the
// layer read is the same whatever their number.
std::shared_ptr<mapcontrol::LayerData> ReadShapefileWithOgr(
    const QString& nativePath, QString& error, int threads = 0,
    const mapcontrol::ReadProgress& progress = {});

}  // namespace mapreaders
