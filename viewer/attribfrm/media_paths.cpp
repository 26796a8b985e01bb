#include "viewer/attribfrm/media_paths.h"

#include <QListWidget>
#include <algorithm>

#include "platform/dialogs.h"
#include "viewer/simplefrm/identify_media.h"
#include "viewer/simplefrm/simplefrm.h"

namespace viewer {

QString MediaThemeItem() {
    if (Form1 == nullptr || Form1->CheckListBox1->count() == 0) {
        return {};
    }
    const int index = std::max(0, Form1->SelectedThemeIndex());
    return Form1->CheckListBox1->item(index)->text();
}

std::optional<QString> LocateIdentifiedMedia(const QString& name, const QStringList& extensions) {
    if (name.isEmpty()) {
        return std::nullopt;
    }
    if (!IsBareMediaName(name)) {
        platform::Messages().ShowMessage(RefusedMediaNameMessage(name));
        return std::nullopt;
    }
    const QString item = MediaThemeItem();
    if (item.isEmpty()) {
        return std::nullopt;
    }
    return FindMediaFile(ThemeFolderOfItem(item), name, extensions);
}

}  // namespace viewer
