#pragma once

#include <memory>

#include <QString>

#include "mapcontrol/file_readers.h"

namespace mapcontrol {

// A picture opened through GDAL for reading; null with `error` (GDAL's words) when GDAL cannot
// open it or it has no pixels.
std::unique_ptr<RasterFile> OpenGdalRaster(const QString& nativePath, QString& error);

}  // namespace mapcontrol
