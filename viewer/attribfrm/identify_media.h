#pragma once

// Where the photos, films and documents that a record names are looked for: files of that name
// in the folder of the theme's own file.

#include <QString>
#include <QStringList>
#include <optional>

namespace viewer {

inline const QStringList kPhotoExtensions = {QStringLiteral(".jpg")};
// The identify window's "Filme/Som" takes the first that exists.
inline const QStringList kFilmExtensions = {QStringLiteral(".avi"), QStringLiteral(".midi"),
                                            QStringLiteral(".wav")};
// The media viewer's own "Filme" page plays films only.
inline const QStringList kFilmPageExtensions = {QStringLiteral(".avi")};
inline const QStringList kDocumentExtensions = {QStringLiteral(".htm")};

// The folder of a theme's file, with its final "\" (empty for a path without folder).
QString ThemeFolderOf(const QString& themePath);

// A name taken from an attribute value must name a file in the theme's folder: no folder
// separator, no drive and no "..".
bool IsBareMediaName(const QString& name);
QString RefusedMediaNameMessage(const QString& name);

// The first existing file `folder` + `name` + extension, in the order of `extensions`, in
// Windows form; nothing when none exists or the name is empty. The name must be bare.
std::optional<QString> FindMediaFile(const QString& folder, const QString& name,
                                     const QStringList& extensions);

}  // namespace viewer
