/*
 * Prints plain text lines with a Qt painter in 10-point Courier on a printer page, moving to a new
 * page when the next baseline would fall below the page's printable height. PrintReportLines sets
 * up a high-resolution printer, sends it to a PDF file when one is named, and turns a failed print
 * into a message.
 */
#include "viewer/attribfrm/text_printing.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>

#include "platform/dialogs.h"

namespace viewer {

bool PrintTextLines(QPrinter& printer, const QStringList& lines) {
    QPainter painter;
    if (!painter.begin(&printer)) {
        return false;
    }
    painter.setFont(QFont(QStringLiteral("Courier"), 10));
    // Metrics are taken against the printer, so line spacing, ascent and descent are in printer
    // pixels, the same units as the page rectangle.
    const QFontMetrics metrics(painter.font(), &printer);
    const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
    const int lineHeight = metrics.lineSpacing();
    int y = metrics.ascent();
    for (const QString& line : lines) {
        // A page break happens only once a line is already on the page (y above the first
        // baseline), so a page too short for even one line still gets its line printed instead of
        // producing new pages without end.
        if (y > page.height() - metrics.descent() && y > metrics.ascent()) {
            if (!printer.newPage()) {
                // The painter is ended before the failure is returned, so the printer does not
                // stay active.
                painter.end();
                return false;
            }
            y = metrics.ascent();
        }
        painter.drawText(0, y, line);
        y += lineHeight;
    }
    return painter.end();
}

void PrintReportLines(const QStringList& lines, const QString& pdfFile) {
    QPrinter printer(QPrinter::HighResolution);
    if (!pdfFile.isEmpty()) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFile);
    }
    if (!PrintTextLines(printer, lines)) {
        platform::Messages().ShowMessage(QStringLiteral("Erro na impressao"));
    }
}

}  // namespace viewer
