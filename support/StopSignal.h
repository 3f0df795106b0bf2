#pragma once

#include <windows.h>

#include <atomic>

#include "framework/Handles.h"

namespace vantix {

// A request to stop. It is final, and it wakes every wait that was given this signal.
class StopSignal {
public:
    StopSignal();

    // For waits that nobody cuts short.
    static const StopSignal& never();

    void request();
    bool requested() const { return requested_; }

    // False when the stop came first.
    bool sleep(DWORD milliseconds) const;

    // Waits like WaitForSingleObject; WAIT_FAILED when the stop came first.
    DWORD waitFor(HANDLE object, DWORD milliseconds) const;

    HANDLE handle() const { return event_.get(); }

private:
    std::atomic<bool> requested_ = false;
    UniqueHandle event_;
};

}  // namespace vantix
