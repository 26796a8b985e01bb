// Pictures of the map for files, the clipboard and the printer.
#include <QBuffer>
#include <QClipboard>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <cmath>

#include "mapcontrol/emf_paint_device.h"
#include "mapcontrol/map.h"
#include "mapcontrol/picture_files.h"
#include "platform/file_writer.h"

namespace mapcontrol {

namespace {

// Printers have far more dots than the map has detail; this keeps the picture small.
constexpr int kPrintDotsPerInch = 150;
// No export is asked for pictures larger than this on a side.
constexpr double kMaxExportSide = 1 << 20;

// The map centred on the page, as large as the page allows.
void DrawOnPage(Map& map, QPainter& painter, const QPageLayout& layout, int dotsPerInch) {
    const QRect page = layout.paintRectPixels(dotsPerInch);
    const QSize shape = map.size().expandedTo(QSize(1, 1)).scaled(page.size(), Qt::KeepAspectRatio);
    const QRect target(
        QPoint((page.width() - shape.width()) / 2, (page.height() - shape.height()) / 2), shape);
    const double dotsPerPixel = std::max(1.0, double(dotsPerInch) / kPrintDotsPerInch);
    const QSize pixels(std::max(1, static_cast<int>(shape.width() / dotsPerPixel)),
                       std::max(1, static_cast<int>(shape.height() / dotsPerPixel)));
    painter.drawImage(target, map.RenderToImage(pixels));
}

// Printing to a file: the printer's PDF, with its page and resolution, made in memory and
// written through the one writer (Qt's own PDF output writes the file as it goes and does not
// report a short write).
platform::SaveResult PrintToPdfFile(Map& map, const QPrinter& printer) {
    QByteArray bytes;
    {
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QPdfWriter pdf(&buffer);
        pdf.setTitle(printer.docName());
        pdf.setCreator(printer.creator());
        pdf.setResolution(printer.resolution());
        pdf.setPageLayout(printer.pageLayout());
        QPainter painter;
        if (!painter.begin(&pdf)) {
            return {};
        }
        DrawOnPage(map, painter, pdf.pageLayout(), pdf.resolution());
        if (!painter.end()) {
            return {};
        }
    }
    return platform::WriteWholeFile(printer.outputFileName(), bytes);
}

}  // namespace

QImage Map::RenderToImage(QSize pixels) {
    if (pixels.isEmpty()) {
        return {};
    }
    if (pixels == size()) {
        DrawIfWaiting();
    }
    if (!image_.isNull() && image_.size() == pixels && pixels == size()) {
        return image_;
    }
    RenderJob job(CurrentSettings(pixels));
    return job.Run();
}

bool Map::ExportMap(int type, const QString& nativeFile, double scale) {
    outputError_.clear();
    if (!std::isfinite(scale) || scale <= 0 || width() * scale > kMaxExportSide ||
        height() * scale > kMaxExportSide) {
        return false;
    }
    const QSize pixels(std::max(1, static_cast<int>(std::lround(width() * scale))),
                       std::max(1, static_cast<int>(std::lround(height() * scale))));
    switch (type) {
        case ExportBitmapFile:
            return Written(SaveBitmapFile(RenderToImage(pixels), nativeFile));
        case ExportClipboard:
            QGuiApplication::clipboard()->setImage(
                RenderToImage(pixels).convertToFormat(QImage::Format_RGB32));
            return true;
        case ExportMetafile:
            return Written(SaveMetafile(pixels, nativeFile));
        default:
            return false;
    }
}

bool Map::Written(const platform::SaveResult& result) {
    outputError_ = result.reason;
    return result.ok;
}

platform::SaveResult Map::SaveMetafile(QSize pixels, const QString& nativeFile) {
    if (nativeFile.isEmpty()) {
        return {};
    }
    // Built whole in memory, then written through the one writer, so a full disk or a killed
    // program never leaves a cut-off metafile, nor a stray file beside it.
    EmfPaintDevice device(pixels);
    QPainter painter;
    if (!painter.begin(&device)) {
        return {};
    }
    RenderJob job(CurrentSettings(pixels));
    job.Draw(painter);
    if (!painter.end() || !device.Finish()) {
        return {};
    }
    const QByteArrayView bytes = device.Bytes();
    return platform::WriteWholeFile(nativeFile,
                                    QByteArray::fromRawData(bytes.data(), bytes.size()));
}

bool Map::PrintMap(const QString& title, const QString& nativeFile, bool landscape) {
    if (nativeFile.isEmpty()) {
        if (QPrinterInfo::defaultPrinter().isNull()) {
            return false;
        }
        QPrinter printer(QPrinterInfo::defaultPrinter(), QPrinter::HighResolution);
        return PrintMap(printer, title, landscape);
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(nativeFile);
    return PrintMap(printer, title, landscape);
}

bool Map::PrintMap(QPrinter& printer, const QString& title, bool landscape) {
    outputError_.clear();
    printer.setDocName(title);
    printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        return Written(PrintToPdfFile(*this, printer));
    }
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    DrawOnPage(*this, painter, printer.pageLayout(), printer.resolution());
    // The end hands the job to the printer; a refused job shows only in the printer's state.
    const bool ended = painter.end();
    return ended && printer.printerState() != QPrinter::Error &&
           printer.printerState() != QPrinter::Aborted;
}

}  // namespace mapcontrol
