#include "support/Wait.h"

namespace vantix {

DWORD Deadline::left() const {
    if (milliseconds_ == INFINITE)
        return INFINITE;
    const DWORD elapsed = GetTickCount() - start_;
    return elapsed < milliseconds_ ? milliseconds_ - elapsed : 0;
}

DWORD waitAnsweringSends(std::span<const HANDLE> objects, const Deadline& deadline) {
    for (;;) {
        const DWORD result = MsgWaitForMultipleObjects(objects.size(), objects.data(), FALSE,
                                                       deadline.left(), QS_SENDMESSAGE);
        if (result != WAIT_OBJECT_0 + objects.size())
            return result;
        MSG message;
        PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

DWORD waitAnsweringSends(std::span<const HANDLE> objects, DWORD milliseconds) {
    return waitAnsweringSends(objects, Deadline(milliseconds));
}

}  // namespace vantix
