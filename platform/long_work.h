#pragma once

#include <QString>

#include <atomic>
#include <functional>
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

enum class LongWorkEnd { Done, Cancelled };

// Runs `job` outside the window thread while the window thread waits in its event loop, so the
// windows repaint and timers tick. User input to every window is dropped meanwhile (no handler
// can run twice); after half a second (setting LongWork/ShowAfterMs) a small modal window shows
// `what` with a progress bar and "Cancelar", which asks the job to stop (the job polls
// LongWorkControl::Cancelled). An exception
// the job throws is thrown again here. Called outside the window thread, or without a GUI
// application, the job simply runs on the calling thread.
LongWorkEnd RunLongWork(const QString& what, const std::function<void(LongWorkControl&)>& job);

// True while a long work waits on the window thread: timers that would start work of their own
// skip their tick.
bool LongWorkRunning();

// The progress window's object name, and its button's, for tests that press "Cancelar".
inline constexpr const char* kLongWorkWindowName = "LongWorkProgress";
inline constexpr const char* kLongWorkCancelName = "LongWorkCancel";

}  // namespace platform
