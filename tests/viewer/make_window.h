#pragma once

#include <memory>
#include <utility>

#include "viewer/lazy_window.h"

namespace viewer_tests {

// Makes a window for a test and hands it to its handle, as the program's maker would.
template <typename Window, typename... Args>
std::unique_ptr<Window> MakeWindow(LazyWindow<Window>& handle, Args&&... args) {
    auto window = std::make_unique<Window>(std::forward<Args>(args)...);
    handle = window.get();
    return window;
}

}  // namespace viewer_tests
