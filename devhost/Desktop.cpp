#include "devhost/Desktop.h"

#include <shellapi.h>

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <string>

#include "devhost/Await.h"
#include "devhost/siblings/BrowserView.h"
#include "framework/Geometry.h"
#include "resources/Resource.h"

namespace vantix::devhost::desktop {
namespace {

constexpr UINT kTrayIconId = 2023;  // and its callback message

using WindowTest = std::function<bool(HWND)>;

// Among the descendants of a window; among the top-level windows for null, the topmost first.
std::vector<HWND> allVisible(HWND parent, const WindowTest& matches) {
    std::vector<HWND> windows;
    const WNDENUMPROC collect = [](HWND window, LPARAM list) CALLBACK -> BOOL {
        reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
    };
    if (parent)
        EnumChildWindows(parent, collect, reinterpret_cast<LPARAM>(&windows));
    else
        EnumWindows(collect, reinterpret_cast<LPARAM>(&windows));

    std::erase_if(windows, [&](HWND window) {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        return process != GetCurrentProcessId() || !IsWindowVisible(window) || !matches(window);
    });
    return windows;
}

HWND findVisible(HWND parent, const WindowTest& matches) {
    const std::vector<HWND> windows = allVisible(parent, matches);
    return windows.empty() ? nullptr : windows.front();
}

// A window's text comes from its own thread, which may run no loop for a long time: a search that
// waited for it would see nothing else meanwhile. Such a window has no text for this look; the
// next look asks again.
std::wstring textIfAnswered(HWND window) {
    constexpr UINT kPatienceMs = 200;
    const auto ask = [&](UINT message, WPARAM wParam, LPARAM lParam, DWORD_PTR& answer) {
        return SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kPatienceMs,
                                   &answer) != 0;
    };
    DWORD_PTR length = 0;
    if (!ask(WM_GETTEXTLENGTH, 0, 0, length))
        return {};
    std::wstring text(length + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!ask(WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()), copied))
        return {};
    text.resize(std::min<std::size_t>(copied, length));
    return text;
}

void sendKey(WORD key, WORD character, DWORD flags) {
    INPUT input{};
    input.type = INPUT_KEYBOARD;
    input.ki = {key, character, flags, 0, 0};
    SendInput(1, &input, sizeof input);
}

struct ControlName {
    int id;
    const wchar_t* name;
};

// Ids repeat from one dialog to another, so a dialog is known by a control that only it has. Its
// heading is the control whose text tells one such dialog from another.
struct DialogKind {
    const wchar_t* name;
    int marker;
    int heading;
    std::initializer_list<ControlName> controls;
};

const DialogKind kDialogKinds[] = {
    {L"modal alert",
     IDC_ALERT_TEXT,
     IDC_ALERT_TEXT,
     {{IDC_ALERT_TEXT, L"text"}, {IDC_ALERT_ICON, L"icon"}, {IDC_ALERT_LINK, L"link"}}},
    {L"list alert",
     IDC_LIST_HEADER,
     IDC_LIST_HEADER,
     {{IDC_LIST_HEADER, L"header"},
      {IDC_LIST_SUB_HEADER, L"sub-header"},
      {IDC_LIST_MESSAGES, L"list of messages"},
      {IDC_LIST_LINK, L"link"},
      {IDC_LIST_CLOSE, L"close button"},
      {IDC_LIST_PICTURE, L"picture"}}},
    {L"credential prompt",
     IDC_CREDENTIALS_PASSWORD,
     IDC_CREDENTIALS_DESCRIPTION,
     {{IDC_CREDENTIALS_TITLE, L"title"},
      {IDC_CREDENTIALS_DESCRIPTION, L"description"},
      {IDC_CREDENTIALS_USER_LABEL, L"user name's label"},
      {IDC_CREDENTIALS_USER, L"user name"},
      {IDC_CREDENTIALS_PASSWORD_LABEL, L"password's label"},
      {IDC_CREDENTIALS_PASSWORD, L"password"},
      {IDC_CREDENTIALS_OK, L"OK button"},
      {IDC_CREDENTIALS_CANCEL, L"Cancel button"},
      {IDC_CREDENTIALS_PICTURE, L"picture"}}},
};

constexpr std::initializer_list<ControlName> kButtons = {{IDOK, L"OK button"},
                                                         {IDCANCEL, L"Cancel button"}};

const DialogKind* kindWithMarker(int controlId) {
    const auto kind = std::ranges::find(kDialogKinds, controlId, &DialogKind::marker);
    return kind == std::end(kDialogKinds) ? nullptr : kind;
}

const DialogKind* kindOf(HWND dialog) {
    const auto kind = std::ranges::find_if(
        kDialogKinds, [&](const DialogKind& each) { return GetDlgItem(dialog, each.marker); });
    return kind == std::end(kDialogKinds) ? nullptr : kind;
}

std::wstring controlName(const DialogKind* kind, int controlId) {
    for (const auto names :
         {kind ? kind->controls : std::initializer_list<ControlName>{}, kButtons}) {
        const auto found = std::ranges::find(names, controlId, &ControlName::id);
        if (found != names.end())
            return L"the " + std::wstring(found->name) + L" (" + std::to_wstring(controlId) + L')';
    }
    return L"control " + std::to_wstring(controlId);
}

std::wstring quoted(std::wstring text) {
    constexpr std::size_t kShown = 60;
    if (text.size() > kShown)
        text = text.substr(0, kShown) + L"...";
    return L'"' + text + L'"';
}

