#pragma once

#include <cstdint>
#include <ctime>
#include <vector>

#include "support/NamedLock.h"

namespace vantix {

// Something to do every so many ticks or seconds.
struct PeriodicSignal {
    using Callback = void (*)(PeriodicSignal*);

    PeriodicSignal(std::uint64_t threshold, Callback function)
        : callThreshold(threshold), callback(function) {}

    std::int64_t lastFire = _time64(nullptr);
    std::int64_t intervalSeconds = 0;  // due when more than this has passed
    std::uint64_t callCount = 0;
    std::uint64_t callThreshold;  // in count mode, also due after this many ticks
    std::int64_t retryAt = 0;     // when set, waits until then and fires
    bool forced = false;          // fires at the next tick, whatever the rest says
    int id = 0;
    Callback callback;
    bool enabled = true;
    bool countMode = true;
};

// A list of signals that its owner ticks at a steady pace.
class CounterUtil {
public:
    explicit CounterUtil(std::wstring lockName) : lock_(std::move(lockName)) {}

    void add(const PeriodicSignal& signal);

    // Calls the callbacks that are due, with the lock held.
    void tick();

    // Counts one tick, and starts the count again when the signal is due.
    static bool shouldFire(PeriodicSignal& signal);

private:
    NamedLock lock_;
    std::vector<PeriodicSignal> signals_;
};

}  // namespace vantix
