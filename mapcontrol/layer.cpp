/*
 * Holds the file handling shared by all layers, and two path helpers that take names apart at the
 * last '/'.
 */
#include "mapcontrol/layer.h"

namespace mapcontrol {

void Layer::SetFile(const QString& nativePath) {
    // Closing first ensures the layer is never left open on the previous file.
    Close();
    file_ = nativePath;
    lastError_.clear();
}

// A path without '/' is returned whole.
QString FileNameOf(const QString& nativePath) {
    const qsizetype slash = nativePath.lastIndexOf(QLatin1Char('/'));
    return slash < 0 ? nativePath : nativePath.mid(slash + 1);
}

QString BaseNameAtFirstDot(const QString& nativePath) {
    const QString name = FileNameOf(nativePath);
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

}  // namespace mapcontrol
