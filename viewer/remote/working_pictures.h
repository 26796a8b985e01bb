#pragma once

// The pictures that the remote sources and the memory screens leave in the program folder, and
// the small picture operations they share.

#include <QImage>
#include <QSize>
#include <QString>

#include "platform/file_writer.h"

namespace remote {

// Working files in the program folder, overwritten on every use.
inline constexpr char kRemoteReplyFile[] = "temp.jpg";    // the reply as the server sent it
inline constexpr char kRemotePictureFile[] = "temp.bmp";  // the remote half of the blend
inline constexpr char kMapPictureFile[] = "temp1.bmp";    // the map half of the blend
inline constexpr char kMemory1File[] = "fox1.bmp";
inline constexpr char kMemory2File[] = "fox2.bmp";

// The Windows path of a working file ("C:\Quintara\temp.bmp").
QString WorkingFile(const char* name);

enum class Placement { Stretched, AtOrigin };

// A white 32-bit picture of `size` with `source` drawn over it: stretched to the whole picture,
// or unscaled from the top-left corner (a smaller source leaves a white margin at the right
// and bottom, a larger one is cut). A null source leaves it white.
QImage PictureOfSize(QSize size, const QImage& source, Placement placement);

// `canvas` with `picture` drawn over it unscaled from the top-left corner; an empty canvas is
// first a white one of `size` (a picture box that showed nothing yet).
QImage DrawnOver(const QImage& canvas, QSize size, const QImage& picture);

// The picture in a file; a null picture when the file is missing or cannot be read.
QImage LoadPictureFile(const QString& windowsPath);

// Writes a BMP file, which replaces the old one only once it is whole; a failure leaves the old
// file, if any, as it was.
platform::SaveResult SavePictureFile(const QImage& picture, const QString& windowsPath);
// The message of a failed save, with why it failed when known.
QString SaveFailureMessage(const QString& windowsPath, const QString& reason);

}  // namespace remote
