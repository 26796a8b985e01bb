#pragma once

#include <QString>

namespace platform {

// "C:\Quintara", where the working files (temp.jpg, temp.bmp, fox1.bmp, lista.txt, ...) live;
// the folder is created on disk when it is missing.
QString ProgramFolder();

// "C:\Quintara\" followed by name.
QString ProgramFile(const QString& name);

// The configuration folder "ruzerorav" at the root of the boot drive ("D:\ruzerorav"); "" when
// the registry gives no drive letter.
QString ConfigFolder();

}  // namespace platform
