#include "framework/Geometry.h"
#include "native/AlertLayout.h"
#include "native/WindowLayout.h"
#include "tests/common/TestSupport.h"

namespace vantix::test {
namespace {

constexpr Dpi k96;
constexpr Dpi k144{144, 144};

std::pair<LONG, LONG> pair(SIZE size) {
    return {size.cx, size.cy};
}

TEST(WindowLayout, TheMainWindowScalesAndShrinksToTheWorkArea) {
    EXPECT_EQ(pair(mainClientSize({k96, 781, 23})), pair({440, 758}));
    EXPECT_EQ(pair(mainClientSize({k96, 700, 23})), pair({394, 679}));
    EXPECT_EQ(pair(mainClientSize({k96, std::nullopt, 23})), pair({440, 758}));
    EXPECT_EQ(pair(mainClientSize({k144, 1400, 34})), pair({660, 1137}));
    EXPECT_EQ(pair(mainClientSize({k144, 1050, 23})), pair({591, 1019}));
}

TEST(WindowLayout, TheSignInWindowShrinksButNeverToNothing) {
    constexpr SIZE kClient{782, 561};
    EXPECT_EQ(pair(signInClientSize(kClient, {k96, 600, 23})), pair({600, 430}));
    EXPECT_EQ(pair(signInClientSize(kClient, {k96, 900, 23})), pair(kClient));
    EXPECT_EQ(pair(signInClientSize(kClient, {k96, 0, 23})), pair(kClient));
    EXPECT_EQ(pair(signInClientSize({1, 561}, {k96, 600, 23})), pair({1, 430}));
}

TEST(WindowLayout, TheTopBarFollowsTheViewScale) {
    const SignInSplit split = splitForSignIn(600, viewScale({k144, 1400, 34}));
    EXPECT_EQ(split.barHeight, 79);
    EXPECT_EQ(split.signInHeight, 520);
    EXPECT_EQ(splitForSignIn(600, viewScale({k96, 700, 23})).barHeight, 47);
}

TEST(WindowLayout, ThePanelSitsBesideTheTaskbar) {
    constexpr RECT kDesktop{0, 0, 1000, 800};
    const std::pair<RECT, POINT> cases[] = {
        {{0, 760, 1000, 800}, {795, 455}},  // at the bottom
        {{0, 751, 1000, 791}, {795, 446}},  // still so, 9 pixels off
        {{0, 750, 1000, 790}, {795, 795}},  // no longer
        {{0, 0, 1000, 40}, {795, 45}},      // at the top
        {{9, 0, 69, 800}, {74, 495}},       // on the left
        {{10, 0, 70, 800}, {0, 495}},       // no longer, and kept on the screen
        {{940, 0, 1000, 800}, {735, 495}},  // on the right
        {{}, {5, 495}},                     // none
    };
    for (const auto& [taskbar, expected] : cases) {
        const POINT at = panelPosition(kDesktop, taskbar, {200, 300});
        EXPECT_EQ(std::pair(at.x, at.y), std::pair(expected.x, expected.y));
    }
}

TEST(WindowLayout, AWindowOnNoMonitorComesBackWholeOnTheNearestWorkArea) {
    constexpr RECT kWork{0, 0, 1280, 984};
    constexpr SIZE kWindow{446, 790};
    const struct {
        const char* what;
        RECT window;
        std::optional<RECT> workArea;
        POINT expected;
    } cases[] = {
        {"partly on a monitor, kept", rectAt({1100, -300}, kWindow), std::nullopt, {1100, -300}},
        {"right of it", rectAt({3000, 300}, kWindow), kWork, {834, 194}},
        {"above it", rectAt({200, -3000}, kWindow), kWork, {200, 0}},
        {"below and left of it", rectAt({-2000, 2000}, kWindow), kWork, {0, 194}},
        {"taller than the work area", rectAt({3000, 300}, {446, 1200}), kWork, {834, 0}},
        {"beside a monitor left of the first",
         rectAt({-5000, 500}, kWindow),
         RECT{-1920, 0, 0, 1040},
         {-1920, 250}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const POINT at = windowPosition(each.window, each.workArea);
        EXPECT_EQ(std::pair(at.x, at.y), std::pair(each.expected.x, each.expected.y));
    }
}

TEST(AlertLayout, ButtonsShareTheLargestSizeAndMayWidenTheDialog) {
    EXPECT_EQ(pair(alertButtonSize({{80, 15}}, k96)), pair({90, 22}));
    EXPECT_EQ(pair(alertButtonSize({{120, 15}, {30, 25}}, k96)), pair({130, 25}));

    const AlertLayout layout = layOutAlert({{32, 32}, {50, 20}, {}, {90, 22}, 2}, 900, k96);
    EXPECT_EQ(pair(layout.client), pair({218, 96}));
    EXPECT_EQ(layout.text.left, 59);
    EXPECT_EQ(layout.buttons.at(0).left, 15);
    EXPECT_EQ(layout.buttons.at(1).right, 203);
    EXPECT_EQ(layout.buttons.at(1).bottom, 82);
}

TEST(AlertLayout, EveryPartIsInsideAndNoneOverlapsAnother) {
    for (const Dpi dpi : {k96, k144}) {
        for (const SIZE text : {SIZE{0, 0}, SIZE{40, 18}, SIZE{500, 4000}}) {
            const AlertLayout layout =
                layOutAlert({dpi.size(32, 32), text, {300, 36}, dpi.size(90, 22), 2}, 900, dpi);
            EXPECT_LE(layout.client.cy, 900);
            const RECT parts[] = {layout.icon, layout.text, layout.link, layout.buttons[0],
                                  layout.buttons[1]};
            for (const RECT& part : parts) {
                EXPECT_TRUE(part.right <= layout.client.cx && part.bottom <= layout.client.cy);
                RECT shared;
                for (const RECT* other = parts; other != &part; ++other)
                    EXPECT_FALSE(IntersectRect(&shared, &part, other));
            }
        }
    }
}

}  // namespace
}  // namespace vantix::test
