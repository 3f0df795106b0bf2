#pragma once

#include <string>

#include "framework/Handles.h"
#include "support/StopSignal.h"

namespace vantix {

// A recursive lock that is held across whole operations, calls into the host included. Its name is
// only a label: two locks of one name are two locks.
class NamedLock {
public:
    explicit NamedLock(std::wstring name);

    const std::wstring& name() const { return name_; }

private:
    friend class NamedLockGuard;

    std::wstring name_;
    UniqueHandle mutex_;  // unlike a critical section, it can be waited for along with messages
};

// Holds a lock for one scope. The holder may be waiting for the windows of a thread that wants the
// lock too, so a waiter answers the messages that other threads send to it.
class NamedLockGuard {
public:
    explicit NamedLockGuard(NamedLock& lock, const StopSignal& stop = StopSignal::never());
    NamedLockGuard(const NamedLockGuard&) = delete;
    NamedLockGuard& operator=(const NamedLockGuard&) = delete;
    ~NamedLockGuard();

    // False when the wait was given up: on a stop, or on what must be a deadlock.
    explicit operator bool() const { return held_; }

private:
    NamedLock& lock_;
    bool held_;
};

}  // namespace vantix
