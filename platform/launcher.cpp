#include "platform/launcher.h"

#include <QProcess>
#include <QStringList>

#include "platform/settings.h"

namespace platform {

bool LaunchBrowser(const QString& address) {
    // The setting may carry options of its own ("firefox --new-window"); it is split the way Qt
    // splits a command line, without a shell, and the address is appended as one argument.
    QStringList command = QProcess::splitCommand(
        Setting(QStringLiteral("Programs/Browser"), QStringLiteral("xdg-open")).toString());
    if (command.isEmpty()) {
        return false;
    }
    const QString program = command.takeFirst();
    command.append(address);
    return QProcess::startDetached(program, command);
}

}  // namespace platform
