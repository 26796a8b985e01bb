#pragma once

#include <QStringList>

class QPrinter;

namespace viewer {

// Prints the lines as a plain text document, one per line, page after page; false when the
// printer cannot be started or the document not finished.
bool PrintTextLines(QPrinter& printer, const QStringList& lines);

}  // namespace viewer
