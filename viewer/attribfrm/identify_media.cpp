/*
 * Checks that a name taken from an attribute value is a bare file name, then tries each extension
 * in order in the theme's folder. The folder from platform::FolderOf is joined to the name with no
 * separator added.
 */
#include "viewer/attribfrm/identify_media.h"

#include "platform/paths.h"

namespace viewer {

QString ThemeFolderOf(const QString& themePath) {
    return platform::FolderOf(themePath);
}

bool IsBareMediaName(const QString& name) {
    // Any ".." anywhere is refused, so "a..jpg" fails as well as "..".
    return !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char('/')) &&
           !name.contains(QLatin1Char(':')) && !name.contains(QLatin1String(".."));
}

QString RefusedMediaNameMessage(const QString& name) {
    return QStringLiteral(
               "O nome \"%1\" não é aceito: fotos, filmes e documentos devem estar na pasta "
               "do tema, indicados apenas pelo nome do arquivo")
        .arg(name);
}

std::optional<QString> FindMediaFile(const QString& folder, const QString& name,
                                     const QStringList& extensions) {
    // An empty or non-bare name returns nothing without touching the file system.
    if (name.isEmpty() || !IsBareMediaName(name)) {
        return std::nullopt;
    }
    for (const QString& extension : extensions) {
        const QString path = folder + name + extension;
        if (platform::FileExists(path)) {
            return path;
        }
    }
    return std::nullopt;
}

}  // namespace viewer
