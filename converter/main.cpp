/*
 * Starts the converter. It sets up the guarded application and the Portuguese Qt texts, then
 * creates the main and usage windows. Both windows are published through Form1 and Form2 while the
 * event loop runs, and the globals are cleared before the windows are destroyed.
 */
#include "converter_main_window.h"
#include "platform/error_handler.h"
#include "platform/window_title.h"
#include "usage_window.h"

int main(int argc, char* argv[]) {
    platform::GuardedApplication app(argc, argv);
    platform::LoadPortugueseQtTexts(app);
    TForm1 mainWindow;
    Form1 = &mainWindow;
    TForm2 usageWindow;
    Form2 = &usageWindow;
    mainWindow.show();
    const int result = app.exec();
    Form2 = nullptr;
    Form1 = nullptr;
    return result;
}
