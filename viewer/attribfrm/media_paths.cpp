/*
 * Checks a name from the last identified record, then looks for it beside the theme file. An empty
 * name or missing theme returns nothing quietly; only a non-bare name brings a message.
 */
#include "viewer/attribfrm/media_paths.h"

#include "platform/dialogs.h"
#include "viewer/attribfrm/identify_media.h"

namespace viewer {

std::optional<QString> LocateIdentifiedMedia(const QString& themePath, const QString& name,
                                             const QStringList& extensions) {
    if (name.isEmpty()) {
        return std::nullopt;
    }
    if (!IsBareMediaName(name)) {
        platform::Messages().ShowMessage(RefusedMediaNameMessage(name));
        return std::nullopt;
    }
    if (themePath.isEmpty()) {
        return std::nullopt;
    }
    return FindMediaFile(ThemeFolderOf(themePath), name, extensions);
}

}  // namespace viewer
