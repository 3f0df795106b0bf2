#include "core/CounterUtil.h"

#include "tests/common/TestSupport.h"

namespace vantix::test {
namespace {

// One character for each of four ticks: "x" when the signal fired.
std::string firings(void (*prepare)(PeriodicSignal&), std::uint64_t threshold) {
    static std::string pattern;
    pattern.clear();
    PeriodicSignal signal(threshold, [](PeriodicSignal*) { pattern.back() = 'x'; });
    signal.intervalSeconds = 3600;
    prepare(signal);

    CounterUtil counter(L"lock");
    counter.add(signal);
    for (int tick = 0; tick < 4; ++tick) {
        pattern += '-';
        counter.tick();
    }
    return pattern;
}

TEST(CounterUtil, ASignalFiresByCountByTimeOrByForce) {
    EXPECT_EQ(firings([](PeriodicSignal&) {}, 1), "xxxx");
    EXPECT_EQ(firings([](PeriodicSignal&) {}, 2), "-x-x");
    EXPECT_EQ(firings([](PeriodicSignal& s) { s.enabled = false; }, 1), "----");
    EXPECT_EQ(firings([](PeriodicSignal& s) { s.countMode = false; }, 1), "----");
    EXPECT_EQ(firings([](PeriodicSignal& s) { s.lastFire -= 3601; }, 9), "x---");
    EXPECT_EQ(firings([](PeriodicSignal& s) { s.forced = true; }, 3), "x--x");
    EXPECT_EQ(firings([](PeriodicSignal& s) { s.retryAt = s.lastFire + 3600; }, 1), "----");
    EXPECT_EQ(firings([](PeriodicSignal& s) { s.retryAt = s.lastFire; }, 9), "x---");
}

}  // namespace
}  // namespace vantix::test
