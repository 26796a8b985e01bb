#include "mapcontrol/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace mapcontrol {

namespace {

constexpr std::uintptr_t kSmallPage = 4096;
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
constexpr std::size_t kWorthIt = std::size_t{4} << 20;

}  // namespace

void AdviseHugePages(void* block, std::size_t bytes) {
    if (block == nullptr || bytes < kWorthIt)
        return;
    // Only whole huge pages inside the block: the advice never reaches memory of other blocks.
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = (start + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t end = (start + bytes) & ~(kHugePage - 1);
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
}

void PrepareForWriting(void* block, std::size_t bytes) {
    if (block == nullptr || bytes < kWorthIt)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t first = start & ~(kSmallPage - 1);
    madvise(reinterpret_cast<void*>(first), start + bytes - first, MADV_POPULATE_WRITE);
}

}  // namespace mapcontrol
