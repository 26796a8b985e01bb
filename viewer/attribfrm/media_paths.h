#pragma once

// The files of the record identified last: a media or document name of the record, looked for
// in the folder of the theme selected in the main window's theme list.

#include <QString>
#include <QStringList>
#include <optional>

namespace viewer {

// The theme entry the media belong to: the last selected one of the main window's theme list,
// or the first entry when none is selected (the one the identify then answered from); empty
// without themes.
QString MediaThemeItem();

// The first existing file of the name with one of the extensions, in Windows form. A name that
// is not a bare file name is refused with a message; a missing file is silence.
std::optional<QString> LocateIdentifiedMedia(const QString& name, const QStringList& extensions);

}  // namespace viewer
