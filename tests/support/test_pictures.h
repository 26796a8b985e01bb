#pragma once

// Pictures made on the spot through GDAL for the image tests: tiled GeoTIFFs, damaged copies and
// a hostile header.

#include <QString>

#include "mapcontrol/geometry.h"

namespace support {

// Writes an uncompressed, tiled (256 x 256), north-up RGB GeoTIFF of width x height pixels
// covering `box`, every pixel of the colour (red, green, blue). Returns `path`.
QString WriteTiledGeoTiff(const QString& path, int width, int height,
                          const mapcontrol::Rectangle& box, int red, int green, int blue);

// Cuts the file to `fraction` of its size, as an interrupted copy leaves it.
void TruncateFile(const QString& path, double fraction);

// A 300-byte TIFF whose header claims one grey strip of 2147483647 x 1 pixels. Returns `path`.
QString WriteHugeStripTiff(const QString& path);

}  // namespace support
