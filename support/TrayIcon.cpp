#include "support/TrayIcon.h"

#include <commctrl.h>

#include <utility>

#include "framework/Menu.h"
#include "support/TraceAssert.h"

namespace vantix {
namespace {

const UINT taskbarCreatedMessage = RegisterWindowMessageW(L"TaskbarCreated");

}  // namespace

bool CTrayHookWnd::HookOwnerWindow(CTrayIcon& icon, HWND owner) {
    icon_ = &icon;
    HWND top = owner;
    for (HWND next = owner; next;) {
        top = next;
        next =
            GetWindowLongW(top, GWL_STYLE) & WS_CHILD ? GetParent(top) : GetWindow(top, GW_OWNER);
    }
    return subclass(IsWindow(top) ? top : owner);
}

void CTrayHookWnd::ProcessWindowMessage(UINT message) {
    if (message == taskbarCreatedMessage) {
        const NamedLockGuard held = icon_->hold();
        if (!held)
            return;
        const bool hidden = icon_->isHidden();
        icon_->RemoveIcon();
        icon_->AddIcon(!hidden);
    } else if (message == WM_DESTROY) {
        icon_->RemoveIcon();
    }
}

// Straight on to the window's own procedure: the base class would reflect owner-draw requests to
// the controls, and the window's procedure would not see them.
LRESULT CTrayHookWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    ProcessWindowMessage(message);
    const HWND window = handle();
    return window ? DefSubclassProc(window, message, wParam, lParam) : 0;
}

CTrayIcon::CTrayIcon() {
    record_.cbSize = GetNotifyIconDataSize();
}

// The whole record: every system that can load this module has the shell of Windows Vista or later,
// which takes it.
DWORD CTrayIcon::GetNotifyIconDataSize() {
    static_assert(sizeof(NOTIFYICONDATAW) == 956);
    return sizeof(NOTIFYICONDATAW);
}

CTrayIcon::~CTrayIcon() {
    RemoveIcon();
}

bool CTrayIcon::Create(HWND owner, UINT id, const std::wstring& tooltip, HICON icon,
                       UINT callbackMessage, UINT menuId, bool visible) {
    TraceAssert(IsWindow(owner) && icon && callbackMessage >= WM_USER);
    SetMenu(loadMenu(menuId ? menuId : id), popupIndex_);
    if (!IsMenu(popup()) || !hook_.HookOwnerWindow(*this, owner))
        return false;

    const NamedLockGuard held(lock_);
    if (!held)
        return false;
    record_.hWnd = owner;
    record_.uID = id;
    record_.uCallbackMessage = callbackMessage;
    record_.hIcon = icon;
    record_.szTip[tooltip.copy(record_.szTip, std::size(record_.szTip) - 1)] = L'\0';
    if (!AddIcon(visible))
        return false;
    SetVersion(NOTIFYICON_VERSION);
    return true;
}

bool CTrayIcon::AddIcon(bool visible) {
    const NamedLockGuard held(lock_);
    if (!held)
        return false;
    record_.dwState = visible ? 0 : NIS_HIDDEN;
    record_.dwStateMask = NIS_HIDDEN;
    const bool wasAdded = added_.exchange(true);
    const bool wasHidden = hidden_.exchange(!visible);
    if (notify(NIM_ADD, NIF_MESSAGE | NIF_ICON | NIF_TIP | (visible ? 0 : NIF_STATE)))
        return true;
    added_ = wasAdded;  // perhaps the shell has it already
    hidden_ = wasHidden;
    return false;
}

bool CTrayIcon::RemoveIcon() {
    const NamedLockGuard held(lock_);
    return held && (!added_.exchange(false) || notify(NIM_DELETE, 0));
}

void CTrayIcon::HideIcon() {
    TraceAssert(!hidden_);
    setHidden(true);
}

void CTrayIcon::ShowIcon() {
    TraceAssert(added_ && hidden_);
    setHidden(false);
}

// A shell that refused is one without the icon, and a new one is told what was asked last.
void CTrayIcon::setHidden(bool hidden) {
    const NamedLockGuard held(lock_);
    if (!held)
        return;
    record_.dwState = hidden ? NIS_HIDDEN : 0;
    record_.dwStateMask = NIS_HIDDEN;
    hidden_ = hidden;
    notify(NIM_MODIFY, NIF_STATE);
}

bool CTrayIcon::SetIcon(HICON icon) {
    TraceAssert(icon != nullptr);
    const NamedLockGuard held(lock_);
    if (!held)
        return false;
    record_.hIcon = icon;  // also for a taskbar that is yet to come
    return added_ && notify(NIM_MODIFY, NIF_ICON);
}

void CTrayIcon::SetVersion(UINT version) {
    const NamedLockGuard held(lock_);
    if (!held)
        return;
    record_.uVersion = version;
    notify(NIM_SETVERSION, 0);
}

void CTrayIcon::SetMenu(UniqueMenu menu, int index) {
    TraceAssert(menu != nullptr);
    menu_ = std::move(menu);
    popupIndex_ = index;
    SetMenuDefaultItem(popup(), 0, TRUE);
}

LRESULT CTrayIcon::OnTrayNotification(WPARAM id, LPARAM mouseMessage) {
    if (id != record_.uID)
        return 0;

    // Copies: a command may delete this object.
    const HWND owner = record_.hWnd;
    const HMENU shown = popup();
    if (mouseMessage == WM_RBUTTONUP || mouseMessage == WM_LBUTTONUP) {
        TraceAssert(shown != nullptr);
        POINT cursor{};
        GetCursorPos(&cursor);
        // Without these the pop-up does not close on a click elsewhere.
        SetForegroundWindow(owner);
        SendMessageW(owner, WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP),
                     reinterpret_cast<LPARAM>(menu_.get()));
        trackPopupMenu(shown, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_LEFTBUTTON, cursor, owner);
        PostMessageW(owner, WM_NULL, 0, 0);
    } else if (mouseMessage == WM_LBUTTONDBLCLK) {
        SetForegroundWindow(owner);
        const UINT command = GetMenuDefaultItem(shown, FALSE, GMDI_GOINTOPOPUPS);
        if (command != static_cast<UINT>(-1))
            SendMessageW(owner, WM_COMMAND, command, 0);
    }
    return 1;
}

bool CTrayIcon::notify(DWORD request, UINT flags) {
    record_.uFlags = flags;
    return Shell_NotifyIconW(request, &record_);
}

}  // namespace vantix
