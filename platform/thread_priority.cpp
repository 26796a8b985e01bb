/*
 * Raises the calling thread's nice value by steps, capped at 19. The Linux thread id is passed to
 * the per-process priority calls, so only this thread is affected.
 */
#include "platform/thread_priority.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace platform {

void LowerThisThreadsPriority(int steps) {
    const auto thread = static_cast<id_t>(gettid());
    // getpriority can rightly return -1, so errno is cleared and then checked to tell a failure
    // from that value.
    errno = 0;
    const int now = getpriority(PRIO_PROCESS, thread);
    if (errno == 0) {
        setpriority(PRIO_PROCESS, thread, std::min(now + steps, 19));
    }
}

}  // namespace platform
