// This process's windows as a person at the screen finds and works them, with the real pointer and
// keyboard. For a thread that owns no window. What waits throws when it waits in vain.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace vantix::devhost::desktop {

// The visible top-level window that has a control of this id, with this text somewhere in it; null
// when there is none.
HWND findDialog(int controlId, const std::wstring& text = {});
HWND findWindow(const std::wstring& title);

// The visible view in a window whose page has this detail; null when there is none.
HWND findView(HWND parent, const std::wstring& detail);

// What a wait for such a dialog, or for a control in a dialog, waits for: "the Cancel button (2) of
// the modal alert "Quit now?"".
std::wstring describeDialog(int controlId, const std::wstring& text = {});
std::wstring describeControl(HWND dialog, int controlId);

// Also waits until the dialog has the keyboard.
HWND awaitDialog(int controlId, const std::wstring& text = {});
void awaitHidden(HWND window);

// Every dialog of the process, by command, since an alert may have no button. Does not wait.
void cancelDialogs();

// A line for each visible top-level window of the process, the topmost first: what stood in the
// way when a wait failed.
std::wstring describeVisibleWindows();

// In screen coordinates.
RECT rectOf(HWND window);
POINT centerOf(const RECT& rect);

HWND focusIn(HWND window);

void click(POINT point);
void click(HWND dialog, int controlId);
void clickAction(HWND view);
void clickCloseBox(HWND window);

// Moves the pointer until it rests at the point in this shape of the system's, such as IDC_HAND.
void pointAt(POINT point, LPCWSTR shape);

void holdKey(WORD key, bool down);
void press(WORD key);
void type(const std::wstring& text);

// Tells the main window of a mouse message on its tray icon, as the shell does.
void notifyTray(HWND mainWindow, UINT mouseMessage);
bool hasTrayIcon(HWND mainWindow);
RECT taskbarRect();

struct MenuItem {
    UINT id = 0;  // 0 for a separator and for a sub-menu
    std::wstring label{};
    bool enabled = true;

    bool operator==(const MenuItem&) const = default;
};

// The pop-up menu on the screen; null when there is none.
HMENU openMenu();
HMENU awaitMenu();
HMENU openTrayMenu(HWND mainWindow);
std::vector<MenuItem> itemsOf(HMENU menu);
void choose(HMENU menu, const std::wstring& label);
void dismissMenu();

}  // namespace vantix::devhost::desktop
