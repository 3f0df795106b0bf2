// Waits for a thread that may own windows. The thread waited for may itself be waiting for one of
// them, so a plain wait could hang both.
#pragma once

#include <windows.h>

#include <span>

namespace vantix {

// How long to wait for a thread that may be waiting for the very call that the waiter is in, which
// no amount of answering ends. It is far longer than any honest wait.
inline constexpr DWORD kDeadlockPatienceMs = 10000;

// Like WaitForMultipleObjects for any one object, and answers the window messages that other
// threads send meanwhile.
DWORD waitAnsweringSends(std::span<const HANDLE> objects, DWORD milliseconds);

// Dispatches posted messages too. Those that only the thread's own loop
// understands, WM_QUIT among them, are put back afterwards.
void waitDispatching(HANDLE object, DWORD milliseconds);

}  // namespace vantix
