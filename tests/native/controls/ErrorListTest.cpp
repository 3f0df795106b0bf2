#include "native/CErrorListBox.h"

#include <commctrl.h>

#include "framework/DeviceContext.h"
#include "framework/Guard.h"
#include "framework/Handles.h"
#include "tests/native/controls/ControlFixture.h"

namespace vantix::test {
namespace {

using ErrorList = ControlFixture;

// A list's owner that counts the notices of entries gone that reach it.
class CountingOwner final : public Dialog {
public:
    CountingOwner() { createModeless(IDD_MAIN); }

    int deleted = 0;

private:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
        deleted += message == WM_DELETEITEM;
        return Dialog::WindowProc(message, wParam, lParam);
    }
};

// Puts a procedure in front of the owner's at the first height that the list asks it for.
struct InFront {
    static inline HWND owner = nullptr;
    static inline WNDPROC behind = nullptr;
    static inline int messages = 0;

    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        ++messages;
        return CallWindowProcW(behind, window, message, wParam, lParam);
    }

    static LRESULT CALLBACK hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto& call = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        if (code == HC_ACTION && call.hwnd == owner && call.message == WM_MEASUREITEM && !behind)
            behind = reinterpret_cast<WNDPROC>(
                SetWindowLongPtrW(owner, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)));
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
};

TEST_F(ErrorList, AnEntryIsAsTallAsItsLinesAndMargins) {
    CErrorListBox list([](const ErrorListItem&) {});
    add(list, WC_LISTBOX, 7, {10, 10, 410, 300}, LBS_OWNERDRAWVARIABLE | LBS_NOTIFY);
    list.loadFonts(nullptr);

    // The lines wrap at the list's width less the margins, and an icon's room.
    CDWTextDrawer ruler;
    ruler.setFont(logFontOf(list.font()));
    ruler.setDrawFlags(DT_WORDBREAK | DT_EXPANDTABS | DT_EXTERNALLEADING);
    const auto lineHeight = [&](const wchar_t* text, int width) {
        return static_cast<int>(ruler.measure(ClientDC(list.handle()), text, width, 100).cy);
    };
    const wchar_t kLong[] =
        L"Enough words in one heading to fill more than one line of this list, "
        L"and then a few more words";
    const int oneLine = lineHeight(L"Heading", 365);
    ASSERT_GT(lineHeight(kLong, 400 - 10 - 16 - 10 - 25), oneLine);

    const struct {
        ErrorListItem item;
        int height;
    } cases[] = {
        {{.showIcon = true}, 8 + 16 + 8},
        {{}, 8 + 8},
        {{.heading = L"Heading"}, 8 + oneLine + 8},
        {{.heading = L"Heading", .showIcon = true}, 8 + oneLine + 8},
        {{.heading = L"Heading", .subHeading = L"Heading", .linkText = L"Heading"},
         8 + 3 * oneLine + 8},
        {{.heading = kLong, .showIcon = true}, 8 + lineHeight(kLong, 400 - 10 - 16 - 10 - 25) + 8},
    };
    std::vector<ErrorListItem> items;
    for (const auto& each : cases)
        items.push_back(each.item);
    list.setItems(items);
    ASSERT_EQ(SendMessageW(list.handle(), LB_GETCOUNT, 0, 0), std::ssize(cases));
    for (int index = 0; index < std::ssize(cases); ++index)
        EXPECT_EQ(SendMessageW(list.handle(), LB_GETITEMHEIGHT, index, 0), cases[index].height)
            << index;
}

// Filled with its drawing off, it still ends with a scroll bar over all of its entries, shown
// from the first, and its owner has its own procedure back.
TEST_F(ErrorList, ALongListScrollsOverAllItsEntries) {
    CErrorListBox list([](const ErrorListItem&) {});
    add(list, WC_LISTBOX, 7, {10, 10, 410, 300}, LBS_OWNERDRAWVARIABLE | WS_VSCROLL);
    list.loadFonts(nullptr);
    std::vector<ErrorListItem> items(600, {.heading = L"Heading", .linkText = L"Try again"});
    items[450].subHeading = L"Text";
    const LONG_PTR ownerProcedure = GetWindowLongPtrW(GetParent(list.handle()), GWLP_WNDPROC);
    list.setItems(items);
    EXPECT_EQ(GetWindowLongPtrW(GetParent(list.handle()), GWLP_WNDPROC), ownerProcedure);
    EXPECT_EQ(SendMessageW(list.handle(), LB_GETTOPINDEX, 0, 0), 0);

    // It scrolls by entries.
    SCROLLINFO scroll{};
    scroll.cbSize = sizeof scroll;
    scroll.fMask = SIF_RANGE | SIF_PAGE;
    ASSERT_TRUE(GetScrollInfo(list.handle(), SB_VERT, &scroll));
    EXPECT_EQ(scroll.nMax, std::ssize(items) - 1);
    EXPECT_LT(scroll.nPage, items.size());
    // Measured apart from its neighbours, whose texts it shares.
    EXPECT_GT(SendMessageW(list.handle(), LB_GETITEMHEIGHT, 450, 0),
              SendMessageW(list.handle(), LB_GETITEMHEIGHT, 449, 0));
}

