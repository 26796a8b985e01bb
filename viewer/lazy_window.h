#pragma once

#include <QMetaObject>
#include <QObject>
#include <cstddef>
#include <functional>

// The handle of a window that is made the first time it is needed. It reads like a pointer:
// `handle->...` makes the window when it does not exist yet (through the maker the program
// installed at start-up). There is no test for null on purpose: a caller says which question it
// asks. `Made()` (the window exists) is for work that only concerns a window already there —
// filling, clearing or asking a window nobody made would make a hidden one. `Available()` (made,
// or can be made) guards work that needs the window, which `->` then makes. Without a maker
// (tests that build only some windows and hand them over) it is a plain pointer. A window handed
// to the handle clears it when it is destroyed.
template <typename Window>
class LazyWindow final {
  public:
    LazyWindow() = default;
    LazyWindow(const LazyWindow&) = delete;
    LazyWindow& operator=(const LazyWindow&) = delete;
    ~LazyWindow() { QObject::disconnect(destroyed_); }

    // `make` builds the window (owned elsewhere) and returns it; it runs at most once.
    void SetMaker(std::function<Window*()> make) { make_ = std::move(make); }
    bool Made() const { return window_ != nullptr; }
    bool Available() const { return window_ != nullptr || make_ != nullptr; }

    Window* get() {
        if (window_ == nullptr && make_) {
            const std::function<Window*()> make = std::move(make_);
            make_ = nullptr;
            *this = make();
        }
        return window_;
    }
    Window* operator->() { return get(); }
    Window& operator*() { return *get(); }

    LazyWindow& operator=(Window* window) {
        QObject::disconnect(destroyed_);
        window_ = window;
        if (window != nullptr) {
            destroyed_ = QObject::connect(window, &QObject::destroyed, [this] { Forget(); });
        }
        return *this;
    }
    LazyWindow& operator=(std::nullptr_t) {
        Forget();
        return *this;
    }

  private:
    void Forget() {
        QObject::disconnect(destroyed_);
        window_ = nullptr;
    }

    Window* window_ = nullptr;
    std::function<Window*()> make_;
    QMetaObject::Connection destroyed_;
};
