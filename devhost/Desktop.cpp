#include "devhost/Desktop.h"

#include <shellapi.h>

#include <algorithm>
#include <functional>

#include "devhost/Await.h"
#include "devhost/siblings/BrowserView.h"
#include "framework/Geometry.h"
#include "resources/Resource.h"

namespace vantix::devhost::desktop {
namespace {

constexpr UINT kTrayIconId = 2023;  // and its callback message

using WindowTest = std::function<bool(HWND)>;

// Among the descendants of a window; among the top-level windows for null.
HWND findVisible(HWND parent, const WindowTest& matches) {
    std::vector<HWND> windows;
    const WNDENUMPROC collect = [](HWND window, LPARAM list) CALLBACK -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    };
    if (parent)
        EnumChildWindows(parent, collect, reinterpret_cast<LPARAM>(&windows));
    else
        EnumWindows(collect, reinterpret_cast<LPARAM>(&windows));

    const auto found = std::ranges::find_if(windows, [&](HWND window) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        return process == GetCurrentProcessId() && IsWindowVisible(window) && matches(window);
    });
    return found == windows.end() ? nullptr : *found;
}

void sendKey(WORD key, WORD character, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki = {key, character, flags, 0, 0};
    SendInput(1, &input, sizeof input);
}

// Wine may undo a move with a late report of the old place, and asks the display again only when
// the pointer has been at rest for 100 ms.
void movePointer(POINT to) {
    await(L"the pointer to move", [&] {
        SetCursorPos(to.x, to.y);
        Sleep(150);
        POINT at{};
        return GetCursorPos(&at) && at.x == to.x && at.y == to.y;
    });
}

}  // namespace

HWND findDialog(int controlId, const std::wstring& text) {
    return findVisible(nullptr, [&](HWND dialog) {
        return GetDlgItem(dialog, controlId) && findVisible(dialog, [&](HWND control) {
                   return windowText(control).find(text) != std::wstring::npos;
               });
    });
}

HWND findWindow(const std::wstring& title) {
    return findVisible(nullptr, [&](HWND window) { return windowText(window) == title; });
}

HWND findView(HWND parent, const std::wstring& detail) {
    return findVisible(parent, [&](HWND view) {
        return hasWindowClass(view, BrowserView::kWindowClass) && windowText(view) == detail;
    });
}

HWND awaitDialog(int controlId, const std::wstring& text) {
    const HWND dialog = await(L"a dialog with control " + std::to_wstring(controlId) + L' ' + text,
                              [&] { return findDialog(controlId, text); });
    await(L"the dialog to get the keyboard",
          [&] { return GetForegroundWindow() == dialog && focusIn(dialog); });
    // Answered only once the dialog's thread is back in a message loop, with the layout done.
    SendMessageW(dialog, WM_NULL, 0, 0);
    return dialog;
}

void awaitHidden(HWND window) {
    await(L"a window to go", [&] { return !IsWindowVisible(window); });
}

void cancelDialogs() {
    for (const int control : {IDC_ALERT_TEXT, IDC_CREDENTIALS_OK, IDCANCEL}) {
        if (const HWND dialog = findDialog(control))
            PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
    }
}

RECT rectOf(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
}

