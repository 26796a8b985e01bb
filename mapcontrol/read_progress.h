#pragma once

#include <QtGlobal>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>

namespace mapcontrol {

// Told how far a read got (`done` of `total` records); returns false to stop the read, which then
// fails and leaves nothing behind.
using ReadProgress = std::function<bool(qint64 done, qint64 total)>;

// Shares one ReadProgress among the threads that read parts of one file: each adds what it read,
// the callback hears the sum, one call at a time, and once it says stop every thread hears it.
class ReadTicker final {
  public:
    // Records are reported in steps of this many, so that the callback costs nothing measurable.
    static constexpr qint64 kStep = 4096;

    ReadTicker(const ReadProgress& progress, qint64 total) : progress_(progress), total_(total) {}
    ReadTicker(const ReadTicker&) = delete;
    ReadTicker& operator=(const ReadTicker&) = delete;

    // Adds `records` read; false once the read is to stop.
    bool Advance(qint64 records) {
        const qint64 done = done_.fetch_add(records, std::memory_order_relaxed) + records;
        if (progress_) {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!progress_(std::min(done, total_), total_)) {
                stopped_.store(true, std::memory_order_relaxed);
            }
        }
        return !Stopped();
    }
    bool Stopped() const { return stopped_.load(std::memory_order_relaxed); }

  private:
    const ReadProgress& progress_;
    const qint64 total_;
    std::atomic<qint64> done_{0};
    std::atomic<bool> stopped_{false};
    std::mutex mutex_;
};

}  // namespace mapcontrol
