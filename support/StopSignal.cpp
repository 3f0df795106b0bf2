#include "support/StopSignal.h"

namespace vantix {

StopSignal::StopSignal() : event_(CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

const StopSignal& StopSignal::never() {
    static const StopSignal signal;
    return signal;
}

void StopSignal::request() {
    requested_ = true;
    SetEvent(handle());
}

bool StopSignal::sleep(DWORD milliseconds) const {
    return WaitForSingleObject(handle(), milliseconds) == WAIT_TIMEOUT;
}

DWORD StopSignal::waitFor(HANDLE object, DWORD milliseconds) const {
    const HANDLE objects[] = {object, handle()};
    const DWORD result = WaitForMultipleObjects(2, objects, FALSE, milliseconds);
    return result == WAIT_OBJECT_0 + 1 ? WAIT_FAILED : result;
}

}  // namespace vantix
