#pragma once

#include <QString>

namespace platform {

// Starts the external browser (setting Programs/Browser, default xdg-open) with the address as
// one argument; never through a shell. False when the program cannot be started.
bool LaunchBrowser(const QString& address);

// The same for a button the user pressed: a browser that cannot be started is said in a message
// naming the program and the setting, so that the button does not seem to do nothing.
bool LaunchBrowserOrSay(const QString& address);

}  // namespace platform
