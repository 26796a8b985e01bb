#pragma once

#include <functional>
#include <memory>

#include <gdal_priv.h>
#include <QString>

#include "mapcontrol/layer_data.h"

namespace mapcontrol {

// Opens a shapefile for reading, its DBF texts decoded by the .cpg file or, without one, as
// Windows-1252. Null when it cannot be opened; `error` then says why.
GDALDatasetUniquePtr OpenShapefile(const QString& nativePath, QString& error);

// Told how many of the file's records were read (done of total) every few thousand records; false
// stops the read.
using ReadProgress = std::function<bool(qint64 done, qint64 total)>;

// Reads every feature of the shapefile into memory, in FID order, and starts building its spatial
// index in the background. The geometry is read through shapelib straight into the layer's
// arrays while OGR reads the attributes beside it, on a second thread; a file that reader does
// not answer for as OGR would (damaged, mixed record types) is read by ReadShapefileWithOgr.
// Null on failure, with `error`; null with an empty `error` when `progress` stopped the read.
std::shared_ptr<LayerData> ReadShapefile(const QString& nativePath, QString& error,
                                         const ReadProgress& progress = {});

// Reads the shapefile through OGR alone, geometry included. A large file is read in runs of
// records on `threads` threads (0: as many as the machine has cores, fewer for a small file); the
// layer read is the same whatever their number.
std::shared_ptr<LayerData> ReadShapefileWithOgr(const QString& nativePath, QString& error,
                                                int threads = 0, const ReadProgress& progress = {});

}  // namespace mapcontrol
