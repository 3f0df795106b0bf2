#include "support/Wait.h"

#include <vector>

namespace vantix {
namespace {

DWORD timeLeft(DWORD start, DWORD milliseconds) {
    if (milliseconds == INFINITE)
        return INFINITE;
    const DWORD elapsed = GetTickCount() - start;
    return elapsed < milliseconds ? milliseconds - elapsed : 0;
}

}  // namespace

DWORD waitAnsweringSends(std::span<const HANDLE> objects, DWORD milliseconds) {
    for (const DWORD start = GetTickCount();;) {
        const DWORD result = MsgWaitForMultipleObjects(
            objects.size(), objects.data(), FALSE, timeLeft(start, milliseconds), QS_SENDMESSAGE);
        if (result != WAIT_OBJECT_0 + objects.size())
            return result;
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

void waitDispatching(HANDLE object, DWORD milliseconds) {
    std::vector<MSG> keptBack;
    const DWORD start = GetTickCount();
    while (const DWORD left = timeLeft(start, milliseconds)) {
        if (MsgWaitForMultipleObjectsEx(1, &object, left, QS_ALLINPUT, MWMO_INPUTAVAILABLE) !=
            WAIT_OBJECT_0 + 1)
            break;
        MSG message;
        if (!PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            continue;
        if (message.hwnd)
            DispatchMessageW(&message);
        else
            keptBack.push_back(message);
    }
    for (const MSG& message : keptBack)
        PostThreadMessageW(GetCurrentThreadId(), message.message, message.wParam, message.lParam);
}

}  // namespace vantix
