#include "native/controls/CIconLinkCtrl.h"

#include "tests/native/controls/ControlFixture.h"

namespace vantix::test {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr int kId = 7;
constexpr RECT kPlace{100, 10, 300, 30};
constexpr wchar_t kLongText[] =
    L"Enough words to need more than two lines in a label of this width";

class Label : public ControlFixture {
protected:
    bool takesMouseAt(POINT point) {
        ClientToScreen(label.handle(), &point);
        return SendMessageW(label.handle(), WM_NCHITTEST, 0, MAKELPARAM(point.x, point.y)) ==
               HTCLIENT;
    }

    bool showsHand() { return SendMessageW(label.handle(), WM_SETCURSOR, 0, HTCLIENT); }

    CIconLinkCtrl label;
};

TEST_F(Label, FirstTextIsParsedEvenWhenItWasCreatedWithIt) {
    add(label, L"Static", kId, kPlace, 0, L"a {|link}b");
    label.setText(L"a {|link}b");
    EXPECT_EQ(label.text(), L"a b");
    EXPECT_TRUE(label.style() & WS_TABSTOP);

    host.takeCommands();
    label.setText(L"a {|link}b");
    EXPECT_FALSE(GetUpdateRect(label.handle(), nullptr, FALSE));
    label.setText(L"a b");
    EXPECT_FALSE(label.style() & WS_TABSTOP);
    EXPECT_THAT(click(label), IsEmpty());
}

TEST_F(Label, AutoResizeKeepsTheAlignedEdge) {
    for (const DWORD alignment : {SS_LEFT, SS_CENTER, SS_RIGHT}) {
        CIconLinkCtrl aligned;
        add(aligned, L"Static", kId, kPlace, alignment, L"Hi");
        aligned.enableAutoResize();
        const int shortWidth = widthOf(aligned.clientRect());
        aligned.setText(L"Something longer");

        const RECT rect = aligned.rectInParent();
        EXPECT_GT(widthOf(rect), 4 * shortWidth);
        const LONG anchors[] = {rect.left, (rect.left + rect.right) / 2, rect.right};
        EXPECT_NEAR(anchors[alignment], 100 + 100 * alignment, alignment == SS_CENTER ? 1 : 0);
    }
}

TEST_F(Label, MultiLineTextWrapsAtTheReferenceWidthAndGrowsDownwards) {
    for (const std::string options : {"1", "1,0,3", "1,left,5", "1,0,8"}) {
        SCOPED_TRACE(options);
        CIconLinkCtrl wrapped;
        add(wrapped, L"Static", kId, kPlace, 0, L"Hi");
        wrapped.applyStyle(sheet("BackgroundColor=#ffffff\n[StaticText]\nFontFace=Tahoma\n"
                                 "FontHeight=16\nSetAutoResize=1\nSetMultilineText=" +
                                 options),
                           L"[S]");
        const SIZE line = sizeOf(wrapped.clientRect());
        EXPECT_EQ(line.cx == widthOf(kPlace), options == "1,0,8");

        wrapped.setText(kLongText);
        const SIZE size = sizeOf(wrapped.clientRect());
        EXPECT_THAT(size.cx, testing::AllOf(testing::Gt(150), testing::Le(widthOf(kPlace))));
        EXPECT_GT(size.cy, line.cy * 5 / 2);
        EXPECT_NEAR(Canvas(wrapped.handle()).ink().bottom, size.cy - 4, 4);
    }
}

TEST_F(Label, LinkOnAWrappedLineTakesTheMouse) {
    add(label, L"Static", kId, {});
    label.enableAutoResize(200);
    label.setMultiLine();
    label.setText(kLongText + std::wstring(L" {|link|color=#ff0000}HERE{|} end"));

    const RECT ink = Canvas(label.handle()).boundsOf(kRed);
    ASSERT_GT(ink.top, 30);
    EXPECT_FALSE(takesMouseAt({ink.left + 3, 8}));
    EXPECT_FALSE(showsHand());
    EXPECT_TRUE(takesMouseAt({ink.left + 3, ink.bottom - 4}));
    EXPECT_TRUE(showsHand());
    EXPECT_THAT(click(label), ElementsAre(kId));
    EXPECT_EQ(GetFocus(), label.handle());
}

TEST_F(Label, ClickableLabelTakesTheMouseOverItsTextOnly) {
    add(label, L"Static", kId, kPlace, SS_RIGHT, L"Help");
    label.applyStyle(sheet("SetHandCursor=1"), L"[S]");
    EXPECT_TRUE(takesMouseAt({190, 10}));
    EXPECT_FALSE(takesMouseAt({100, 10}));
}

TEST_F(Label, EachClickOrKeySendsOneCommand) {
    Window next;
    add(next, L"Button", IDOK, {10, 50, 90, 70}, WS_TABSTOP | BS_DEFPUSHBUTTON);
    const std::pair<const wchar_t*, DWORD> kinds[] = {
        {L"SysLink", 0}, {L"Static", 0}, {L"Static", SS_NOTIFY}};
    for (const auto& [windowClass, style] : kinds) {
        SCOPED_TRACE(testing::PrintToString(windowClass) + std::to_string(style));
        CIconLinkCtrl link;
        add(link, windowClass, kId, kPlace, style);
        link.setText(L"{|link}<a>One</a> <a>Two</a>");
        EXPECT_THAT(click(link), ElementsAre(kId));
        EXPECT_THAT(press(VK_SPACE), ElementsAre(kId));
        EXPECT_THAT(press(VK_RETURN), ElementsAre(kId));
        EXPECT_THAT(press(VK_TAB), IsEmpty());
        EXPECT_EQ(GetFocus(), next.handle());

        EnableWindow(link.handle(), FALSE);
        host.takeCommands();  // STN_DISABLE
        mouse(link, WM_LBUTTONUP);
        EXPECT_THAT(host.takeCommands(), IsEmpty());
    }
}

TEST_F(Label, StyleSwitchesUnderlineAndFocusRectangle) {
    add(label, L"SysLink", kId, kPlace, 0, L"HHH");
    SetFocus(label.handle());
    const auto inkWith = [&](const std::string& lines) {
        label.applyStyle(sheet("FontHeight=13\nBackgroundColor=#ffffff\n" + lines), L"[S]");
        return Canvas(label.handle()).ink();
    };
    EXPECT_GT(widthOf(inkWith("")), 190);
    const RECT underlined = inkWith("ShowFocusRect=2");
    EXPECT_LT(widthOf(underlined), 50);
    EXPECT_LT(inkWith("SetFontUnderline=0").bottom, underlined.bottom);
}

TEST_F(Label, TransparentLabelLeavesNothingOfItsOldText) {
    add(label, L"Static", kId, kPlace, 0, L"One");
    const Canvas first(label.handle());
    label.setText(L"Another");
    EXPECT_FALSE(Canvas(label.handle()) == first);
    label.setText(L"One");
    EXPECT_TRUE(Canvas(label.handle()) == first);
}

}  // namespace
}  // namespace vantix::test
