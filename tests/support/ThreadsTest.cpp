#include <optional>

#include "support/Log.h"
#include "support/NamedLock.h"
#include "support/QUOBEvents.h"
#include "support/WorkerThread.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TestSupport.h"
#include "tests/common/TestWindow.h"

namespace vantix::test {
namespace {

using namespace QUOBEvents;

TEST(WorkerThread, StopNeverEndsAThreadFromOutside) {
    WorkerThread thread;
    EXPECT_FALSE(thread.Start(nullptr));
    EXPECT_FALSE(thread.Stop());

    StopSignal stop;
    std::atomic<bool> returned = false;
    ASSERT_TRUE(thread.Start([&] { returned = !stop.sleep(INFINITE); }));
    DWORD result = 77;
    EXPECT_TRUE(thread.Stop(&result));
    EXPECT_EQ(result, 77u);
    EXPECT_FALSE(thread.Stop());
    stop.request();
    EXPECT_TRUE(waitUntil([&] { return returned.load(); }));

    ASSERT_TRUE(thread.Start([] { throw 1; }));
    thread.join();
    EXPECT_TRUE(thread.Stop(&result));
    EXPECT_EQ(result, WAIT_OBJECT_0);
}

// What is posted may be a step of the caller's own loop, which must not run inside the join.
TEST(WorkerThread, JoinAnswersSendsAndLeavesPostedMessagesQueued) {
    std::atomic<bool> answered = false;
    StopSignal posted;
    const TestWindow window([&](UINT message) {
        answered = answered || message == WM_APP;
        if (message == WM_APP + 1)
            posted.request();
    });
    PostQuitMessage(7);

    WorkerThread thread;
    thread.Start([&] {
        SendMessageW(window.handle(), WM_APP, 0, 0);
        window.post(WM_APP + 1);
        posted.sleep(INFINITE);
    });
    thread.join(Deadline(500));
    EXPECT_TRUE(answered);
    EXPECT_FALSE(thread.hasEnded());
    EXPECT_EQ(takeQuitCode(), 7);
    thread.join();
    EXPECT_TRUE(thread.hasEnded());
}

TEST(WorkerThread, JoinGivesUpInsideTheCallThatTheThreadWaitsFor) {
    WorkerThread thread;
    std::optional<bool> ended;
    const TestWindow window([&](UINT message) {
        if (message != WM_APP)
            return;
        thread.join();
        ended = thread.hasEnded();
    });
    thread.Start([&] { SendMessageW(window.handle(), WM_APP, 0, 0); });
    EXPECT_TRUE(waitUntil([&] { return thread.hasEnded(); }));
    EXPECT_EQ(ended, false);
}

TEST(QUOBEvents, AWaitConsumesTheSignalAndAStopFailsIt) {
    const EventPtr event = CreateEvnt();
    SetEvnt(event);
    EXPECT_EQ(WaitforEvent(event, -1), kSignalled);
    EXPECT_EQ(WaitforEvent(event, std::int64_t{1} << 32), kTimedOut);

    StopSignal stop;
    stop.request();
    EXPECT_EQ(WaitforEvent(event, -1, stop), kFailed);
}

TEST(QUOBEvents, ANullEventIsReported) {
    const LogCapture log(utilsLogFunction);
    SetEvnt(nullptr);
    EXPECT_EQ(WaitforEvent(nullptr, 0), kFailed);
    EXPECT_EQ(DestroyEvent(nullptr), -1);
    EXPECT_THAT(log.lines(),
                testing::ElementsAre(L"50 NULL QUOB_Event_t object passed in SetEvnt ",
                                     L"50 NULL QUOB_Event_t object passed in WaitforEvent ",
                                     L"50 NULL QUOB_Event_t object passed in DestroyEvent "));
}

TEST(NamedLock, AWaiterAnswersTheHolderAndCanBeStopped) {
    NamedLock lock(L"lock");
    StopSignal held;
    std::atomic<bool> answered = false;
    const TestWindow window([&](UINT message) { answered = answered || message == WM_APP; });

    WorkerThread holder;
    holder.Start([&] {
        const NamedLockGuard outer(lock);
        const NamedLockGuard nested(lock);
        held.request();
        SendMessageW(window.handle(), WM_APP, 0, 0);
    });
    held.sleep(INFINITE);

    StopSignal stop;
    stop.request();
    EXPECT_FALSE(NamedLockGuard(lock, stop));
    EXPECT_TRUE(NamedLockGuard(lock));
    EXPECT_TRUE(answered);
    holder.join();
}

TEST(NamedLock, TheCallThatTheHolderWaitsForGivesUp) {
    NamedLock lock(L"lock");
    std::optional<bool> acquired;
    const TestWindow window([&](UINT message) {
        if (message == WM_APP)
            acquired = static_cast<bool>(NamedLockGuard(lock));
    });

    WorkerThread holder;
    holder.Start([&] {
        const NamedLockGuard guard(lock);
        SendMessageW(window.handle(), WM_APP, 0, 0);
    });
    holder.join();
    EXPECT_EQ(acquired, false);
}

}  // namespace
}  // namespace vantix::test
