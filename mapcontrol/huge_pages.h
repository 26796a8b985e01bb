#pragma once

#include <cstddef>

namespace mapcontrol {

// Asks the kernel to back a large block with huge pages. A layer's arrays run to hundreds of
// megabytes, and filling them page by page (each fresh page faulted in and zeroed on its own) can
// cost more than reading the file; huge pages make that a few hundred faults. Blocks under a few
// megabytes are left alone. Only advice: nothing changes where the kernel declines.
void AdviseHugePages(void* block, std::size_t bytes);

}  // namespace mapcontrol
