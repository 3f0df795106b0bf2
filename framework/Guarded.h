#pragma once

#include <windows.h>

#include <utility>

#include "framework/Guard.h"

namespace vantix {

// A value shared between threads. It can only be reached under its lock.
template <class T>
class Guarded {
public:
    Guarded() = default;
    explicit Guarded(T value) : value_(std::move(value)) {}
    Guarded(const Guarded&) = delete;
    Guarded& operator=(const Guarded&) = delete;

    T get() const {
        return with([](const T& value) { return value; });
    }

    // The old value is destroyed outside the lock.
    void set(T value) { exchange(std::move(value)); }

    T exchange(T value) {
        return with([&](T& held) { return std::exchange(held, std::move(value)); });
    }

    // Calls `use` with the value. The lock is not recursive: `use` must not call the host, a
    // window, or anything else that might come back here.
    template <class Use>
    auto with(Use&& use) {
        AcquireSRWLockExclusive(&lock_);
        const ScopeExit release([this] { ReleaseSRWLockExclusive(&lock_); });
        return std::forward<Use>(use)(value_);
    }

    template <class Use>
    auto with(Use&& use) const {
        AcquireSRWLockShared(&lock_);
        const ScopeExit release([this] { ReleaseSRWLockShared(&lock_); });
        return std::forward<Use>(use)(value_);
    }

private:
    mutable SRWLOCK lock_ = SRWLOCK_INIT;
    T value_{};
};

}  // namespace vantix
