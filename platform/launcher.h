#pragma once

#include <QString>

namespace platform {

// Starts the external browser (setting Programs/Browser, default xdg-open) with the address as
// one argument; never through a shell. False when the program cannot be started.
bool LaunchBrowser(const QString& address);

}  // namespace platform
