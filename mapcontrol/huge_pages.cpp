#include "mapcontrol/huge_pages.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

namespace mapcontrol {

namespace {

constexpr std::uintptr_t kSmallPage = 4096;
constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;
constexpr std::size_t kWorthIt = std::size_t{4} << 20;
// The kernel holds the process's memory map for the whole of one populate call, and every other
// thread that maps or frees memory waits for it: the window thread froze for seconds while a big
// theme's coordinates were mapped in by one call. In steps this size it waits a few milliseconds.
constexpr std::uintptr_t kPopulateStep = std::uintptr_t{8} << 20;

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

void PrepareForWriting(void* block, std::size_t bytes, const std::atomic<bool>* stop) {
    if (block == nullptr || bytes < kWorthIt)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(block);
    const std::uintptr_t end = start + bytes;
    for (std::uintptr_t from = start & ~(kSmallPage - 1); from < end; from += kPopulateStep) {
        if (stop != nullptr && stop->load(std::memory_order_relaxed))
            return;
        const std::uintptr_t to = std::min(end, from + kPopulateStep);
        madvise(reinterpret_cast<void*>(from), to - from, MADV_POPULATE_WRITE);
    }
}

}  // namespace mapcontrol
