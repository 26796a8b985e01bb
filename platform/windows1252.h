#pragma once

#include <QByteArray>
#include <QString>

namespace platform {

// The code page of the program's text files. Characters outside it become "?", as Windows does.
QByteArray ToWindows1252(const QString& text);
QString FromWindows1252(const QByteArray& bytes);

}  // namespace platform
