#include "native/WindowLayout.h"

#include <algorithm>
#include <cstdlib>

#include "framework/Geometry.h"

namespace vantix {
namespace {

// At 96 dpi.
constexpr int kMainWidth = 440;
constexpr int kMainHeight = 758;
constexpr int kTopBarHeight = 53;

// In pixels.
constexpr int kPanelGap = 5;
constexpr int kEdgeTolerance = 10;

int truncated(int value, float factor) {
    return static_cast<int>(static_cast<float>(value) * factor);
}

float shrinkRatio(const ScreenMetrics& screen) {
    if (!screen.workAreaHeight)
        return 1;
    const int available = *screen.workAreaHeight * USER_DEFAULT_SCREEN_DPI / screen.dpi.y;
    const int needed = kMainHeight + screen.captionHeight;
    return available < needed ? static_cast<float>(available) / static_cast<float>(needed) : 1;
}

bool isAtEdge(LONG side, LONG edge) {
    return std::abs(side - edge) < kEdgeTolerance;
}

// Where a length starting at `at` lies whole between the ends, or starts at the lower end.
LONG fitBetween(LONG at, LONG length, LONG low, LONG high) {
    return std::max(low, std::min(at, high - length));
}

}  // namespace

ScreenMetrics screenMetricsFor(HWND window) {
    ScreenMetrics screen{screenDpi(), std::nullopt, GetSystemMetrics(SM_CYCAPTION)};
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONULL), &monitor))
        screen.workAreaHeight = heightOf(monitor.rcWork);
    return screen;
}

SIZE shrinkToWorkArea(SIZE size, const ScreenMetrics& screen) {
    const float ratio = shrinkRatio(screen);
    return {truncated(size.cx, ratio), truncated(size.cy, ratio)};
}

SIZE mainClientSize(const ScreenMetrics& screen) {
    return shrinkToWorkArea(
        {truncated(kMainWidth, screen.dpi.factorX()), truncated(kMainHeight, screen.dpi.factorY())},
        screen);
}

SIZE signInClientSize(SIZE client, const ScreenMetrics& screen) {
    const SIZE shrunk = shrinkToWorkArea(client, screen);
    return {shrunk.cx > 0 ? shrunk.cx : client.cx, shrunk.cy > 0 ? shrunk.cy : client.cy};
}

float viewScale(const ScreenMetrics& screen) {
    return screen.dpi.factorY() * shrinkRatio(screen);
}

SignInSplit splitForSignIn(int clientHeight, float scale) {
    const double bar = static_cast<double>(scale) * kTopBarHeight;
    return {static_cast<int>(bar), static_cast<int>(clientHeight - bar)};
}

POINT panelPosition(const RECT& desktop, const RECT& taskbar, SIZE panel) {
    POINT at{desktop.right - panel.cx - kPanelGap, desktop.bottom - panel.cy - kPanelGap};
    if (widthOf(taskbar) > heightOf(taskbar)) {
        at.y = isAtEdge(taskbar.bottom, desktop.bottom) ? taskbar.top - panel.cy - kPanelGap
                                                        : taskbar.bottom + kPanelGap;
    } else {
        at.x = isAtEdge(taskbar.left, desktop.left) ? taskbar.right + kPanelGap
                                                    : taskbar.left - panel.cx - kPanelGap;
    }
    return {std::max(at.x, 0L), std::max(at.y, 0L)};
}

std::optional<RECT> workAreaWhenOffScreen(const RECT& window) {
    if (MonitorFromRect(&window, MONITOR_DEFAULTTONULL))
        return std::nullopt;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    if (!GetMonitorInfoW(MonitorFromRect(&window, MONITOR_DEFAULTTONEAREST), &monitor))
        return std::nullopt;
    return monitor.rcWork;
}

POINT windowPosition(const RECT& window, const std::optional<RECT>& workAreaWhenOffScreen) {
    if (!workAreaWhenOffScreen)
        return {window.left, window.top};
    const RECT& work = *workAreaWhenOffScreen;
    return {fitBetween(window.left, widthOf(window), work.left, work.right),
            fitBetween(window.top, heightOf(window), work.top, work.bottom)};
}

}  // namespace vantix
