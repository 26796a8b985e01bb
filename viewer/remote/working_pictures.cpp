/*
 * Provides the working pictures that the remote sources share: paths of working files in the
 * program folder, white canvases with a picture drawn stretched or at the origin, one picture
 * drawn over another, and picture files loaded and saved through native paths.
 */
#include "viewer/remote/working_pictures.h"

#include <QImageReader>
#include <QPainter>

#include "mapcontrol/picture_files.h"
#include "platform/paths.h"
#include "platform/program_folder.h"

namespace remote {

QString WorkingFile(const char* name) {
    return platform::ProgramFile(QString::fromLatin1(name));
}

QImage PictureOfSize(QSize size, const QImage& source, Placement placement) {
    // A negative width or height becomes 0, so (-5, 10) gives (0, 10); that picture is null and is
    // returned as it is.
    QImage picture(size.expandedTo(QSize(0, 0)), QImage::Format_RGB32);
    picture.fill(Qt::white);
    if (source.isNull() || picture.isNull()) {
        return picture;
    }
    QPainter painter(&picture);
    if (placement == Placement::Stretched) {
        painter.drawImage(picture.rect(), source);
    } else {
        painter.drawImage(0, 0, source);
    }
    return picture;
}

QImage DrawnOver(const QImage& canvas, QSize size, const QImage& picture) {
    // Painting detaches the implicitly shared QImage, so the caller's canvas stays unchanged.
    QImage result = canvas.isNull() ? PictureOfSize(size, QImage(), Placement::AtOrigin) : canvas;
    if (!picture.isNull() && !result.isNull()) {
        QPainter painter(&result);
        painter.drawImage(0, 0, picture);
    }
    return result;
}

QImage LoadPictureFile(const QString& windowsPath) {
    // A missing file gives a null picture; an unreadable one gives the null image that read()
    // returns.
    if (!platform::FileExists(windowsPath)) {
        return {};
    }
    QImageReader reader(platform::ToNativePath(windowsPath));
    return reader.read();
}

platform::SaveResult SavePictureFile(const QImage& picture, const QString& windowsPath) {
    return mapcontrol::SaveBitmapFile(picture, platform::ToNativePath(windowsPath));
}

QString SaveFailureMessage(const QString& windowsPath, const QString& reason) {
    return platform::WithSaveFailureReason(
        QStringLiteral("Não foi possível gravar o arquivo %1").arg(windowsPath), reason);
}

}  // namespace remote
