// The three ways out of the program.

#include <QCoreApplication>
#include <QMetaObject>
#include <exception>

#include "viewer/model/startup_config.h"
#include "viewer/simplefrm/simplefrm.h"

void TForm1::ApplicationTerminate() {
    TerminateRequested = true;
    if (auto* app = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(app, &QCoreApplication::quit, Qt::QueuedConnection);
    }
}

void TForm1::SpeedButton33Click() {
    try {
        viewer::DeleteWorkingPictures();
    } catch (...) {
        // Leaving must not fail: a picture that cannot be removed stays behind.
    }
    ApplicationTerminate();
}

void TForm1::Exit1Click() {
    close();
}

void TForm1::Sair1Click() {
    close();
}
