#include "support/TrayIcon.h"

#include "resources/Resource.h"
#include "tests/common/TestSupport.h"
#include "tests/common/TestWindow.h"

namespace vantix::test {
namespace {

constexpr UINT kId = IDR_TRAY_MENU;

class TrayIconTest : public testing::Test {
protected:
    bool create(bool visible, UINT menuId = 0) {
        return icon_.Create(owner_, kId, std::wstring(200, L't'), picture_, WM_APP, menuId,
                            visible);
    }

    bool tellShell(DWORD request) const {
        NOTIFYICONDATAW record{};
        record.cbSize = sizeof record;
        record.hWnd = owner_;
        record.uID = kId;
        return Shell_NotifyIconW(request, &record);
    }

    bool shellHasIcon() const { return tellShell(NIM_MODIFY); }

    TestWindow window_;
    const HWND owner_ = window_.handle();
    const HICON picture_ = LoadIconW(nullptr, IDI_INFORMATION);
    CTrayIcon icon_;
};

TEST_F(TrayIconTest, NeedsAMenu) {
    EXPECT_FALSE(create(true, 1));
    EXPECT_FALSE(shellHasIcon());
    EXPECT_FALSE(icon_.SetIcon(picture_));
    EXPECT_TRUE(icon_.RemoveIcon());
}

TEST_F(TrayIconTest, ComesBackAsItWasWithTheTaskbarAndGoesWithItsOwner) {
    ASSERT_TRUE(create(false));
    for (const bool hidden : {true, false}) {
        ASSERT_TRUE(tellShell(NIM_DELETE));
        SendMessageW(owner_, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
        EXPECT_TRUE(shellHasIcon());
        EXPECT_EQ(icon_.isHidden(), hidden);
        icon_.ShowIcon();
    }
    window_.destroy();
    EXPECT_FALSE(icon_.isAdded());
    EXPECT_FALSE(shellHasIcon());
}

TEST_F(TrayIconTest, ADoubleClickSendsTheFirstCommand) {
    ASSERT_TRUE(create(true));
    const HMENU popup = CreatePopupMenu();
    AppendMenuW(popup, MF_STRING, 41, L"First");
    AppendMenuW(popup, MF_STRING, 42, L"Second");
    UniqueMenu menu(CreateMenu());
    AppendMenuW(menu.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"");
    icon_.SetMenu(std::move(menu), 0);

    EXPECT_EQ(icon_.OnTrayNotification(kId + 1, WM_LBUTTONDBLCLK), 0);
    EXPECT_EQ(window_.lastCommand, 0u);
    EXPECT_EQ(icon_.OnTrayNotification(kId, WM_LBUTTONDBLCLK), 1);
    EXPECT_EQ(window_.lastCommand, 41u);
}

}  // namespace
}  // namespace vantix::test
