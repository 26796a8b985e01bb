#pragma once

// Pictures for the tests of the remote compositing: solid colours, JPEG replies, and the blend
// of one byte as the rule states it, to check composed pictures at chosen pixels.

#include <QBuffer>
#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QString>

#include <cmath>

#include "platform/paths.h"
#include "platform/program_folder.h"

namespace viewer_tests {

inline QImage SolidPicture(QSize size, QColor colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

// The picture as a JPEG file's bytes (Qt's own encoder, best quality).
inline QByteArray JpegBytes(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPG", 100);
    return bytes;
}

// b + floor((g - b) f / 256), the blend of one colour byte.
inline int BlendedByte(int g, int b, int f) {
    return b + static_cast<int>(std::floor((g - b) * f / 256.0));
}

// The pixel that blending `fore` over `back` with factor f gives, colour bytes only.
inline QRgb BlendedPixel(QRgb fore, QRgb back, int f) {
    return qRgb(BlendedByte(qRed(fore), qRed(back), f), BlendedByte(qGreen(fore), qGreen(back), f),
                BlendedByte(qBlue(fore), qBlue(back), f));
}

inline QRgb Colour(const QImage& image, int x, int y) {
    return image.pixel(x, y) | 0xFF000000u;
}

// The native path of a file in the program folder.
inline QString ProgramFolderPath(const QString& name) {
    return platform::ToNativePath(platform::ProgramFile(name));
}

inline QImage ReadPicture(const QString& name) {
    return QImage(ProgramFolderPath(name)).convertToFormat(QImage::Format_RGB32);
}

}  // namespace viewer_tests
