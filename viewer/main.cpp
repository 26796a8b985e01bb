// The viewer program: one copy per user, the main window first and every other window made once
// when first needed, then the message loop.

#include <unistd.h>

#include <QScopeGuard>

#include <functional>
#include <memory>
#include <vector>

#include "platform/error_handler.h"
#include "platform/first_paint_exit.h"
#include "platform/single_instance.h"
#include "platform/window_title.h"
#include "viewer/attribfrm/identify_window.h"
#include "viewer/bring_forward.h"
#include "viewer/dialogs/about_window.h"
#include "viewer/dialogs/area_window.h"
#include "viewer/dialogs/classification_window.h"
#include "viewer/dialogs/coordinate_zoom_window.h"
#include "viewer/dialogs/help_window.h"
#include "viewer/dialogs/label_window.h"
#include "viewer/dialogs/map_tip_window.h"
#include "viewer/dialogs/media_window.h"
#include "viewer/dialogs/metafile_window.h"
#include "viewer/dialogs/point_symbol_window.h"
#include "viewer/dialogs/polygon_symbol_window.h"
#include "viewer/dialogs/query_window.h"
#include "viewer/remote/browser_windows.h"
#include "viewer/remote/builtin_sources_window.h"
#include "viewer/remote/connected_sources.h"
#include "viewer/remote/geosciml_window.h"
#include "viewer/remote/overlay_mode_window.h"
#include "viewer/remote/search_window.h"
#include "viewer/remote/source_legend_window.h"
#include "viewer/remote/tracking_window.h"
#include "viewer/remote/wms_window.h"
#include "viewer/simplefrm/simplefrm.h"

int main(int argc, char** argv) {
    // The web engine of the browser windows asks for this before the application exists, also
    // when it is loaded later, with the first page (see viewer/engine_views.h).
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // Its sandbox cannot start for the superuser, and without this switch the first web page
    // would end the whole program.
    if (geteuid() == 0 && !qEnvironmentVariableIsSet("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    platform::GuardedApplication app(argc, argv);
    platform::LoadPortugueseQtTexts(app);

    platform::SingleInstance instance(kApplicationTitle);
    if (instance.AnotherIsRunning()) {
        return 0;
    }
    QCoreApplication::setApplicationName(kApplicationTitle);

    // The main window is made first and shown as soon as it is ready; every other window is made
    // the first time something needs it, once, and is then only shown and hidden. The main
    // window owns the shared state; each other window is handed the parts it needs and the main
    // window's operations. The windows live until the program ends, the last made going first.
    auto form1 = std::make_unique<TForm1>(remote::ConnectedSourcesFactory());
    std::vector<std::unique_ptr<QWidget>> windows;
    std::vector<std::function<void()>> forgetMakers;
    TForm1& f1 = *form1;
    const auto lazily = [&windows, &forgetMakers](auto& handle, auto make) {
        handle.SetMaker([&windows, make] { windows.push_back(make()); });
        forgetMakers.emplace_back([&handle] { handle.SetMaker({}); });
    };
    lazily(Form2, [&f1] { return std::make_unique<TForm2>(f1.Identify, f1); });
    lazily(Form4, [&f1] { return std::make_unique<TForm4>(f1.Classification, *f1.Map1, f1); });
    lazily(Form5, [&f1] { return std::make_unique<TForm5>(f1); });
    lazily(Form6, [] { return std::make_unique<TForm6>(); });
    lazily(Form7, [] { return std::make_unique<TForm7>(); });
    lazily(Form8, [&f1] { return std::make_unique<TForm8>(f1.Modes, f1); });
    lazily(Form9, [&f1] { return std::make_unique<TForm9>(f1.SymbolEditors, *f1.Map1, f1); });
    lazily(Form10, [&f1] { return std::make_unique<TForm10>(*f1.Map1, f1); });
    lazily(Form11, [&f1] { return std::make_unique<TForm11>(f1.SymbolEditors, *f1.Map1, f1); });
    lazily(Form13, [&f1] { return std::make_unique<TForm13>(*f1.Map1, f1); });
    lazily(Form12, [&f1] { return std::make_unique<TForm12>(f1); });
    lazily(Form14, [&f1] {
        return std::make_unique<TForm14>(f1.Navigation, f1.Modes, f1.RemoteSource, *f1.Map1, f1);
    });
    lazily(Form15, [&f1] { return std::make_unique<TForm15>(f1.Identify); });
    lazily(Form16, [&f1] { return std::make_unique<TForm16>(f1.Identify); });
    lazily(Form18, [] { return std::make_unique<TForm18>(); });
    lazily(Form20, [&f1] {
        return std::make_unique<TForm20>(f1.Navigation, f1.RemoteSource, *f1.Map1, *f1.Image1,
                                         f1.RemoteSources());
    });
    lazily(Form19, [] { return std::make_unique<TForm19>(); });
    lazily(Form21,
           [&f1] { return std::make_unique<TForm21>(f1.RemoteSource, f1, *f1.Map1, *f1.Image1); });
    lazily(Form22, [] { return std::make_unique<TForm22>(); });
    lazily(Form23,
           [&f1] { return std::make_unique<TForm23>(f1.RemoteContext(), f1.RemoteSources()); });
    lazily(Form24,
           [&f1] { return std::make_unique<TForm24>(f1.RemoteContext(), f1.RemoteSources()); });
    lazily(Form25, [] { return std::make_unique<TForm25>(); });
    lazily(Form17, [] { return std::make_unique<TForm17>(); });
    // The windows go before the main window, newest first; nothing is made while they go.
    const auto closeWindows = qScopeGuard([&windows, &forgetMakers] {
        for (const auto& forget : forgetMakers) {
            forget();
        }
        while (!windows.empty()) {
            windows.pop_back();
        }
    });

    if (form1->TerminateRequested) {
        return 0;  // refused at start-up: the loop would end at once
    }
    QObject::connect(&instance, &platform::SingleInstance::ShowRequested, form1.get(),
                     [&form = *form1] { BringForward(form); });
    const platform::FirstPaintExit firstPaintExit(*form1);
    form1->show();
    return QApplication::exec();
}
