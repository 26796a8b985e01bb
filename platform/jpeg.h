#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

namespace platform {

// A decoded picture, or the error that stopped decoding: `error` is the system's JPEG error
// number and `message` its text "JPEG error #<n>".
struct JpegResult {
    QImage image;
    int error = 0;
    QString message;
    bool Ok() const { return error == 0 && !image.isNull(); }
};

JpegResult DecodeJpeg(const QByteArray& data);
JpegResult DecodeJpegFile(const QString& windowsPath);

}  // namespace platform