POINT centerOf(const RECT& rect) {
    return {(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
}

HWND focusIn(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof info;
    GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
    return info.hwndFocus;
}

void click(POINT point) {
    // Each event names the place: a late report from the display could move the pointer back.
    const RECT screen = rectOf(GetDesktopWindow());
    const int x = MulDiv(2 * point.x + 1, 0x8000, screen.right);
    const int y = MulDiv(2 * point.y + 1, 0x8000, screen.bottom);
    for (const DWORD button : {0, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP})
        mouse_event(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | button, x, y, 0, 0);
}

void click(HWND dialog, int controlId) {
    // Near the left edge: a link answers only over its text.
    const RECT control = rectOf(await(L"control " + std::to_wstring(controlId),
                                      [&] { return GetDlgItem(dialog, controlId); }));
    click({control.left + heightOf(control) / 2, centerOf(control).y});
}

void clickAction(HWND view) {
    POINT point = centerOf(BrowserView::actionRect(sizeOf(rectOf(view))));
    ClientToScreen(view, &point);
    click(point);
}

void clickCloseBox(HWND window) {
    POINT clientCorner{};
    ClientToScreen(window, &clientCorner);
    const RECT frame = rectOf(window);
    const int half = GetSystemMetrics(SM_CYCAPTION) / 2;
    click({frame.right - (clientCorner.x - frame.left) - half, clientCorner.y - half});
}

void holdKey(WORD key, bool down) {
    sendKey(key, 0, down ? 0 : KEYEVENTF_KEYUP);
}

void press(WORD key) {
    holdKey(key, true);
    holdKey(key, false);
}

void type(const std::wstring& text) {
    for (const wchar_t character : text) {
        sendKey(0, character, KEYEVENTF_UNICODE);
        sendKey(0, character, KEYEVENTF_UNICODE | KEYEVENTF_KEYUP);
    }
}

void notifyTray(HWND mainWindow, UINT mouseMessage) {
    const RECT taskbar = taskbarRect();
    movePointer({taskbar.right - heightOf(taskbar) / 2, taskbar.top - 1});
    PostMessageW(mainWindow, kTrayIconId, kTrayIconId, mouseMessage);
}

bool hasTrayIcon(HWND mainWindow) {
    // A change of nothing succeeds exactly when the shell knows the icon.
    NOTIFYICONDATAW icon{};
    icon.cbSize = sizeof icon;
    icon.hWnd = mainWindow;
    icon.uID = kTrayIconId;
    return Shell_NotifyIconW(NIM_MODIFY, &icon);
}

RECT taskbarRect() {
    return rectOf(FindWindowW(L"Shell_TrayWnd", nullptr));
}

HMENU openMenu() {
    const HWND window =
        findVisible(nullptr, [](HWND candidate) { return hasWindowClass(candidate, L"#32768"); });
    return window ? reinterpret_cast<HMENU>(SendMessageW(window, MN_GETHMENU, 0, 0)) : nullptr;
}

HMENU awaitMenu() {
    return await(L"a menu", openMenu);
}

HMENU openTrayMenu(HWND mainWindow) {
    notifyTray(mainWindow, WM_RBUTTONUP);
    return awaitMenu();
}

std::vector<MenuItem> itemsOf(HMENU menu) {
    std::vector<MenuItem> items;
    for (int index = 0; index < GetMenuItemCount(menu); ++index) {
        const UINT state = GetMenuState(menu, index, MF_BYPOSITION);
        const bool isSubMenu = GetSubMenu(menu, index) != nullptr;
        if (!isSubMenu && (state & MF_SEPARATOR)) {
            items.emplace_back();
            continue;
        }
        wchar_t label[256] = {};
        GetMenuStringW(menu, index, label, static_cast<int>(std::size(label)), MF_BYPOSITION);
        items.push_back({isSubMenu ? 0 : GetMenuItemID(menu, index), label, !(state & MF_GRAYED)});
    }
    return items;
}

void choose(HMENU menu, const std::wstring& label) {
    const std::vector<MenuItem> items = itemsOf(menu);
    const auto item = std::ranges::find(items, label, &MenuItem::label);
    RECT rect{};
    if (item == items.end() || !GetMenuItemRect(nullptr, menu, item - items.begin(), &rect))
        throw std::runtime_error("The menu has no entry " + toUtf8(label));
    click(centerOf(rect));
    await(L"the menu to go", [&] { return openMenu() != menu; });
}

void dismissMenu() {
    press(VK_ESCAPE);
    await(L"the menu to go", [] { return !openMenu(); });
}

}  // namespace vantix::devhost::desktop
