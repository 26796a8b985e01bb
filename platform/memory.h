#pragma once

#include <QtGlobal>

#include <functional>

namespace platform {

// Installed physical memory in bytes.
quint64 InstalledPhysicalMemory();

// Replaces the source of InstalledPhysicalMemory (an empty function: back to the real one).
void SetPhysicalMemoryFunction(std::function<quint64()> function);

}  // namespace platform
