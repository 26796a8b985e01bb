/*
 * Builds the Windows-form paths of the program folder and of the configuration folder on the boot
 * drive.
 */
#include "platform/program_folder.h"

#include <QDir>

#include "platform/paths.h"
#include "platform/settings.h"

namespace platform {

QString ProgramFolder() {
    const QString folder = QStringLiteral("C:\\Quintara");
    const QString native = ToNativePath(folder);
    // The folder is created on every call when C is mapped; otherwise the Windows form is still
    // returned.
    if (!native.isEmpty()) {
        QDir().mkpath(native);
    }
    return folder;
}

QString ProgramFile(const QString& name) {
    return ProgramFolder() + u'\\' + name;
}

QString ConfigFolder() {
    const QString letter = BootDriveLetter();
    if (letter.isEmpty()) {
        return {};
    }
    return letter + QStringLiteral(":\\ruzerorav");
}

}  // namespace platform
