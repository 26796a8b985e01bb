#pragma once

#include <vector>

#include <QString>
#include <QStringList>
#include <QtGlobal>

#include "viewer/model/palette_format.h"

namespace mapcontrol {
class MapLayer;
class ValueMapRenderer;
}  // namespace mapcontrol

// The palette file (.cor) beside a shapefile: the colours and symbols of a theme's value-map
// classes, one class per line, so that the theme looks the same every time it is loaded.
//
//   line 1        field,N
//   polygon       value,red,green,blue,style
//   line          value,red,green,blue,style
//   point         value,red,green,blue,style,size
//   rectangle     (only line 1)
namespace palette {

inline const QString kWrittenMessage = QStringLiteral("Gravação de paleta realizada com sucesso");
inline const QString kOnlyOneShownMessage = QStringLiteral(
    "Para trabalhar com gravação de paleta de cores, desabilite a visualização dos outros temas "
    "deixando apenas o  de interesse");
inline const QString kSelectThemeMessage = QStringLiteral("Selecione um tema");
inline const QString kStatisticalMessage = QStringLiteral(
    "Nesta versão ainda não é possível gravar legenda para temas estatisticos. Novas versões "
    "estarão disponíveis na homepage da Ulvena");
// The palette keeps value-map classes only; anything else would write a file no loader reads.
inline const QString kNoValueClassesMessage = QStringLiteral(
    "Este tema não está classificado por valores únicos: não há paleta de cores para gravar");
// While transparency is on the symbols hold the temporary transparent colours, not the theme's.
inline const QString kTransparencyOnMessage =
    QStringLiteral("Desative a transparência antes de gravar a paleta de cores");
// "," separates the fields, so such a value is cut at its first comma when read back.
inline const QString kCommaInValueMessage = QStringLiteral(
    "Há valores com vírgula neste tema. A paleta foi gravada, mas as classes desses valores não "
    "terão suas cores recuperadas ao abrir o tema");

// The classes of a value-map renderer, in its order.
std::vector<PaletteClass> ClassesOf(const mapcontrol::ValueMapRenderer& renderer);

// The palette written beside a shapefile ("C:\dados\geo.shp" -> "C:\dados\geo.cor") and the one
// the loaders look for ("C:\dados\geo.COR"; the platform finds it whatever its letter case).
QString PaletteWritePath(const QString& shapefileWindowsPath);
QString PaletteReadPath(const QString& shapefileWindowsPath);

// Gives the layer a new value-map renderer on the palette's field: one class per distinct value
// of that field (first-met order), coloured and styled by the palette's entries for that value
// (the last one wins); values the palette does not list keep the renderer's default colour.
// Returns an empty text, or why nothing was changed (the layer then keeps its renderer).
QString ApplyPalette(mapcontrol::MapLayer& layer, const Palette& palette);

// What the user is told about a palette read with problems: the file and the numbers of the
// lines left out or read past the count. Empty when there were none.
QString PaletteProblemsMessage(const QString& paletteWindowsPath, const PaletteReading& reading);

// The loaders' step: when a palette lies beside the shapefile, reads it into the layer. Returns
// an empty text, or the message to show: why the layer kept the renderer it had (a palette that
// cannot be read or does not fit the table), or which lines of a palette that was applied from
// its good lines were left out or read past its count. Never throws.
QString LoadPaletteBeside(mapcontrol::MapLayer& layer, const QString& shapefileWindowsPath);

// Writes the renderer's classes beside the shapefile, replacing the palette only once the new
// one is complete. Throws platform::TextFileError when it cannot be written.
void SavePaletteBeside(const QString& shapefileWindowsPath,
                       const mapcontrol::ValueMapRenderer& renderer, PaletteKind kind);

}  // namespace palette
