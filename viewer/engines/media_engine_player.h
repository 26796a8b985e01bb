#pragma once

#include "viewer/engine_views.h"

namespace engines {

// A Qt Multimedia player with its video widget and its sound output.
viewer::MediaPlayer* MakeMultimediaPlayer(QWidget& parent, std::function<void()> errorOccurred);

}  // namespace engines
