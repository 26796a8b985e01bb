// Pictures of the map for files, the clipboard and the printer.
#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

#include "mapcontrol/emf_paint_device.h"
#include "mapcontrol/map.h"
#include "mapcontrol/picture_files.h"

namespace mapcontrol {

namespace {

// Printers have far more dots than the map has detail; this keeps the picture small.
constexpr int kPrintDotsPerInch = 150;
// No export is asked for pictures larger than this on a side.
constexpr double kMaxExportSide = 1 << 20;

}  // namespace

QImage Map::RenderToImage(QSize pixels) {
    if (pixels.isEmpty()) {
        return {};
    }
    if (!image_.isNull() && image_.size() == pixels && pixels == size()) {
        return image_;
    }
    RenderJob job(CurrentSettings(pixels));
    return job.Run();
}

bool Map::ExportMap(int type, const QString& nativeFile, double scale) {
    if (!std::isfinite(scale) || scale <= 0 || width() * scale > kMaxExportSide ||
        height() * scale > kMaxExportSide) {
        return false;
    }
    const QSize pixels(std::max(1, static_cast<int>(std::lround(width() * scale))),
                       std::max(1, static_cast<int>(std::lround(height() * scale))));
    switch (type) {
        case ExportBitmapFile:
            return SaveBitmapFile(RenderToImage(pixels), nativeFile);
        case ExportClipboard:
            QGuiApplication::clipboard()->setImage(
                RenderToImage(pixels).convertToFormat(QImage::Format_RGB32));
            return true;
        case ExportMetafile:
            return SaveMetafile(pixels, nativeFile);
        default:
            return false;
    }
}

bool Map::SaveMetafile(QSize pixels, const QString& nativeFile) {
    if (nativeFile.isEmpty()) {
        return false;
    }
    return WriteThroughTemporary(nativeFile, [&](const QString& temporary) {
        EmfPaintDevice device(temporary, pixels);
        QPainter painter;
        if (!painter.begin(&device)) {
            return false;
        }
        RenderJob job(CurrentSettings(pixels));
        job.Draw(painter);
        painter.end();
        return device.Finish();
    });
}

bool Map::PrintMap(const QString& title, const QString& nativeFile, bool landscape) {
    if (nativeFile.isEmpty()) {
        if (QPrinterInfo::defaultPrinter().isNull()) {
            return false;
        }
        QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        return PrintMap(printer, title, landscape);
    }
    return WriteThroughTemporary(nativeFile, [&](const QString& temporary) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(temporary);
        return PrintMap(printer, title, landscape);
    });
}

bool Map::PrintMap(QPrinter& printer, const QString& title, bool landscape) {
    printer.setDocName(title);
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const QSize shape = size().expandedTo(QSize(1, 1)).scaled(page.size(), Qt::KeepAspectRatio);
    // Centred on the page, as large as the page allows.
    const QRect target(
        QPoint((page.width() - shape.width()) / 2, (page.height() - shape.height()) / 2), shape);
    const double dotsPerPixel = std::max(1.0, double(printer.resolution()) / kPrintDotsPerInch);
    const QSize pixels(std::max(1, static_cast<int>(shape.width() / dotsPerPixel)),
                       std::max(1, static_cast<int>(shape.height() / dotsPerPixel)));
    painter.drawImage(target, RenderToImage(pixels));
    return painter.end();
}

}  // namespace mapcontrol
