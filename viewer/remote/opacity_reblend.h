#pragma once

// What a step of an opacity control shows: the kept pictures blended again, drawn over the
// picture box.

#include "viewer/remote/memory_screens.h"

namespace remote {

class CompositionHost;

// The pictures blended again at the position the control leaves (it reports that one, so the
// blend lags one click behind it) and drawn over the picture box; nothing for
// OpacityPictures::None or without the background picture.
void ReblendOnPictureBox(CompositionHost& host, OpacityPictures pictures, int positionBefore);

}  // namespace remote
