#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

namespace platform {

// Folder that holds quintara.ini and the drive folders: $QUINTARA_HOME, or
// ~/.local/share/quintara when the variable is not set.
QString QuintaraHome();

// Settings live in $QUINTARA_HOME/quintara.ini ("Group/Key" names a key of a group).
QVariant Setting(const QString& key, const QVariant& def = {});
void SetSetting(const QString& key, const QVariant& value);
bool HasSetting(const QString& key);
void RemoveSetting(const QString& key);
// The keys set directly under `group` ("Drives" gives "C", "D", ...).
QStringList SettingKeys(const QString& group);

// The boot drive from the registry value BOOTDIR (key Registry/BOOTDIR): "C" when the key is
// missing, "" when it is present but empty, otherwise its first character.
QString BootDriveLetter();

}  // namespace platform
