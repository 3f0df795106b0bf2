#pragma once

#include <windows.h>

#include <shellapi.h>

#include <atomic>
#include <string>

#include "framework/Handles.h"
#include "framework/Window.h"
#include "support/NamedLock.h"

namespace vantix {

class CTrayIcon;

// Watches the top-level window of a tray icon's owner: the icon comes back when the taskbar is made
// again, and goes when the window does.
class CTrayHookWnd : private Window {
public:
    bool HookOwnerWindow(CTrayIcon& icon, HWND owner);

private:
    void ProcessWindowMessage(UINT message);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CTrayIcon* icon_ = nullptr;
};

// One icon in the notification area, with its menu. The menu and the mouse belong to the owner
// window's thread. The shell may be told from any thread, and the icon's lock keeps its requests in
// the order in which they were made.
class CTrayIcon {
public:
    CTrayIcon();
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;
    ~CTrayIcon();

    // A `menuId` of 0 means the menu with the icon's id. The caller keeps `icon`, here and in
    // SetIcon.
    bool Create(HWND owner, UINT id, const std::wstring& tooltip, HICON icon, UINT callbackMessage,
                UINT menuId, bool visible);

    bool AddIcon(bool visible);
    bool RemoveIcon();
    void HideIcon();
    void ShowIcon();
    bool SetIcon(HICON icon);
    void SetVersion(UINT version);
    static DWORD GetNotifyIconDataSize();

    // The pop-up is the sub-menu at `index`; its first item is the default.
    void SetMenu(UniqueMenu menu, int index);

    // Handles the callback message: a click shows the pop-up, a double click sends its default
    // command. Returns 0 for another icon's id, else 1.
    LRESULT OnTrayNotification(WPARAM id, LPARAM mouseMessage);

    bool isAdded() const { return added_; }
    bool isHidden() const { return hidden_; }

    // While it is held, no other thread tells the shell anything of this icon. It is held across
    // the requests to the shell, whose window is in another process and calls nothing here back;
    // the holder's own thread may come in again, from a message that it answers meanwhile. A
    // waiter that gives up (see NamedLockGuard) must be what the holder waits for: it touches
    // nothing and tells the shell nothing.
    NamedLockGuard hold() { return NamedLockGuard(lock_); }

private:
    HMENU popup() const { return GetSubMenu(menu_.get(), popupIndex_); }
    bool notify(DWORD request, UINT flags);
    void setHidden(bool hidden);

    NamedLock lock_{L"CTrayIcon"};
    NOTIFYICONDATAW record_{};
    // The record and these say what the shell was last asked, and are set before it is asked: a
    // request that comes in on the same thread meanwhile reaches the shell after this one, and
    // must not be undone by it.
    std::atomic<bool> added_ = false;
    std::atomic<bool> hidden_ = false;
    CTrayHookWnd hook_;
    UniqueMenu menu_;
    int popupIndex_ = 0;
};

}  // namespace vantix
