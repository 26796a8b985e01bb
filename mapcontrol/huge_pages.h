#pragma once

#include <atomic>
#include <cstddef>

namespace mapcontrol {

// Asks the kernel to back a large block with huge pages. A layer's arrays run to hundreds of
// megabytes, and filling them page by page (each fresh page faulted in and zeroed on its own) can
// cost more than reading the file; huge pages make that a few hundred faults. Blocks under a few
// megabytes are left alone. Only advice: nothing changes where the kernel declines.
void AdviseHugePages(void* block, std::size_t bytes);

// Maps in, ready for writing, the pages of a block about to be filled whole (an array reserved to
// its final size), in one call instead of one fault per page as it fills; the contents are left as
// they are. Only for blocks known to be filled: every page of the block is committed. Stops, with
// the rest left to be faulted in as it fills, once `stop` is set: mapping in hundreds of megabytes
// takes a busy machine a second, and a read that is to stop must not wait for it.
void PrepareForWriting(void* block, std::size_t bytes, const std::atomic<bool>* stop = nullptr);

// Reserves room for `n` elements of an array that is about to be filled to exactly that size, and
// maps it in at once (see PrepareForWriting).
template <typename Array>
void ReserveForWriting(Array& array, std::size_t n, const std::atomic<bool>* stop = nullptr) {
    array.reserve(n);
    PrepareForWriting(array.data(), array.capacity() * sizeof(array[0]), stop);
}

}  // namespace mapcontrol
