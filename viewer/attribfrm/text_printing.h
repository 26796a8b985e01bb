#pragma once

#include <QString>
#include <QStringList>

class QPrinter;

namespace viewer {

// Prints the lines as a plain text document, one per line, page after page; false when the
// printer cannot be started or the document not finished.
bool PrintTextLines(QPrinter& printer, const QStringList& lines);

// Prints the lines of a window's report on the printer, or into the PDF file `pdfFile` when it is
// not empty; a failure is said in a message ("Erro na impressao").
void PrintReportLines(const QStringList& lines, const QString& pdfFile);

}  // namespace viewer
