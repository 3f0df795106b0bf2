#pragma once

#include <windows.h>

#include <shellapi.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

#include "framework/Handles.h"
#include "framework/Window.h"

namespace vantix {

class CTrayIcon;

// Watches the top-level window of a tray icon's owner: the icon comes back when the taskbar is made
// again, and goes when the window does.
class CTrayHookWnd : private Window {
public:
    bool HookOwnerWindow(CTrayIcon& icon, HWND owner);

    // From any thread: the window's own thread then has the icon tell the shell its newest record.
    // False when there is no window.
    bool postTellAgain() const;

private:
    void ProcessWindowMessage(UINT message);
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CTrayIcon* icon_ = nullptr;
};

// One icon in the notification area, with its menu. The menu, the mouse, and adding and removing
// the icon belong to the owner window's thread; the icon may be changed from any thread.
//
// While a thread waits in a request to the shell it answers the messages that other threads send
// it, and one of those may open a dialog there and keep it waiting for as long as the dialog is
// open. So the icon's lock is held only to change the record and copy it, never across a request,
// and each request tells the shell the copy that its own change left. Requests of two threads may
// reach the shell in either order, so once a request returns that may have undone a newer one, the
// newest record is told again: by the newer request's thread when it returns, if it has not yet,
// else by this one. Until then the shell shows the older record.
//
// Telling again only modifies the icon: when the icon is out of the shell, as between the two
// halves of a new taskbar, it is left to the owner's add, which carries the newest record. Each
// thread tells again once; if that too may have been undone, a message posted to the owner's window
// has its thread tell the newest record when its loop next runs. So a change takes at most two
// requests to the shell on its own thread, however often other threads change the icon meanwhile.
class CTrayIcon {
public:
    // The shell's notify-icon request; tests put a stand-in in its place.
    using Shell = std::function<bool(DWORD request, NOTIFYICONDATAW& record)>;

    // What the shell shows of the icon.
    struct Look {
        HICON icon = nullptr;
        bool hidden = false;
    };

    CTrayIcon();
    explicit CTrayIcon(Shell shell);
    CTrayIcon(const CTrayIcon&) = delete;
    CTrayIcon& operator=(const CTrayIcon&) = delete;
    ~CTrayIcon();

    // A `menuId` of 0 means the menu with the icon's id. The caller keeps `icon`, here and in
    // SetIcon and ChangeLook, and keeps it valid for as long as this object lives: a request on
    // another thread may still carry it after it has been replaced.
    bool Create(HWND owner, UINT id, const std::wstring& tooltip, HICON icon, UINT callbackMessage,
                UINT menuId, bool visible);

    bool AddIcon(bool visible);
    bool AddIconAgain();  // into a new taskbar, hidden or not as the icon was
    bool RemoveIcon();
    void HideIcon();
    void ShowIcon();
    bool SetIcon(HICON icon);
    void SetVersion(UINT version);
    static DWORD GetNotifyIconDataSize();

    // Gives the icon the look that `newest` answers and tells the shell what changed; when it
    // returns, the shell has been told that look, unless it was out of the shell or the owner's
    // thread has been left to tell it (above). `newest` runs under the icon's lock, so that of two
    // threads the one that comes later also reads its settings later; it must not wait, send a
    // message, or come back here.
    void ChangeLook(const std::function<Look()>& newest);

    // The pop-up is the sub-menu at `index`; its first item is the default.
    void SetMenu(UniqueMenu menu, int index);

    // Handles the callback message: a click shows the pop-up, a double click sends its default
    // command. Returns 0 for another icon's id, else 1.
    LRESULT OnTrayNotification(WPARAM id, LPARAM mouseMessage);

    bool isAdded() const { return added_; }
    bool isHidden() const { return hidden_; }

private:
    friend class CTrayHookWnd;
    struct Request;
    using Held = std::unique_lock<std::mutex>;

    HMENU popup() const { return GetSubMenu(menu_.get(), popupIndex_); }
    void setHidden(bool hidden);
    void recordHidden(bool hidden);
    bool add(Held& held);
    bool tell(Held& held, DWORD request, UINT flags);
    void tellAgain(Held& held);
    void handOver(Held& held);
    void tellNewest();
    bool send(Held& held, DWORD request, UINT flags, bool& again);

    const Shell shell_;

    // Only to change or copy what follows; the record and these say what the shell was last asked.
    std::mutex lock_;
    NOTIFYICONDATAW record_{};
    std::atomic<bool> added_ = false;
    std::atomic<bool> hidden_ = false;
    std::uint64_t changes_ = 0;       // the number of the newest record
    std::vector<Request*> onTheWay_;  // requests that have not returned yet
    bool handedOver_ = false;         // a message is on its way to the owner's thread

    CTrayHookWnd hook_;
    UniqueMenu menu_;
    int popupIndex_ = 0;
};

}  // namespace vantix
