// Where the main window goes and how large it is, apart from any window.
#pragma once

#include <windows.h>

#include <optional>

#include "native/Dpi.h"

namespace vantix {

struct ScreenMetrics {
    Dpi dpi;
    std::optional<int> workAreaHeight;  // none when the window is on no monitor
    int captionHeight;
};

ScreenMetrics screenMetricsFor(HWND window);

// A size, shrunk in proportion when the work area is too short for the main window.
SIZE shrinkToWorkArea(SIZE size, const ScreenMetrics& screen);

SIZE mainClientSize(const ScreenMetrics& screen);

// The sign-in window's client area, shrunk as the main window's is. A side that would shrink to
// nothing keeps its size.
SIZE signInClientSize(SIZE client, const ScreenMetrics& screen);

// Pixels for each 96-dpi unit of a view, the shrinking included.
float viewScale(const ScreenMetrics& screen);

// While the sign-in view is shown, the main view keeps a bar above it.
struct SignInSplit {
    int barHeight;
    int signInHeight;
};

SignInSplit splitForSignIn(int clientHeight, float scale);

// The panel's top-left corner, beside the notification area's end of the taskbar.
POINT panelPosition(const RECT& desktop, const RECT& taskbar, SIZE panel);

// The work area of the monitor nearest to a window's rectangle, when no monitor shows any of it.
std::optional<RECT> workAreaWhenOffScreen(const RECT& window);

// The window's top-left corner in window mode. While a monitor shows any of it, however little, it
// stays where it is. On none (a monitor unplugged, a resolution lowered), it comes back whole on
// the work area given, as near its place as it fits; one larger than the work area keeps its
// top-left corner on it.
POINT windowPosition(const RECT& window, const std::optional<RECT>& workAreaWhenOffScreen);

}  // namespace vantix
