#pragma once

#include <windows.h>

#include <functional>

#include "framework/Handles.h"
#include "support/Wait.h"

namespace vantix {

// The holder of a thread. A thread is never ended from outside: it returns at its owner's request,
// and goes on when its holder is destroyed. One owner uses a holder at a time.
//
// The thread holds a reference on the module that holds this code for as long as it runs, so that
// no host can unload that code under it.
class WorkerThread {
public:
    // False for an empty function or when no thread can be had. `outHandle` stays the holder's.
    bool Start(std::function<void()> function, HANDLE* outHandle = nullptr);

    // Gives the thread 10 ms to end and forgets it if it does not; only then is `waitResult` left
    // alone. False when there is no thread or the wait fails.
    bool Stop(DWORD* waitResult = nullptr);

    bool hasEnded() const;

    // Waits for the thread, which may meanwhile send to the caller's windows. Returns at once when
    // called by that thread itself, and at the deadline on what must be a deadlock.
    void join(const Deadline& deadline = Deadline(kDeadlockPatienceMs)) const;

private:
    static DWORD WINAPI threadProc(void* startBlock);

    UniqueHandle thread_;
};

}  // namespace vantix
