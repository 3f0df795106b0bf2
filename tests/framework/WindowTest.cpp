#include "framework/Window.h"

#include <thread>

#include "tests/common/TestSupport.h"
#include "tests/common/TestWindow.h"

namespace vantix::test {
namespace {

TEST(Window, SurvivesItsDeletionInsideItsOwnMessage) {
    std::unique_ptr<TestWindow> window;
    window = std::make_unique<TestWindow>([&](UINT message) {
        if (message == WM_APP)
            window.reset();
    });
    const HWND handle = window->handle();
    SendMessageW(handle, WM_APP, 0, 0);
    EXPECT_FALSE(IsWindow(handle));
}

TEST(Window, AnExceptionEndsAtTheWindowProcedure) {
    const TestWindow window([](UINT message) {
        if (message == WM_GETTEXTLENGTH)
            throw std::runtime_error("lost");
    });
    SetWindowTextW(window.handle(), L"text");
    EXPECT_EQ(SendMessageW(window.handle(), WM_GETTEXTLENGTH, 0, 0), 0);
}

TEST(Window, ASubclassedWindowAndItsObjectMayGoInEitherOrder) {
    TestWindow owner;
    {
        Window early;
        ASSERT_TRUE(early.subclass(owner.handle()));
    }
    owner.setText(L"alive");
    EXPECT_EQ(owner.text(), L"alive");

    Window late;
    ASSERT_TRUE(late.subclass(owner.handle()));
    owner.destroy();
    EXPECT_EQ(late.handle(), nullptr);
}

// Only the window's own thread may take the subclass off; another thread asks it to.
TEST(Window, AWindowThatOutlivesItsObjectGetsItsOwnProcedureBack) {
    const PlainWindow window;
    for (const bool otherThread : {false, true}) {
        auto object = std::make_unique<Window>();
        ASSERT_TRUE(object->subclass(window.handle()));
        ASSERT_FALSE(window.hasOwnProcedure());
        if (otherThread)
            std::jthread([&] { object.reset(); }).join();
        else
            object.reset();
        EXPECT_TRUE(waitUntil([&] { return window.hasOwnProcedure(); }))
            << "from another thread: " << otherThread;
    }
}

TEST(Window, AnotherThreadCanDestroyIt) {
    TestWindow window;
    const std::jthread other([&] { window.destroy(); });
    EXPECT_TRUE(waitUntil([&] { return !window.handle(); }));
}

// Records the thread that destroys it.
class HeldWindow : public TestWindow {
public:
    using TestWindow::TestWindow;
    ~HeldWindow() override { *destroyedOn = GetCurrentThreadId(); }

    const std::shared_ptr<std::atomic<DWORD>> destroyedOn = std::make_shared<std::atomic<DWORD>>(0);
};

// Held only by its window, as when another thread has let go of it.
std::weak_ptr<HeldWindow> makeHeldWindow(std::function<void(UINT)> onMessage = [](UINT) {}) {
    const auto window = std::make_shared<HeldWindow>(std::move(onMessage));
    window->holdUntilDestroyed(window);
    return window;
}

// Another thread asks, and returns at once; the window's thread, which runs no loop meanwhile,
// destroys the window and then the object once it looks at its messages again.
TEST(Window, AWindowThatHoldsItsObjectLetsGoOfItOnItsOwnThread) {
    std::weak_ptr<HeldWindow> held;
    std::atomic<int> step = 0;
    std::atomic<DWORD> ownThread = 0;
    std::jthread own([&] {
        ownThread = GetCurrentThreadId();
        held = makeHeldWindow();
        step = 1;
        while (step < 2)
            Sleep(5);
        waitUntil([&] { return held.expired(); });
    });
    ASSERT_TRUE(waitUntil([&] { return step >= 1; }));
    const auto destroyedOn = held.lock()->destroyedOn;
    held.lock()->destroy(0);
    Sleep(50);
    EXPECT_FALSE(held.expired());
    step = 2;
    own.join();
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(*destroyedOn, ownThread);
}

// Here the window goes by a message of its own; its object outlasts that message.
TEST(Window, AWindowThatHoldsItsObjectKeepsItUntilItsMessagesHaveReturned) {
    HWND handle = nullptr;
    bool aliveAfterTheWindow = false;
    const std::weak_ptr<HeldWindow> held = makeHeldWindow([&](UINT message) {
        if (message != WM_APP)
            return;
        DestroyWindow(handle);
        aliveAfterTheWindow = !held.expired();
    });
    handle = held.lock()->handle();
    SendMessageW(handle, WM_APP, 0, 0);
    EXPECT_TRUE(aliveAfterTheWindow);
    EXPECT_TRUE(held.expired());
}

}  // namespace
}  // namespace vantix::test
