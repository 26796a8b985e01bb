#pragma once

namespace platform {

// Shows the busy cursor while it lives and restores the previous one on every way out of the
// scope. Without a GUI application (the converter's tests) it does nothing.
class CursorGuard final {
  public:
    CursorGuard();
    ~CursorGuard();
    CursorGuard(const CursorGuard&) = delete;
    CursorGuard& operator=(const CursorGuard&) = delete;

  private:
    bool active_ = false;
};

using BusyCursor = CursorGuard;

}  // namespace platform
