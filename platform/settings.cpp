/*
 * Reads and writes program settings in an INI file inside the home folder. A new QSettings is
 * opened for each call, so a changed QUINTARA_HOME takes effect at once. Every write is synced
 * before returning, so the next call, which opens its own QSettings, reads the new value.
 */
#include "platform/settings.h"

#include <QDir>
#include <QSettings>

namespace platform {

namespace {

// A fresh QSettings per call: tests move QUINTARA_HOME between cases, and the file is small.
QSettings OpenSettings() {
    return QSettings(QuintaraHome() + QStringLiteral("/quintara.ini"), QSettings::IniFormat);
}

}  // namespace

QString QuintaraHome() {
    // cleanPath removes doubled and trailing separators, e.g. "/tmp/q//" gives "/tmp/q", so the
    // appended "/quintara.ini" forms a well-formed path.
    const QString fromEnvironment = qEnvironmentVariable("QUINTARA_HOME");
    if (!fromEnvironment.isEmpty()) {
        return QDir::cleanPath(fromEnvironment);
    }
    return QDir::homePath() + QStringLiteral("/.local/share/quintara");
}

QVariant Setting(const QString& key, const QVariant& def) {
    return OpenSettings().value(key, def);
}

void SetSetting(const QString& key, const QVariant& value) {
    QSettings settings = OpenSettings();
    settings.setValue(key, value);
    // Without sync, the value could still be unwritten when the next call reopens the file.
    settings.sync();
}

bool HasSetting(const QString& key) {
    return OpenSettings().contains(key);
}

void RemoveSetting(const QString& key) {
    QSettings settings = OpenSettings();
    settings.remove(key);
    settings.sync();
}

QStringList SettingKeys(const QString& group) {
    QSettings settings = OpenSettings();
    settings.beginGroup(group);
    // childKeys lists only the keys directly in the group, not those of its subgroups.
    return settings.childKeys();
}

QString BootDriveLetter() {
    const QString key = QStringLiteral("Registry/BOOTDIR");
    if (!HasSetting(key)) {
        return QStringLiteral("C");
    }
    // e.g. a stored "D:\" gives "D".
    return Setting(key).toString().left(1);
}

}  // namespace platform
