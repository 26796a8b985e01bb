#include "platform/launcher.h"

#include <QProcess>
#include <QStringList>

#include "platform/dialogs.h"
#include "platform/settings.h"

namespace platform {

namespace {

// The setting may carry options of its own ("firefox --new-window"); it is split the way Qt
// splits a command line, without a shell.
QStringList BrowserCommand() {
    return QProcess::splitCommand(
        Setting(QStringLiteral("Programs/Browser"), QStringLiteral("xdg-open")).toString());
}

}  // namespace

bool LaunchBrowser(const QString& address) {
    QStringList command = BrowserCommand();
    if (command.isEmpty()) {
        return false;
    }
    const QString program = command.takeFirst();
    command.append(address);  // one argument, whatever it holds
    return QProcess::startDetached(program, command);
}

bool LaunchBrowserOrSay(const QString& address) {
    if (LaunchBrowser(address)) {
        return true;
    }
    const QStringList command = BrowserCommand();
    Messages().ShowMessage(
        QStringLiteral("Não foi possível abrir o navegador \"%1\". Indique o programa do "
                       "navegador em Programs/Browser no arquivo quintara.ini.")
            .arg(command.isEmpty() ? QString() : command.first()));
    return false;
}

}  // namespace platform
