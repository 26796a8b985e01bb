// The viewer program: one copy per user, the main window first and every other window made once
// when first needed, then the message loop.

#include <unistd.h>

#include <QScopeGuard>

#include <memory>

#include "mapcontrol/map.h"
#include "platform/error_handler.h"
#include "platform/first_paint_exit.h"
#include "platform/long_work.h"
#include "platform/single_instance.h"
#include "platform/window_title.h"
#include "viewer/bring_forward.h"
#include "viewer/remote/connected_sources.h"
#include "viewer/simplefrm/simplefrm.h"
#include "viewer/simplefrm/viewer_windows.h"

int main(int argc, char** argv) {
    // The web engine, loaded with the first page, draws its pages in software: no OpenGL context
    // is made here for it to share (see viewer/engines/software_page_drawing.h). Its sandbox
    // cannot start for the superuser, and without this switch the first web page would end the
    // whole program.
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
    // window owns the shared state; each other window is handed the parts it needs, the main
    // window's operations and the handles of the windows it opens. The windows live until the
    // program ends, the last made going first, all before the main window.
    ViewerWindows windows;
    auto form1 = std::make_unique<TForm1>(
        windows.ForMainWindow(), remote::ConnectedSourcesFactory(windows.ForRemoteSources()));
    windows.MakeOnFirstUse(*form1);
    // Its close box ends the program even while a theme loads or the map draws.
    platform::SetLongWorkMainWindow(*form1);
    const auto closeWindows = qScopeGuard([&windows] { windows.Close(); });

    if (form1->TerminateRequested) {
        return 0;  // refused at start-up: the loop would end at once
    }
    QObject::connect(&instance, &platform::SingleInstance::ShowRequested, form1.get(),
                     [&form = *form1] { BringForward(form); });
    // A start-up measured to the first painted map ends once the map is drawn and no long work
    // runs: a quit then finds nothing to wait for.
    const platform::FirstPaintExit firstPaintExit(*form1, [&form = *form1] {
        return form.Map1->PictureReady() && !platform::LongWorkRunning();
    });
    form1->show();
    return QApplication::exec();
}
