#pragma once

#include <memory>

#include <QString>

#include "mapcontrol/file_readers.h"

namespace mapreaders {

// A picture opened through GDAL for reading; null with `error` (GDAL's words) when GDAL cannot
// open it or it has no pixels.
std::unique_ptr<mapcontrol::RasterFile> OpenGdalRaster(const QString& nativePath, QString& error);

}  // namespace mapreaders
