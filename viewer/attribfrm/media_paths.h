#pragma once

// The files of the record identified last: a media or document name of the record, looked for
// in the folder of the theme it was identified on.

#include <QString>
#include <QStringList>
#include <optional>

namespace viewer {

// The first existing file of the name with one of the extensions, in Windows form, in the
// folder of the theme's file (the main window's MediaThemePath). A name that is not a bare file
// name is refused with a message; a missing file, or no theme, is silence.
std::optional<QString> LocateIdentifiedMedia(const QString& themePath, const QString& name,
                                             const QStringList& extensions);

}  // namespace viewer
