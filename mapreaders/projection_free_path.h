#pragma once

#include <QByteArray>
#include <QString>

namespace mapreaders {

// The GDAL file name under which a shapefile opens with its .prj out of sight. The map draws in
// the file's own units and never uses the coordinate system, yet GDAL reads and identifies the
// .prj through PROJ for every feature read, which costs more than reading a small layer. The name
// goes through a read-only file-system view that reports every .prj as absent and passes
// everything else to GDAL's own file access unchanged.
QByteArray ProjectionFreePath(const QString& nativePath);

// The same view of a shapefile's .dbf with the .shp and .shx out of sight too: GDAL opens the
// table alone, reading its header, where with its geometry beside it GDAL reads the whole .shx
// before the open returns (seconds for millions of records, in which no one can stop it).
QByteArray TableOnlyPath(const QString& nativeDbfPath);

}  // namespace mapreaders
