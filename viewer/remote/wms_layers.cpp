#include "viewer/remote/wms_layers.h"

#include "viewer/remote/server_text.h"

namespace remote {

QString WmsLayerEntry(int service, const QString& title, const QString& name) {
    // The title is only shown: one of a length no service gives is cut like any server text.
    const QString shown = title.size() > kServerWordsShown
                              ? ServerTextForMessage(title, ServerTextForm::OneLine)
                              : title;
    return QString::number(service) + u'*' + shown + u',' + name;
}

int WmsEntryService(const QString& entry) {
    const qsizetype star = entry.indexOf(u'*');
    if (star < 0) {
        return -1;
    }
    bool ok = false;
    const int service = entry.left(star).trimmed().toInt(&ok);
    return ok ? service : -1;
}

QString WmsEntryLayerName(const QString& entry) {
    // A title may hold a "," ("Setores, Olinda"); a layer name never does, so the name is what
    // follows the last one.
    const QString rest = entry.mid(entry.indexOf(u'*') + 1);
    return rest.mid(rest.lastIndexOf(u',') + 1);
}

QString CheckedLayerNames(const std::vector<CheckedEntry>& entries, int service) {
    QStringList names;
    for (const CheckedEntry& e : entries) {
        if (e.checked && WmsEntryService(e.entry) == service) {
            names << WmsEntryLayerName(e.entry);
        }
    }
    return names.join(u',');
}

QString CatalogueAddress(const QString& line) {
    return line.mid(line.lastIndexOf(u',') + 1);
}

QStringList CatalogueItems(const QStringList& lines) {
    return QStringList{QString()} + lines;
}

QString ServiceItemBeforeComma(const QString& item) {
    const qsizetype comma = item.indexOf(u',');
    return comma < 0 ? item : item.left(comma);
}

}  // namespace remote
