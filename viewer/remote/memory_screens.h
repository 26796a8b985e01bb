#pragma once

// The two memory screens: what the main window showed at two moments, kept as "fox1.bmp" and
// "fox2.bmp" and shown blended, and the opacity controls' re-blend of the kept pictures.

#include <QImage>
#include <QSize>
#include <QStringList>

#include "viewer/remote/working_pictures.h"

namespace remote {

// The view to remember: the live map's own rendering (stretched) or the picture box's picture
// (unscaled, from the top-left corner); either way the kept picture has the picture box's size.
struct ShownView {
    QImage picture;
    Placement placement = Placement::Stretched;
};

// Memory 1: keeps the view as "fox1.bmp". Returns the messages to show (a file that could not
// be written).
QStringList StoreMemory1(QSize size, const ShownView& view);

struct MemoryBlend {
    QImage picture;  // memory 1 over memory 2 at half opacity
    QStringList messages;
};

// Memory 2: keeps the view as "fox2.bmp" and blends memory 1 over it at 0.5. Without
// "fox1.bmp" memory 1 is a white picture of the picture box's size.
MemoryBlend BlendMemoryScreens(QSize size, const ShownView& view);

// Which pictures an opacity control blends again.
enum class OpacityPictures {
    None,    // no remote picture and no memory blend: nothing happens
    Remote,  // "temp.bmp" under "temp1.bmp"
    Memory,  // "fox1.bmp" under "fox2.bmp"
};
OpacityPictures OpacityPicturesFor(bool memoryBlendMode, bool remotePictureShown);

// The re-blend at a control position from 0 to 10: the foreground (the map, memory 2) over the
// background (the remote picture, memory 1) at position / 10. A missing foreground leaves the
// background as it is; a missing background gives a null picture, which draws nothing.
QImage ReblendForOpacity(OpacityPictures pictures, int position);

// The opacity of a control position: position / 10 (the table of the blend factors holds
// for these values).
long double OpacityAlpha(int position);

}  // namespace remote