// Each notice would come through the owner's subclasses, where 100,000 of them took seconds.
TEST_F(ErrorList, ItsEntriesGoWithoutANoticeToTheOwnerForEach) {
    CountingOwner owner;
    CErrorListBox list([](const ErrorListItem&) {});
    ASSERT_TRUE(list.create(WC_LISTBOX, L"", WS_CHILD | WS_VISIBLE | LBS_OWNERDRAWVARIABLE,
                            {10, 10, 410, 300}, owner.handle(), 7));
    list.loadFonts(nullptr);
    const std::vector<ErrorListItem> items(300, {.heading = L"Heading"});
    list.setItems(items);
    list.setItems(items);
    EXPECT_EQ(SendMessageW(list.handle(), LB_GETCOUNT, 0, 0), 300);
    list.resetContent();
    EXPECT_EQ(SendMessageW(list.handle(), LB_GETCOUNT, 0, 0), 0);
    list.setItems(items);
    list.destroy();
    EXPECT_FALSE(list.handle());
    EXPECT_EQ(owner.deleted, 0);
}

// Whatever puts its procedure in front of the owner's during a fill, the owner still gets its
// messages, and the list answers its heights, during the fill and after it.
TEST_F(ErrorList, AProcedurePutInFrontOfTheOwnersDuringAFillLeavesAWorkingChain) {
    CErrorListBox list([](const ErrorListItem&) {});
    add(list, WC_LISTBOX, 7, {10, 10, 410, 300}, LBS_OWNERDRAWVARIABLE | WS_VSCROLL);
    list.loadFonts(nullptr);
    const HWND owner = host.handle();
    SetWindowTextW(owner, L"Owner");
    const LONG_PTR ownerProcedure = GetWindowLongPtrW(owner, GWLP_WNDPROC);
    std::vector<ErrorListItem> items(20, {.heading = L"Heading"});
    items[5].subHeading = L"Text";
    const auto height = [&](int index) {
        return static_cast<UINT>(SendMessageW(list.handle(), LB_GETITEMHEIGHT, index, 0));
    };

    InFront::owner = owner;
    UniqueHook hook(
        SetWindowsHookExW(WH_CALLWNDPROC, InFront::hook, nullptr, GetCurrentThreadId()));
    const ScopeExit takeOut([&] {
        if (InFront::behind)
            SetWindowLongPtrW(owner, GWLP_WNDPROC,
                              reinterpret_cast<LONG_PTR>(std::exchange(InFront::behind, nullptr)));
    });
    list.setItems(items);
    hook.reset();
    ASSERT_TRUE(InFront::behind);
    EXPECT_GT(height(5), height(4));

    const int messages = InFront::messages;
    ASSERT_EQ(windowText(owner), L"Owner");
    MEASUREITEMSTRUCT request{};
    request.CtlType = ODT_LISTBOX;
    request.CtlID = 7;
    request.itemID = 5;
    EXPECT_TRUE(SendMessageW(owner, WM_MEASUREITEM, 7, reinterpret_cast<LPARAM>(&request)));
    EXPECT_EQ(request.itemHeight, height(5));
    EXPECT_GT(InFront::messages, messages);

    // Taken out again, it leaves the owner's own procedure, which the next fill leaves too.
    SetWindowLongPtrW(owner, GWLP_WNDPROC,
                      reinterpret_cast<LONG_PTR>(std::exchange(InFront::behind, nullptr)));
    list.setItems(items);
    EXPECT_EQ(GetWindowLongPtrW(owner, GWLP_WNDPROC), ownerProcedure);
    EXPECT_EQ(SendMessageW(list.handle(), LB_GETCOUNT, 0, 0), std::ssize(items));
}

}  // namespace
}  // namespace vantix::test
