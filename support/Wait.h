// Waits for a thread that may own windows. The thread waited for may itself be waiting for one of
// them, so a plain wait could hang both.
#pragma once

#include <windows.h>

#include <span>

namespace vantix {

// How long to wait for a thread that may be waiting for the very call that the waiter is in, which
// no amount of answering ends. It is far longer than any honest wait.
inline constexpr DWORD kDeadlockPatienceMs = 10000;

// A time by which several waits, one after another, are to be over.
class Deadline {
public:
    explicit Deadline(DWORD milliseconds) : start_(GetTickCount()), milliseconds_(milliseconds) {}

    // 0 once it has passed; INFINITE for a deadline of INFINITE.
    DWORD left() const;

private:
    DWORD start_;
    DWORD milliseconds_;
};

// Like WaitForMultipleObjects for any one object, and answers the window messages that other
// threads send meanwhile. Posted messages stay queued for the thread's own loop: they may be
// anything, a call back into the module among them.
DWORD waitAnsweringSends(std::span<const HANDLE> objects, const Deadline& deadline);
DWORD waitAnsweringSends(std::span<const HANDLE> objects, DWORD milliseconds);

}  // namespace vantix
