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

}  // namespace
}  // namespace vantix::test
