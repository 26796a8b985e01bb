// The module's one entry: the engines that the program's windows make their views from.

#include <QtGlobal>

#include "viewer/engine_views.h"
#include "viewer/engines/media_engine_player.h"
#include "viewer/engines/software_page_drawing.h"
#include "viewer/engines/web_engine_view.h"

namespace {

// Each maker hands straight on to the engines' own factory functions; the object keeps no state of
// its own.
class ModuleEngines final : public viewer::Engines {
  public:
    // Runs once, when the entry's static object is built on its first call, so software page
    // drawing is set before any page view can exist.
    ModuleEngines() { engines::DrawPagesInSoftware(); }

    viewer::WebView* MakeWebView(QWidget& parent, viewer::WebViewHooks hooks) const override {
        return engines::MakeWebEngineView(parent, std::move(hooks));
    }
    viewer::MediaPlayer* MakeMediaPlayer(QWidget& parent,
                                         std::function<void()> errorOccurred) const override {
        return engines::MakeMultimediaPlayer(parent, std::move(errorOccurred));
    }
};

}  // namespace

// Returns the same object on every call. The function name must match kEnginesEntry, or the
// program refuses the module.
extern "C" Q_DECL_EXPORT const viewer::Engines* quintara_web_media_engines_1() {
    static const ModuleEngines engines;
    return &engines;
}
