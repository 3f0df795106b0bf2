#include "native/CErrorListBox.h"

#include <commctrl.h>

#include "framework/DeviceContext.h"
#include "tests/native/controls/ControlFixture.h"

namespace vantix::test {
namespace {

using ErrorList = ControlFixture;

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

}  // namespace
}  // namespace vantix::test
