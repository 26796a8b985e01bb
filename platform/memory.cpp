/*
 * Reports installed physical memory as the sysconf page count times the page size, unless a
 * replacement function has been set, which then answers instead.
 */
#include "platform/memory.h"

#include <unistd.h>

namespace platform {

namespace {

quint64 SystemPhysicalMemory() {
    const long pages = sysconf(_SC_PHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGE_SIZE);
    // Either query failing gives 0 rather than a product of negative values.
    if (pages <= 0 || pageSize <= 0) {
        return 0;
    }
    return static_cast<quint64>(pages) * static_cast<quint64>(pageSize);
}

std::function<quint64()>& MemoryFunction() {
    static std::function<quint64()> function;
    return function;
}

}  // namespace

quint64 InstalledPhysicalMemory() {
    const auto& function = MemoryFunction();
    return function ? function() : SystemPhysicalMemory();
}

void SetPhysicalMemoryFunction(std::function<quint64()> function) {
    MemoryFunction() = std::move(function);
}

}  // namespace platform
