#pragma once

#include <cstddef>
#include <functional>

// The global handle of a window that is made the first time it is needed. It reads like the
// pointer it replaces: `FormN->...` makes the window when it does not exist yet (through the
// maker the program installed at start-up), and the window's constructor and destructor set and
// clear it. Asking whether it is there (`FormN != nullptr`, `if (FormN)`) makes nothing: a window
// that can be made counts as there. Without a maker (tests that build only some windows) it is a
// plain pointer.
template <typename Window>
class LazyWindow final {
  public:
    LazyWindow() = default;
    LazyWindow(const LazyWindow&) = delete;
    LazyWindow& operator=(const LazyWindow&) = delete;

    // `make` builds the window, whose constructor sets this handle; it runs at most once.
    void SetMaker(std::function<void()> make) { make_ = std::move(make); }
    bool Made() const { return window_ != nullptr; }

    Window* get() {
        if (window_ == nullptr && make_) {
            const std::function<void()> make = std::move(make_);
            make_ = nullptr;
            make();
        }
        return window_;
    }
    Window* operator->() { return get(); }
    Window& operator*() { return *get(); }

    LazyWindow& operator=(Window* window) {
        window_ = window;
        return *this;
    }
    LazyWindow& operator=(std::nullptr_t) {
        window_ = nullptr;
        return *this;
    }

    explicit operator bool() const { return window_ != nullptr || make_ != nullptr; }
    bool operator==(std::nullptr_t) const { return !static_cast<bool>(*this); }
    bool operator==(const Window* window) const { return window_ == window; }

  private:
    Window* window_ = nullptr;
    std::function<void()> make_;
};
