#pragma once

#include "viewer/engine_views.h"

namespace engines {

// A Qt WebEngine page view that asks its hooks before it goes anywhere.
viewer::WebView* MakeWebEngineView(QWidget& parent, viewer::WebViewHooks hooks);

}  // namespace engines