// An absolute event of the pointer, which names its place: a late report from the display could
// move the pointer back between two events.
void sendPointer(POINT point, DWORD flags) {
    const RECT screen = rectOf(GetDesktopWindow());
    mouse_event(MOUSEEVENTF_ABSOLUTE | MOUSEEVENTF_MOVE | flags,
                MulDiv(2 * point.x + 1, 0x8000, screen.right),
                MulDiv(2 * point.y + 1, 0x8000, screen.bottom), 0, 0);
}

// Wine may undo a move with a late report of the old place, so the move is made again until the
// pointer rests there and `arrived` holds. Wine asks the display again only when the pointer has
// been at rest for 100 ms.
void restPointer(POINT to, void (*move)(POINT), const std::wstring& awaited = {},
                 const std::function<bool()>& arrived = {}) {
    const std::wstring place = std::to_wstring(to.x) + L", " + std::to_wstring(to.y);
    await(L"the pointer to rest at " + place + awaited, [&] {
        move(to);
        Sleep(150);
        POINT at{};
        return GetCursorPos(&at) && at.x == to.x && at.y == to.y && (!arrived || arrived());
    });
}

}  // namespace

HWND findDialog(int controlId, const std::wstring& text) {
    return findVisible(nullptr, [&](HWND dialog) {
        return GetDlgItem(dialog, controlId) && findVisible(dialog, [&](HWND control) {
                   return textIfAnswered(control).find(text) != std::wstring::npos;
               });
    });
}

HWND findWindow(const std::wstring& title) {
    return findVisible(nullptr, [&](HWND window) { return textIfAnswered(window) == title; });
}

HWND findView(HWND parent, const std::wstring& detail) {
    return findVisible(parent, [&](HWND view) {
        return hasWindowClass(view, BrowserView::kWindowClass) && textIfAnswered(view) == detail;
    });
}

std::wstring describeDialog(int controlId, const std::wstring& text) {
    const DialogKind* kind = kindWithMarker(controlId);
    std::wstring description = kind ? L"a " + std::wstring(kind->name)
                                    : L"a dialog with " + controlName(nullptr, controlId);
    return text.empty() ? description : description + L" that shows " + quoted(text);
}

std::wstring describeControl(HWND dialog, int controlId) {
    if (!IsWindow(dialog))
        return controlName(nullptr, controlId) + L" of a dialog that has gone";
    const DialogKind* kind = kindOf(dialog);
    std::wstring description = controlName(kind, controlId) + L" of the ";
    if (!kind)
        return description + L"dialog " + quoted(textIfAnswered(dialog));
    return description + kind->name + L' ' +
           quoted(textIfAnswered(GetDlgItem(dialog, kind->heading)));
}

HWND awaitDialog(int controlId, const std::wstring& text) {
    const HWND dialog =
        await(describeDialog(controlId, text), [&] { return findDialog(controlId, text); });
    await(L"the dialog to get the keyboard",
          [&] { return GetForegroundWindow() == dialog && focusIn(dialog); });
    // Answered only once the dialog's thread is back in a message loop, with the layout done.
    SendMessageW(dialog, WM_NULL, 0, 0);
    return dialog;
}

std::wstring describeVisibleWindows() {
    std::wstring description;
    for (const HWND window : allVisible(nullptr, [](HWND) { return true; })) {
        wchar_t windowClass[64] = L"";
        GetClassNameW(window, windowClass, std::size(windowClass));
        const DialogKind* kind = kindOf(window);
        description += L"  " + std::wstring(kind ? kind->name : windowClass) + L' ' +
                       quoted(textIfAnswered(kind ? GetDlgItem(window, kind->heading) : window)) +
                       L" of thread " + std::to_wstring(GetWindowThreadProcessId(window, nullptr)) +
                       (IsWindowEnabled(window) ? L"" : L", disabled") + L'\n';
    }
    return description;
}

void awaitHidden(HWND window) {
    await(L"a window to go", [&] { return !IsWindowVisible(window); });
}

// Every one at each call: dialogs opened inside one another's loops are all visible, an outer one
// may stay so once cancelled until the loops inside it end, and the topmost is not always the
// innermost.
void cancelDialogs() {
    for (const HWND dialog : allVisible(nullptr, [](HWND window) {
             return GetDlgItem(window, IDC_ALERT_TEXT) || GetDlgItem(window, IDC_CREDENTIALS_OK) ||
                    GetDlgItem(window, IDCANCEL);
         }))
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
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
    for (const DWORD button : {0, MOUSEEVENTF_LEFTDOWN, MOUSEEVENTF_LEFTUP})
        sendPointer(point, button);
}

void click(HWND dialog, int controlId) {
    // Near the left edge: a link answers only over its text.
    const RECT control = rectOf(
        await(describeControl(dialog, controlId), [&] { return GetDlgItem(dialog, controlId); }));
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

void pointAt(POINT point, LPCWSTR shape) {
    const HCURSOR wanted = LoadCursorW(nullptr, shape);
    restPointer(
        point, [](POINT to) { sendPointer(to, 0); },
        L" in the shape " + std::to_wstring(reinterpret_cast<ULONG_PTR>(shape)),
        [&] {
            CURSORINFO cursor{};
            cursor.cbSize = sizeof cursor;
            return GetCursorInfo(&cursor) && cursor.hCursor == wanted;
        });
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
    restPointer({taskbar.right - heightOf(taskbar) / 2, taskbar.top - 1},
                [](POINT to) { SetCursorPos(to.x, to.y); });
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
