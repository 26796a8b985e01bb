#pragma once

// What code running inside a long work sees of it, without any window: the map control and the
// readers ask it whether to stop.

#include <QString>

#include <atomic>
#include <mutex>

namespace platform {

// What a job running as long work sees of the window that waits for it: whether the user asked
// to stop, and how far it got (shown in the progress window). Every member may be called from
// the job's thread.
class LongWorkControl final {
  public:
    bool Cancelled() const { return cancelled_.load(std::memory_order_relaxed); }
    void Cancel() { cancelled_.store(true, std::memory_order_relaxed); }

    // `done` of `total` units; a total of 0 or less shows a busy bar.
    void SetProgress(qint64 done, qint64 total);
    // Replaces the line that says what is being done.
    void SetText(const QString& text);

    qint64 Done() const { return done_.load(std::memory_order_relaxed); }
    qint64 Total() const { return total_.load(std::memory_order_relaxed); }
    QString Text() const;

  private:
    std::atomic<bool> cancelled_{false};
    std::atomic<qint64> done_{0};
    std::atomic<qint64> total_{0};
    mutable std::mutex textMutex_;
    QString text_;
};

// The long work whose job runs on this thread, null on any other: code deep inside a job, which
// the job has no way to hand its control to (drawing one big layer), asks it whether to stop.
const LongWorkControl* CurrentLongWork();

// Makes `control` the current long work of this thread while it lives (the job's thread, as
// the job runs).
class CurrentLongWorkScope final {
  public:
    explicit CurrentLongWorkScope(const LongWorkControl& control);
    ~CurrentLongWorkScope();
    CurrentLongWorkScope(const CurrentLongWorkScope&) = delete;
    CurrentLongWorkScope& operator=(const CurrentLongWorkScope&) = delete;

  private:
    const LongWorkControl* outer_;
};

}  // namespace platform
