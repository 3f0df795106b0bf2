#pragma once

#include <functional>
#include <optional>

#include "framework/Window.h"

namespace vantix::test {

// A hidden top-level window that shows each message to a function before handling it as usual.
class TestWindow : public Window {
public:
    explicit TestWindow(std::function<void(UINT)> onMessage = [](UINT) {})
        : onMessage_(std::move(onMessage)) {
        create(L"Static", {}, WS_POPUP, {0, 0, 100, 100}, nullptr, 0);
    }

    WPARAM lastCommand = 0;

private:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_COMMAND)
            lastCommand = wParam;
        // A copy, for a function that deletes the window.
        const auto onMessage = onMessage_;
        onMessage(message);
        return message >= WM_APP ? 0 : Window::WindowProc(message, wParam, lParam);
    }

    std::function<void(UINT)> onMessage_;
};

// Empties this thread's queue; the exit code when WM_QUIT was in it.
inline std::optional<int> takeQuitCode() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        if (message.message == WM_QUIT)
            return static_cast<int>(message.wParam);
        DispatchMessageW(&message);
    }
    return std::nullopt;
}

}  // namespace vantix::test
