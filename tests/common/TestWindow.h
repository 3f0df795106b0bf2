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

// A hidden "Static" window with the system's own procedure, which no object of ours has hooked.
class PlainWindow {
public:
    PlainWindow()
        : handle_(CreateWindowExW(0, L"Static", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                  nullptr, nullptr)),
          ownProcedure_(GetWindowLongPtrW(handle_, GWLP_WNDPROC)) {}
    ~PlainWindow() { DestroyWindow(handle_); }
    PlainWindow(const PlainWindow&) = delete;
    PlainWindow& operator=(const PlainWindow&) = delete;

    HWND handle() const { return handle_; }
    bool hasOwnProcedure() const {
        return GetWindowLongPtrW(handle_, GWLP_WNDPROC) == ownProcedure_;
    }

private:
    const HWND handle_;
    const LONG_PTR ownProcedure_;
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
