// The viewer program: one copy per user, every window made once, then the message loop.

#include <unistd.h>

#include <memory>

#include "platform/error_handler.h"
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
    // The web engine of the browser windows asks for this before the application exists.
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

    // Every window is made once, hidden but the main one, in this order: TForm1, TForm2 to
    // TForm11, TForm13, TForm12, TForm14, TForm15, TForm16, TForm18 to TForm25, TForm17.
    // The main window owns the shared state; each other window is handed the parts it needs
    // and the main window's operations.
    auto form1 = std::make_unique<TForm1>(remote::ConnectedSourcesFactory());
    auto form2 = std::make_unique<TForm2>(form1->Identify, *form1);
    auto form4 = std::make_unique<TForm4>(form1->Classification, *form1->Map1, *form1);
    auto form5 = std::make_unique<TForm5>(*form1);
    auto form6 = std::make_unique<TForm6>();
    auto form7 = std::make_unique<TForm7>();
    auto form8 = std::make_unique<TForm8>(form1->Modes, *form1);
    auto form9 = std::make_unique<TForm9>(form1->SymbolEditors, *form1->Map1, *form1);
    auto form10 = std::make_unique<TForm10>(*form1->Map1, *form1);
    auto form11 = std::make_unique<TForm11>(form1->SymbolEditors, *form1->Map1, *form1);
    auto form13 = std::make_unique<TForm13>(*form1->Map1, *form1);
    auto form12 = std::make_unique<TForm12>(*form1);
    auto form14 = std::make_unique<TForm14>(form1->Navigation, form1->Modes, form1->RemoteSource,
                                            *form1->Map1, *form1);
    auto form15 = std::make_unique<TForm15>(form1->Identify);
    auto form16 = std::make_unique<TForm16>(form1->Identify);
    auto form18 = std::make_unique<TForm18>();
    auto form20 = std::make_unique<TForm20>(form1->Navigation, form1->RemoteSource, *form1->Map1,
                                            *form1->Image1, form1->RemoteSources());
    auto form19 = std::make_unique<TForm19>();
    auto form21 =
        std::make_unique<TForm21>(form1->RemoteSource, *form1, *form1->Map1, *form1->Image1);
    auto form22 = std::make_unique<TForm22>();
    auto form23 = std::make_unique<TForm23>(form1->RemoteContext(), form1->RemoteSources());
    auto form24 = std::make_unique<TForm24>(form1->RemoteContext(), form1->RemoteSources());
    auto form25 = std::make_unique<TForm25>();
    auto form17 = std::make_unique<TForm17>();

    if (form1->TerminateRequested) {
        return 0;  // refused at start-up: the loop would end at once
    }
    QObject::connect(&instance, &platform::SingleInstance::ShowRequested, form1.get(),
                     [&form = *form1] { BringForward(form); });
    form1->show();
    return QApplication::exec();
}
