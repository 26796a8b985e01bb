/*
 * Holds what a long work's job and its waiting window share: atomic progress counters and a cancel
 * flag, a text guarded by a mutex, and a per-thread pointer to the running job's control that
 * scopes set and restore.
 */
#include "platform/long_work_control.h"

namespace platform {

void LongWorkControl::SetProgress(qint64 done, qint64 total) {
    done_.store(done, std::memory_order_relaxed);
    total_.store(total, std::memory_order_relaxed);
}

void LongWorkControl::SetText(const QString& text) {
    const std::lock_guard<std::mutex> lock(textMutex_);
    text_ = text;
}

QString LongWorkControl::Text() const {
    const std::lock_guard<std::mutex> lock(textMutex_);
    return text_;
}

namespace {

// The job that runs on this thread.
const LongWorkControl*& JobOfThisThread() {
    thread_local const LongWorkControl* job = nullptr;
    return job;
}

}  // namespace

CurrentLongWorkScope::CurrentLongWorkScope(const LongWorkControl& control)
    : outer_(JobOfThisThread()) {
    JobOfThisThread() = &control;
}

CurrentLongWorkScope::~CurrentLongWorkScope() {
    // Restoring the saved pointer lets scopes nest: when an inner one ends, the outer job becomes
    // current again.
    JobOfThisThread() = outer_;
}

const LongWorkControl* CurrentLongWork() {
    return JobOfThisThread();
}

}  // namespace platform
