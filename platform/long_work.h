#pragma once

#include <QString>

class QWidget;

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
// windows repaint, move and tick their timers. User input to every other window is dropped
// meanwhile (no handler can run twice); after half a second (setting LongWork/ShowAfterMs) a
// small window in front of the others shows `what` with a progress bar and "Cancelar". Its
// button, Escape and its close box ask the job to stop (the job polls
// LongWorkControl::Cancelled). An exception the job throws is thrown again here. Called outside
// the window thread, or without a GUI application, the job simply runs on the calling thread.
//
// Quitting while a job runs (QCoreApplication::quit, the end of the session, the close box of
// the window given to SetLongWorkMainWindow) cancels the job; once the waits on the stack have
// ended the quit goes on, and a job asked for meanwhile ends Cancelled without running.
LongWorkEnd RunLongWork(const QString& what, const std::function<void(LongWorkControl&)>& job);

// The program's main window, whose close box ends the program even while a job runs. The close
// box of any other window is dropped with the rest of its input.
void SetLongWorkMainWindow(QWidget& window);

// True while a long work waits on the window thread: timers that would start work of their own
// skip their tick.
bool LongWorkRunning();

// The long work whose job runs on this thread, null on any other: code deep inside a job, which
// the job has no way to hand its control to (drawing one big layer), asks it whether to stop.
const LongWorkControl* CurrentLongWork();

// The progress window's object name, and its button's, for tests that press "Cancelar".
inline constexpr const char* kLongWorkWindowName = "LongWorkProgress";
inline constexpr const char* kLongWorkCancelName = "LongWorkCancel";

}  // namespace platform
