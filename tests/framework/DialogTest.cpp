#include "framework/Dialog.h"

#include <thread>

#include "framework/ModalScope.h"
#include "resources/Resource.h"
#include "tests/common/TestSupport.h"
#include "tests/common/TestWindow.h"

namespace vantix::test {
namespace {

// Does something from inside its own loop.
class ScriptedDialog : public Dialog {
public:
    int run(HWND owner, std::function<void()> script) {
        script_ = std::move(script);
        return runModal(IDD_CREDENTIALS, owner);
    }

private:
    bool OnInitDialog() override {
        post(WM_APP);
        return true;
    }

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        if (message == WM_APP)
            script_();
        return Dialog::WindowProc(message, wParam, lParam);
    }

    std::function<void()> script_;
};

TEST(Dialog, LoopsNestAndTheOwnerStaysDisabledUntilTheLastHasEnded) {
    const TestWindow owner;
    ScriptedDialog outer;
    ScriptedDialog inner;
    const int result = outer.run(owner.handle(), [&] {
        outer.endDialog(5);
        EXPECT_EQ(inner.run(owner.handle(), [&] { inner.endDialog(6); }), 6);
        EXPECT_FALSE(IsWindowEnabled(owner.handle()));
        outer.endDialog(7);
    });
    EXPECT_EQ(result, 5);
    EXPECT_TRUE(IsWindowEnabled(owner.handle()));
    EXPECT_EQ(outer.handle(), nullptr);
}

TEST(Dialog, AQuitEndsEveryLoopAndStillReachesTheOutermost) {
    ScriptedDialog outer;
    ScriptedDialog inner;
    const auto nest = [&] { EXPECT_EQ(inner.run(nullptr, [] { PostQuitMessage(3); }), IDCANCEL); };
    EXPECT_EQ(outer.run(nullptr, nest), IDCANCEL);
    EXPECT_EQ(takeQuitCode(), 3);
}

TEST(Dialog, IsCancelledByEscapeByShutdownAndByLosingItsOwner) {
    TestWindow owner;
    ScriptedDialog dialog;
    const std::function<void()> scripts[] = {
        [&] { PostMessageW(dialog.item(IDC_CREDENTIALS_USER), WM_KEYDOWN, VK_ESCAPE, 0); },
        [] { std::thread(ModalScope::cancelAll).join(); },
        [&] { owner.destroy(); },
    };
    for (const auto& script : scripts)
        EXPECT_EQ(dialog.run(owner.handle(), script), IDCANCEL);
    EXPECT_EQ(dialog.runModal(1, nullptr), -1);
}

}  // namespace
}  // namespace vantix::test
