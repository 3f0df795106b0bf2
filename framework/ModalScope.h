#pragma once

#include <functional>

#include "framework/Window.h"

namespace vantix {

// Lives around a nested message loop, so that the module can end all of them when it shuts down.
class ModalScope : private Window {
public:
    // `cancel` makes the loop return. It runs inside the loop, on the loop's thread.
    explicit ModalScope(std::function<void()> cancel);
    ~ModalScope() override;

    // Any thread. Does not wait for the loops to end.
    static void cancelAll();

private:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::function<void()> cancel_;
};

}  // namespace vantix
