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

    bool tellShell(DWORD request, HWND owner) const {
        NOTIFYICONDATAW record{};
        record.cbSize = sizeof record;
        record.hWnd = owner;
        record.uID = kId;
        return Shell_NotifyIconW(request, &record);
    }

    bool shellHasIcon() const { return shellHasIcon(owner_); }
    bool shellHasIcon(HWND owner) const { return tellShell(NIM_MODIFY, owner); }

    int ownerDrawRequests_ = 0;
    TestWindow window_{[this](UINT message) {
        if (message == WM_DRAWITEM)
            ++ownerDrawRequests_;
    }};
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
        ASSERT_TRUE(tellShell(NIM_DELETE, owner_));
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

TEST_F(TrayIconTest, GoesWithItsMenusButLeavesItsPicture) {
    const HICON picture = CopyIcon(picture_);
    auto icon = std::make_unique<CTrayIcon>();
    ASSERT_TRUE(icon->Create(owner_, kId, L"tip", picture, WM_APP, 0, true));
    const HMENU first = CreateMenu();
    icon->SetMenu(UniqueMenu(first), 0);
    const HMENU second = CreateMenu();
    icon->SetMenu(UniqueMenu(second), 0);
    EXPECT_FALSE(IsMenu(first));
    EXPECT_TRUE(IsMenu(second));
    EXPECT_FALSE(icon->AddIcon(true)) << "the shell has it already";
    EXPECT_TRUE(icon->isAdded());

    icon.reset();
    EXPECT_FALSE(IsMenu(second));
    EXPECT_FALSE(shellHasIcon());
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(picture, &info));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(picture);
}

// Were the hook left on the window, a window that outlived the module would call into nothing.
TEST_F(TrayIconTest, GivesTheWindowBackItsOwnProcedureWhenItGoesFirst) {
    const PlainWindow owner;
    auto icon = std::make_unique<CTrayIcon>();
    ASSERT_TRUE(icon->Create(owner.handle(), kId, L"tip", picture_, WM_APP, 0, true));
    EXPECT_FALSE(owner.hasOwnProcedure());
    EXPECT_TRUE(shellHasIcon(owner.handle()));

    icon.reset();
    EXPECT_TRUE(owner.hasOwnProcedure());
    EXPECT_FALSE(shellHasIcon(owner.handle()));
}

// The owner's own procedure must see every message, owner-draw requests for its controls included.
TEST_F(TrayIconTest, TheOwnerStillGetsItsMessages) {
    struct Control : Window {
        void DrawItem(const DRAWITEMSTRUCT&) override { ++drawn; }
        int drawn = 0;
    } control;
    control.create(L"Static", {}, WS_CHILD, {0, 0, 10, 10}, owner_, 5);
    ASSERT_TRUE(create(true));

    DRAWITEMSTRUCT request{};
    request.CtlType = ODT_STATIC;
    request.CtlID = 5;
    request.hwndItem = control.handle();
    SendMessageW(owner_, WM_DRAWITEM, 5, reinterpret_cast<LPARAM>(&request));
    EXPECT_EQ(ownerDrawRequests_, 1);
    EXPECT_EQ(control.drawn, 1);
}

}  // namespace
}  // namespace vantix::test
