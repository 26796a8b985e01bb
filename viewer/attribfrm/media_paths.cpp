#include "viewer/attribfrm/media_paths.h"

#include "platform/dialogs.h"
#include "viewer/attribfrm/identify_media.h"

namespace viewer {

std::optional<QString> LocateIdentifiedMedia(const QString& themeItem, const QString& name,
                                             const QStringList& extensions) {
    if (name.isEmpty()) {
        return std::nullopt;
    }
    if (!IsBareMediaName(name)) {
        platform::Messages().ShowMessage(RefusedMediaNameMessage(name));
        return std::nullopt;
    }
    if (themeItem.isEmpty()) {
        return std::nullopt;
    }
    return FindMediaFile(ThemeFolderOfItem(themeItem), name, extensions);
}

}  // namespace viewer
