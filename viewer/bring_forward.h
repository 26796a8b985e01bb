#pragma once

#include <initializer_list>

class QWidget;

// Brings a window to the front at the request of a later start: a minimised window is restored
// to the state it had (a maximised one stays maximised), shown, raised and activated.
void BringForward(QWidget& window);

// The other windows of the program stay in front of the main window, as windows owned by it do:
// a press on the maximised main window no longer buries the window the user is working with.
void KeepInFrontOf(QWidget& mainWindow, std::initializer_list<QWidget*> windows);
