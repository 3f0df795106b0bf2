#pragma once

#include <cstdint>
#include <memory>

#include "framework/Handles.h"
#include "support/StopSignal.h"

namespace vantix {

// An unnamed auto-reset event.
struct QUOB_Event_t {
    UniqueHandle handle;
};

namespace QUOBEventsIntl {

// 0, or -1 when no event can be had.
int InitEvent(QUOB_Event_t& event);

}  // namespace QUOBEventsIntl

namespace QUOBEvents {

enum WaitResult { kSignalled = 0, kTimedOut = 1, kFailed = 2 };

// 0, or -1 for a null event. An EventPtr calls it.
int DestroyEvent(QUOB_Event_t* event);

// Shared, so that whoever sets or waits for an event keeps it alive meanwhile.
using EventPtr = std::shared_ptr<QUOB_Event_t>;

// Null on failure.
EventPtr CreateEvnt();

void SetEvnt(const EventPtr& event);

// A time-out of -1 has no limit; of any other only the low 32 bits count. A stop makes the wait
// fail. The event is reset afterwards, however the wait ended.
WaitResult WaitforEvent(const EventPtr& event, std::int64_t milliseconds,
                        const StopSignal& stop = StopSignal::never());

}  // namespace QUOBEvents
}  // namespace vantix
