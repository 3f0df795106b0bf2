#include "core/CounterUtil.h"

#include "core/AppletLog.h"

namespace vantix {
namespace {

void restart(PeriodicSignal& signal) {
    signal.lastFire = _time64(nullptr);
    signal.callCount = 0;
}

}  // namespace

void CounterUtil::add(const PeriodicSignal& signal) {
    const NamedLockGuard guard(lock_);
    signals_.push_back(signal);
}

void CounterUtil::tick() {
    const NamedLockGuard guard(lock_);
    for (PeriodicSignal& signal : signals_) {
        const bool forced = signal.forced;
        if ((forced || shouldFire(signal)) && signal.callback)
            signal.callback(&signal);
        if (forced) {
            signal.forced = false;
            restart(signal);
        }
    }
}

bool CounterUtil::shouldFire(PeriodicSignal& signal) {
    if (!signal.enabled)
        return false;
    ++signal.callCount;

    const std::int64_t now = _time64(nullptr);
    if (signal.retryAt != 0) {
        if (now < signal.retryAt)
            return false;
        appletLogger(L"CounterUtil").detail(L"Retrying periodic signal-> %d again", signal.id);
        signal.retryAt = 0;
    } else if (now - signal.lastFire <= signal.intervalSeconds &&
               !(signal.countMode && signal.callCount >= signal.callThreshold)) {
        return false;
    }
    restart(signal);
    return true;
}

}  // namespace vantix
