#pragma once

// Why a shapefile cannot be read, in words a user can act on: the files of the set that are
// missing or shorter than their headers say.

#include <QString>

namespace mapcontrol {

// What is wrong with the shapefile `nativePath` and its index (.shx): missing, or shorter than its
// header says (a reader would take the records that are there and never tell), or of another
// kind. Empty when both look whole. Reads two headers only.
QString ShapefileFault(const QString& nativePath);

// The message of a shapefile that cannot be read: its file, and why (the fault found in its
// files; else `detail`, the reader's own words, or a plain "the file is damaged").
QString ShapefileReadError(const QString& nativePath, const QString& detail);

}  // namespace mapcontrol
