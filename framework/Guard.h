#pragma once

#include <utility>

namespace vantix {

// Runs the body of a function that foreign code calls: an export, a window procedure, a COM method,
// a callback or a thread's entry. An exception ends here, and the caller gets `onException`.
template <class Result, class Body>
Result noThrow(Result onException, Body&& body) noexcept {
    try {
        return std::forward<Body>(body)();
    } catch (...) {
        return onException;
    }
}

// Runs an action when its scope ends, however it ends.
template <class Action>
class ScopeExit {
public:
    explicit ScopeExit(Action action) : action_(std::move(action)) {}
    ScopeExit(const ScopeExit&) = delete;
    ScopeExit& operator=(const ScopeExit&) = delete;
    ~ScopeExit() { action_(); }

private:
    Action action_;
};

}  // namespace vantix
