#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

namespace platform {

// A decoded picture, or the error that stopped decoding: `error` is the number the
// error is reported under (jpeg_errors.h) and `message` its text "JPEG error #<n>".
struct JpegResult {
    QImage image;
    int error = 0;
    QString message;
    bool cancelled = false;  // "Cancelar" stopped the decoding: no picture, nothing to say
    bool Ok() const { return error == 0 && !image.isNull(); }
};

// The pixel size a JPEG's header gives, read without decoding any pixel; empty when the header
// cannot be read.
std::optional<QSize> JpegPixelSize(const QByteArray& data);

// Decodes a JPEG. A picture beyond the pixel budget (64 million pixels) is refused from its
// header, before any pixel memory is taken. Called on the window thread, the decoding runs as
// long work (see long_work.h): the windows repaint and "Cancelar" stops it.
JpegResult DecodeJpeg(const QByteArray& data);
JpegResult DecodeJpegFile(const QString& windowsPath);

}  // namespace platform
