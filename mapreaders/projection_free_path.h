#pragma once

#include <QByteArray>
#include <QString>

namespace mapcontrol {

// The GDAL file name under which a shapefile opens with its .prj out of sight. The map draws in
// the file's own units and never uses the coordinate system, yet GDAL reads and identifies the
// .prj through PROJ for every feature read, which costs more than reading a small layer. The name
// goes through a read-only file-system view that reports every .prj as absent and passes
// everything else to GDAL's own file access unchanged.
QByteArray ProjectionFreePath(const QString& nativePath);

}  // namespace mapcontrol
