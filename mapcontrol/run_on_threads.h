#pragma once

#include <sched.h>

#include <algorithm>
#include <exception>
#include <thread>
#include <vector>

namespace mapcontrol {

// The cores this process may run on (all of the machine's unless it is pinned to some), at least
// one: more threads than these only take turns.
inline size_t UsableCores() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return static_cast<size_t>(std::max(1, CPU_COUNT(&set)));
    }
    return std::max(1u, std::thread::hardware_concurrency());
}

// Runs work(0) .. work(n - 1), each on a thread of its own (the first on this one), and passes on
// the first exception any of them threw.
template <typename Work>
void RunOnThreads(size_t n, Work work) {
    std::vector<std::exception_ptr> failures(n);
    const auto run = [&](size_t i) {
        try {
            work(i);
        } catch (...) {
            failures[i] = std::current_exception();
        }
    };
    std::vector<std::thread> workers;
    workers.reserve(n);
    for (size_t i = 1; i < n; ++i) workers.emplace_back(run, i);
    if (n > 0) {
        run(0);
    }
    for (std::thread& worker : workers) worker.join();
    for (const std::exception_ptr& failure : failures) {
        if (failure) {
            std::rethrow_exception(failure);
        }
    }
}

}  // namespace mapcontrol
