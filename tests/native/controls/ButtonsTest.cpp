#include "native/controls/CGradientButton.h"
#include "native/controls/CNativeButton.h"
#include "native/controls/Gradient.h"
#include "native/controls/StyleAppliers.h"
#include "tests/native/controls/ControlFixture.h"

namespace vantix::test {
namespace {

using testing::ElementsAre;
using Buttons = ControlFixture;

MATCHER_P(IsNear, color, "") {
    return std::abs(GetRValue(arg) - GetRValue(color)) < 16 &&
           std::abs(GetGValue(arg) - GetGValue(color)) < 16 &&
           std::abs(GetBValue(arg) - GetBValue(color)) < 16;
}

TEST(Gradient, RunsFromEndToEnd) {
    for (const auto draw : {drawGradient, drawGradientFallback}) {
        for (const bool vertical : {false, true}) {
            const Canvas canvas(SIZE{60, 60});
            draw(canvas, {5, 5, 55, 55}, kRed, kBlue, vertical);
            EXPECT_EQ(edges(canvas.ink()), edges({5, 5, 55, 55}));
            EXPECT_THAT(canvas.at(5, 5), IsNear(kRed));
            EXPECT_THAT(canvas.at(54, 5), IsNear(vertical ? kRed : kBlue));
            EXPECT_THAT(canvas.at(54, 54), IsNear(kBlue));
        }
    }
}

TEST(Gradient, LibraryComesFromTheSystemFolder) {
    wchar_t folder[MAX_PATH] = {};
    ASSERT_NE(GetSystemDirectoryW(folder, MAX_PATH), 0u);
    EXPECT_EQ(gradientLibraryPath(), std::wstring(folder) + L"\\msimg32.dll");
}

TEST_F(Buttons, GradientButtonFollowsTheMouse) {
    CGradientButton button;
    add(button, L"Button", 7, {10, 10, 110, 60});
    EXPECT_FALSE(button.applyStyle(nullptr, L"[S]"));
    button.applyStyle(sheet("Color=#ff0000\nHoverColor=#00ff00\nClickColor=#000000\nBorderWidth=0\n"
                            "[GradientButton]\nColor=#ffffff\nGradientColor=#0000ff\n"
                            "VerticalGradient=1\nBorderColor=1,2,3"),
                      L"[S]");
    const std::pair<UINT, COLORREF> steps[] = {
        {WM_NULL, kRed},        {WM_MOUSEMOVE, kGreen}, {WM_LBUTTONDOWN, kBlack},
        {WM_LBUTTONUP, kBlack}, {WM_MOUSEMOVE, kBlack}, {WM_MOUSELEAVE, kRed},
    };
    for (const auto& [message, face] : steps) {
        SCOPED_TRACE(message);
        mouse(button, message);
        const Canvas shown(button.handle());
        EXPECT_EQ(shown.at(50, 0), RGB(1, 2, 3));
        EXPECT_THAT(shown.at(50, 1), IsNear(face));
        EXPECT_THAT(shown.at(50, 48), IsNear(kBlue));
    }
    EXPECT_THAT(host.takeCommands(), ElementsAre(7));
}

TEST_F(Buttons, GradientHoverAndPressedColorsFallBackToTheirBase) {
    const std::pair<std::string, COLORREF> cases[] = {
        {"Color=#ff0000\nGradientColor=#ff0000", kRed},
        {"TextColor=#000000", GetSysColor(COLOR_BTNFACE)},
    };
    for (const auto& [lines, face] : cases) {
        SCOPED_TRACE(lines);
        CGradientButton button;
        add(button, L"Button", 7, {10, 10, 110, 60});
        button.applyStyle(sheet(lines), L"[S]");
        for (const UINT message : {WM_NULL, WM_MOUSEMOVE, WM_LBUTTONDOWN}) {
            mouse(button, message);
            EXPECT_THAT(Canvas(button.handle()).at(50, 25), IsNear(face)) << message;
        }
        mouse(button, WM_LBUTTONUP);
    }
}

TEST_F(Buttons, GradientCaptionIsAligned) {
    CGradientButton button;
    add(button, L"Button", 7, {10, 10, 110, 60}, 0, L"H");
    for (const auto& [align, middle] : {std::pair{"1", 50}, {"0", 55}, {"right", 84}}) {
        button.applyStyle(
            sheet(std::string("TextColor=#ff0000\nFontHeight=18\nFontWeight=bold\nTextAlign=") +
                  align),
            L"[S]");
        const RECT ink = Canvas(button.handle()).boundsOf(kRed);
        EXPECT_NEAR((ink.left + ink.right) / 2, middle, 2) << align;
        EXPECT_NEAR((ink.top + ink.bottom) / 2, 25, 2) << align;
    }
}

TEST_F(Buttons, GradientFocusRectangleShowsForAnyNonZeroNumber) {
    CGradientButton button;
    add(button, L"Button", 7, {10, 10, 110, 60}, WS_TABSTOP, L"H");
    SetFocus(button.handle());
    const auto drawnWith = [&](const std::string& value) {
        button.applyStyle(sheet("ShowFocusRect=" + value), L"[S]");
        return std::make_unique<Canvas>(button.handle());
    };
    const auto hidden = drawnWith("0");
    EXPECT_TRUE(*drawnWith("none") == *hidden);
    EXPECT_FALSE(*drawnWith("2") == *hidden);
    EXPECT_FALSE(*drawnWith(" -1") == *hidden);
}

TEST_F(Buttons, ApplierStylesANativeButtonFromItsClassSection) {
    CNativeButton button;
    add(button, L"Button", 7, {10, 10, 110, 60}, 0, L"H");
    GenericControlStyleApplier().apply(
        sheet("TextColor=#ff0000\nFontHeight=14\n[CNativeButton]\nTextColor=#0000ff\n"
              "FontWeight=bold\n[GenericCtrl]\nFontItalic=1"),
        button, L"[S]", {{L"FontHeight", L"-30"}});
    EXPECT_EQ(button.logFont().lfWeight, FW_BOLD);
    EXPECT_FALSE(button.logFont().lfItalic);
    EXPECT_NEAR(heightOf(Canvas(button.handle()).boundsOf(kRed)), 21, 2);
}

TEST_F(Buttons, WorkWithTheDialogManager) {
    CNativeButton native;
    CGradientButton gradient;
    add(native, L"Button", 7, {10, 10, 100, 32}, WS_TABSTOP);
    add(gradient, L"Button", 8, {10, 40, 85, 63}, WS_TABSTOP | BS_DEFPUSHBUTTON);
    SetFocus(gradient.handle());

    for (const Window* const button : std::initializer_list<Window*>{&native, &gradient}) {
        const int id = GetDlgCtrlID(button->handle());
        SCOPED_TRACE(id);
        SendMessageW(host.handle(), DM_SETDEFID, id, 0);
        SendMessageW(button->handle(), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
        EXPECT_EQ(button->style() & BS_TYPEMASK, DWORD{BS_OWNERDRAW});

        press(VK_TAB);
        EXPECT_EQ(GetFocus(), button->handle());
        EXPECT_THAT(press(VK_SPACE), ElementsAre(id));
        EXPECT_THAT(press(VK_RETURN), ElementsAre(id));
        EXPECT_THAT(click(*button), ElementsAre(id));
        EXPECT_THAT(click(*button, WM_LBUTTONDBLCLK), ElementsAre(id));
    }
}

}  // namespace
}  // namespace vantix::test
