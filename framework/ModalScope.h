#pragma once

#include <functional>

#include "framework/Window.h"

namespace vantix {

// Lives around a nested message loop, so that the module can end all of them when it shuts down,
// and counts the loops open on its thread.
class ModalScope : private Window {
public:
    // How many of the module's loops may run inside one another on one thread. Each takes a few
    // kilobytes of stack, and the host's frames below them may have used much of a 1 MB stack.
    static constexpr int kMaxDepth = 16;

    // `cancel` makes the loop return. It runs inside the loop, on the loop's thread.
    explicit ModalScope(std::function<void()> cancel);
    ~ModalScope() override;

    // Any thread. Does not wait for the loops to end.
    static void cancelAll();

    // Whether this thread may open one more loop. Past the bound a caller opens none, and answers
    // as though it had been cancelled.
    static bool hasRoom();

private:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    std::function<void()> cancel_;
};

}  // namespace vantix
