#pragma once

// A stand-in for the user's web browser that records the address it is started with.

#include <QElapsedTimer>
#include <QFile>
#include <QString>
#include <QThread>
#include <optional>

#include "platform/settings.h"

namespace viewer_tests {

// Sets Programs/Browser to a script in `folder` that writes its one argument, whole (through a
// rename), to a file there. Returns that file's path; empty when the script cannot be written.
inline QString InstallRecordingBrowser(const QString& folder) {
    const QString recorded = folder + "/browser_argument.txt";
    const QString script = folder + "/browser.sh";
    QFile file(script);
    if (!file.open(QIODevice::WriteOnly)) {
        return {};
    }
    file.write(QString("#!/bin/sh\nprintf '%s' \"$1\" > '%1.tmp' && mv '%1.tmp' '%1'\n")
                   .arg(recorded)
                   .toUtf8());
    file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    platform::SetSetting("Programs/Browser", script);
    return recorded;
}

// The argument the recording browser wrote, waiting up to ten seconds for the browser to start;
// nothing when it never wrote one.
inline std::optional<QString> RecordedBrowserArgument(const QString& recorded) {
    QElapsedTimer waited;
    waited.start();
    while (!QFile::exists(recorded) && waited.elapsed() < 10000) {
        QThread::msleep(20);
    }
    QFile file(recorded);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return QString::fromUtf8(file.readAll());
}

}  // namespace viewer_tests
