#include "support/Wait.h"

#include <vector>

namespace vantix {

DWORD waitAnsweringSends(std::span<const HANDLE> objects, DWORD milliseconds) {
    const DWORD start = GetTickCount();
    DWORD left = milliseconds;
    for (;;) {
        const DWORD result =
            MsgWaitForMultipleObjects(objects.size(), objects.data(), FALSE, left, QS_SENDMESSAGE);
        if (result != WAIT_OBJECT_0 + objects.size())
            return result;

        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
        if (milliseconds != INFINITE) {
            const DWORD elapsed = GetTickCount() - start;
            left = elapsed < milliseconds ? milliseconds - elapsed : 0;
        }
    }
}

void waitDispatching(HANDLE object) {
    std::vector<MSG> keptBack;
    while (MsgWaitForMultipleObjectsEx(1, &object, INFINITE, QS_ALLINPUT, MWMO_INPUTAVAILABLE) ==
           WAIT_OBJECT_0 + 1) {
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
