// Waits for a thread that may own windows. The thread waited for may itself be waiting for one of
// them, so a plain wait could hang both.
#pragma once

#include <windows.h>

#include <span>

namespace vantix {

// Like WaitForMultipleObjects for any one object, and answers the window messages that other
// threads send meanwhile.
DWORD waitAnsweringSends(std::span<const HANDLE> objects, DWORD milliseconds);

// Waits without limit and dispatches posted messages too. Those that only the thread's own loop
// understands, WM_QUIT among them, are put back afterwards.
void waitDispatching(HANDLE object);

}  // namespace vantix
