#pragma once

#include <QString>

#include <functional>

#include "platform/long_work_control.h"

class QWidget;

namespace platform {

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

// The progress window's object name, and its button's, for tests that press "Cancelar".
inline constexpr const char* kLongWorkWindowName = "LongWorkProgress";
inline constexpr const char* kLongWorkCancelName = "LongWorkCancel";

}  // namespace platform
