#include "support/QUOBEvents.h"

#include "support/Log.h"

namespace vantix {

int QUOBEventsIntl::InitEvent(QUOB_Event_t& event) {
    event.handle.reset(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    if (event.handle)
        return 0;
    utilsLogger(L"QUOBEventsIntl").error(L"Failed to create Event");
    return -1;
}

namespace QUOBEvents {
namespace {

constexpr Logger logger = utilsLogger(L"QUOBEvents");

}  // namespace

EventPtr CreateEvnt() {
    EventPtr event(new QUOB_Event_t, DestroyEvent);
    if (QUOBEventsIntl::InitEvent(*event) == 0) {
        ResetEvent(event->handle.get());
        return event;
    }
    logger.warning(L"Failed in CreateEvnt");
    return nullptr;
}

int DestroyEvent(QUOB_Event_t* event) {
    const std::unique_ptr<QUOB_Event_t> owned(event);
    if (owned)
        return 0;
    logger.error(L"NULL QUOB_Event_t object passed in DestroyEvent ");
    return -1;
}

void SetEvnt(const EventPtr& event) {
    if (event)
        SetEvent(event->handle.get());
    else
        logger.error(L"NULL QUOB_Event_t object passed in SetEvnt ");
}

WaitResult WaitforEvent(const EventPtr& event, std::int64_t milliseconds, const StopSignal& stop) {
    if (!event) {
        logger.error(L"NULL QUOB_Event_t object passed in WaitforEvent ");
        return kFailed;
    }
    static_assert(static_cast<DWORD>(std::int64_t{-1}) == INFINITE);
    const DWORD result = stop.waitFor(event->handle.get(), static_cast<DWORD>(milliseconds));
    ResetEvent(event->handle.get());
    if (result == WAIT_OBJECT_0)
        return kSignalled;
    return result == WAIT_TIMEOUT ? kTimedOut : kFailed;
}

}  // namespace QUOBEvents
}  // namespace vantix
