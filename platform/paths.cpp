/*
 * Converts between the Windows-form paths the programs keep and native paths, through a drive
 * table of letters and folders from the settings. Toward the disk, components are normalised
 * lexically and matched against each folder's entries without regard to case until one is missing.
 * Back from the disk, the drive whose folder is the longest prefix of the absolute path gives the
 * letter. The name helpers treat both "\" and "/" as separators.
 */
#include "platform/paths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <algorithm>
#include <optional>

#include "platform/settings.h"

namespace platform {

namespace {

bool IsSeparator(QChar c) {
    return c == u'\\' || c == u'/';
}

// Gives the index just past the last separator, or 0 without one: "C:\a\b.txt" gives 5.
qsizetype FileNameStart(const QString& path) {
    for (qsizetype i = path.size(); i > 0; --i) {
        if (IsSeparator(path[i - 1])) {
            return i;
        }
    }
    return 0;
}

// Only an ASCII letter before ':' counts, so "é:x" stays a relative name.
bool HasDriveLetter(const QString& path) {
    return path.size() >= 2 && path[1] == u':' && path[0].isLetter() && path[0].unicode() < 128;
}

QString DriveKey(QChar letter) {
    return QStringLiteral("Drives/") + letter.toUpper();
}

QString DefaultDriveFolder(QChar upper) {
    if (upper == u'C') {
        return QuintaraHome() + QStringLiteral("/drive_c");
    }
    if (upper == u'Z') {
        return QStringLiteral("/");
    }
    return {};
}

// Splits the components after the drive, dropping "." and resolving ".." lexically, never
// above the root (as Windows does for C:\..).
QStringList NormalisedComponents(const QString& rest) {
    QStringList components;
    QString slashed = rest;
    slashed.replace(u'\\', u'/');
    for (const QString& part : slashed.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".") {
            continue;
        }
        if (part == u"..") {
            if (!components.isEmpty()) {
                components.removeLast();
            }
            continue;
        }
        components.append(part);
    }
    return components;
}

// The entry of `folder` whose name equals `name` without regard to case, when the exact name is
// missing. Several candidates (geo.cor and GEO.cor on a Linux disk): the first in name order.
std::optional<QString> MatchIgnoringCase(const QString& folder, const QString& name) {
    if (QFileInfo::exists(folder + u'/' + name)) {
        return name;
    }
    // Hidden and system entries are listed too, so their names resolve as well.
    const QStringList entries = QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0) {
            return entry;
        }
    }
    return std::nullopt;
}

QString ResolveUnder(const QString& root, const QStringList& components) {
    QString native = root;
    bool resolving = true;
    for (const QString& component : components) {
        QString name = component;
        if (resolving) {
            const std::optional<QString> match = MatchIgnoringCase(native, component);
            if (match) {
                name = *match;
            } else {
                resolving = false;  // the rest does not exist yet: keep the names as written
            }
        }
        // Skips the separator after a root of "/" (drive Z), which already ends with one.
        if (!native.endsWith(u'/')) {
            native += u'/';
        }
        native += name;
    }
    return native;
}

// Matches whole components only: folder /home/a contains /home/a/x but not /home/ab, and "/"
// contains every absolute path.
bool IsInside(const QString& path, const QString& folder) {
    if (folder == u"/") {
        return path.startsWith(u'/');
    }
    return path == folder || path.startsWith(folder + u'/');
}

QList<QChar> ConfiguredLetters() {
    // C and Z are always candidates, as they have default folders; other letters come from Drives
    // keys, upper-cased and without duplicates.
    QList<QChar> letters{u'C', u'Z'};
    for (const QString& key : SettingKeys(QStringLiteral("Drives"))) {
        if (key.size() == 1 && key[0].isLetter() && !letters.contains(key[0].toUpper())) {
            letters.append(key[0].toUpper());
        }
    }
    return letters;
}

}  // namespace

QString DriveFolder(QChar letter) {
    const QChar upper = letter.toUpper();
    const QVariant configured = Setting(DriveKey(upper));
    QString folder = configured.isValid() ? configured.toString() : DefaultDriveFolder(upper);
    if (folder.isEmpty()) {
        return {};
    }
    // cleanPath drops a trailing "/", so "/dados/" becomes "/dados" for the joining and prefix
    // tests.
    return QDir::cleanPath(folder);
}

QString ToNativePath(const QString& windowsPath) {
    if (windowsPath.isEmpty()) {
        return {};
    }
    if (HasDriveLetter(windowsPath)) {
        const QString root = DriveFolder(windowsPath[0]);
        if (root.isEmpty()) {
            return {};
        }
        // The rest is resolved from the drive's root with or without a leading separator, so "C:x"
        // and "C:\x" name the same file.
        return ResolveUnder(root, NormalisedComponents(windowsPath.mid(2)));
    }
    if (windowsPath.startsWith(u'\\')) {
        return ResolveUnder(DriveFolder(u'C'), NormalisedComponents(windowsPath));
    }
    if (windowsPath.startsWith(u'/')) {
        return QDir::cleanPath(windowsPath);  // already native (a path from Qt or the shell)
    }
    // The path is taken relative to the current folder; normalisation is lexical, so a leading
    // ".." is dropped rather than climbing above that folder.
    return ResolveUnder(QDir::currentPath(), NormalisedComponents(windowsPath));
}

QString ToWindowsPath(const QString& nativePath) {
    if (nativePath.isEmpty()) {
        return {};
    }
    // The path is made absolute and cleaned so it compares with the cleaned drive folders.
    const QString path = QDir::cleanPath(QFileInfo(nativePath).absoluteFilePath());
    QChar bestLetter;
    QString bestFolder;
    for (const QChar letter : ConfiguredLetters()) {
        const QString folder = DriveFolder(letter);
        // The longest folder wins: with C at /home/u/drive_c and Z at /, files under drive_c get C
        // and all others Z.
        if (!folder.isEmpty() && IsInside(path, folder) && folder.size() > bestFolder.size()) {
            bestLetter = letter;
            bestFolder = folder;
        }
    }
    if (bestFolder.isEmpty()) {
        return path;
    }
    // Cuts the folder and the separator after it: /home/u/drive_c/a/b gives "a/b", then C:\a\b;
    // the folder itself gives "C:\".
    QString rest = path.mid(bestFolder == u"/" ? 1 : bestFolder.size());
    if (rest.startsWith(u'/')) {
        rest.remove(0, 1);
    }
    rest.replace(u'/', u'\\');
    return QString(bestLetter) + QStringLiteral(":\\") + rest;
}

QString PathBeforeFirstDot(const QString& path) {
    const qsizetype dot = path.indexOf(u'.', FileNameStart(path));
    return dot < 0 ? path : path.left(dot);
}

QString PathThroughFirstDot(const QString& path) {
    return PathBeforeFirstDot(path) + u'.';
}

QString FileNameOf(const QString& windowsPath) {
    return windowsPath.mid(FileNameStart(windowsPath));
}

QString FolderOf(const QString& windowsPath) {
    return windowsPath.left(FileNameStart(windowsPath));
}

std::optional<QChar> UnmappedDrive(const QString& windowsPath) {
    // A letter whose folder is empty counts as unmapped, and it is reported upper-cased.
    if (HasDriveLetter(windowsPath) && DriveFolder(windowsPath[0]).isEmpty()) {
        return windowsPath[0].toUpper();
    }
    return std::nullopt;
}

QString UnmappedDriveMessage(const QString& windowsPath) {
    const QChar letter = UnmappedDrive(windowsPath).value_or(u'?');
    return QStringLiteral("A unidade %1: não existe: %2").arg(letter).arg(windowsPath);
}

bool FileExists(const QString& windowsPath) {
    const QString native = ToNativePath(windowsPath);
    // An unmapped drive gives an empty native path, which counts as missing.
    return !native.isEmpty() && QFileInfo(native).isFile();
}

bool FolderExists(const QString& windowsPath) {
    const QString native = ToNativePath(windowsPath);
    return !native.isEmpty() && QFileInfo(native).isDir();
}

bool DeleteFileIfExists(const QString& windowsPath) {
    if (!FileExists(windowsPath)) {
        return false;
    }
    return QFile::remove(ToNativePath(windowsPath));
}

}  // namespace platform
