#include "support/TrayIcon.h"

#include <commctrl.h>

#include <utility>

#include "framework/Menu.h"
#include "support/TraceAssert.h"

namespace vantix {
namespace {

const UINT taskbarCreatedMessage = RegisterWindowMessageW(L"TaskbarCreated");
// Posted to the owner's window; wParam: the icon.
const UINT tellAgainMessage = RegisterWindowMessageW(L"Vantix.TrayIcon.TellAgain");

// What a request tells the shell when it tells the record again.
constexpr UINT kWholeRecord = NIF_MESSAGE | NIF_ICON | NIF_TIP | NIF_STATE;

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
    if (message == taskbarCreatedMessage)
        icon_->AddIconAgain();
    else if (message == WM_DESTROY)
        icon_->RemoveIcon();
}

bool CTrayHookWnd::postTellAgain() const {
    const HWND window = handle();
    return window && PostMessageW(window, tellAgainMessage, reinterpret_cast<WPARAM>(icon_), 0);
}

// Straight on to the window's own procedure: the base class would reflect owner-draw requests to
// the controls, and the window's procedure would not see them.
LRESULT CTrayHookWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == tellAgainMessage && wParam == reinterpret_cast<WPARAM>(icon_)) {
        icon_->tellNewest();
        return 0;
    }
    ProcessWindowMessage(message);
    const HWND window = handle();
    return window ? DefSubclassProc(window, message, wParam, lParam) : 0;
}

// A request that has left the lock and not yet returned.
struct CTrayIcon::Request {
    std::uint64_t record;      // the number of the record that it carries
    bool mayBeUndone = false;  // an older request returned meanwhile, and may have reached the
                               // shell after this one
};

CTrayIcon::CTrayIcon()
    : CTrayIcon([](DWORD request, NOTIFYICONDATAW& record) {
          return Shell_NotifyIconW(request, &record) != FALSE;
      }) {}

CTrayIcon::CTrayIcon(Shell shell) : shell_(std::move(shell)) {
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

    {
        const Held held(lock_);
        handedOver_ = false;  // a message posted to an earlier owner may never have come
        record_.hWnd = owner;
        record_.uID = id;
        record_.uCallbackMessage = callbackMessage;
        record_.hIcon = icon;
        record_.szTip[tooltip.copy(record_.szTip, std::size(record_.szTip) - 1)] = L'\0';
    }
    if (!AddIcon(visible))
        return false;
    SetVersion(NOTIFYICON_VERSION);
    return true;
}

bool CTrayIcon::AddIcon(bool visible) {
    Held held(lock_);
    const bool wasHidden = hidden_;
    recordHidden(!visible);
    const std::uint64_t before = changes_;
    if (add(held))
        return true;
    if (changes_ == before + 1)  // no other change since
        recordHidden(wasHidden);
    return false;
}

bool CTrayIcon::AddIconAgain() {
    RemoveIcon();
    Held held(lock_);
    return add(held);
}

bool CTrayIcon::add(Held& held) {
    const bool wasAdded = added_.exchange(true);
    if (tell(held, NIM_ADD, NIF_MESSAGE | NIF_ICON | NIF_TIP | (hidden_ ? NIF_STATE : 0)))
        return true;
    added_ = wasAdded;  // perhaps the shell has it already
    return false;
}

bool CTrayIcon::RemoveIcon() {
    Held held(lock_);
    return !added_.exchange(false) || tell(held, NIM_DELETE, 0);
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
    Held held(lock_);
    recordHidden(hidden);
    if (added_)
        tell(held, NIM_MODIFY, NIF_STATE);
}

void CTrayIcon::recordHidden(bool hidden) {
    record_.dwState = hidden ? NIS_HIDDEN : 0;
    record_.dwStateMask = NIS_HIDDEN;
    hidden_ = hidden;
}

bool CTrayIcon::SetIcon(HICON icon) {
    TraceAssert(icon != nullptr);
    Held held(lock_);
    record_.hIcon = icon;  // also for a taskbar that is yet to come
    return added_ && tell(held, NIM_MODIFY, NIF_ICON);
}

void CTrayIcon::ChangeLook(const std::function<Look()>& newest) {
    Held held(lock_);
    const Look look = newest();
    UINT changed = 0;
    if (look.icon != record_.hIcon) {
        record_.hIcon = look.icon;
        changed |= NIF_ICON;
    }
    if (look.hidden != hidden_) {
        recordHidden(look.hidden);
        changed |= NIF_STATE;
    }
    if (!added_)
        return;
    if (changed)
        tell(held, NIM_MODIFY, changed);
    else if (!onTheWay_.empty())
        tellAgain(held);  // another thread's request with this look may not have got there yet
}

void CTrayIcon::SetVersion(UINT version) {
    Held held(lock_);
    record_.uVersion = version;
    NOTIFYICONDATAW copy = record_;
    copy.uFlags = 0;
    held.unlock();
    shell_(NIM_SETVERSION, copy);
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

// Under the lock, which it leaves while the shell is asked: the record as it is now is a new one,
// and the shell is told of it. Returns the shell's answer.
bool CTrayIcon::tell(Held& held, DWORD request, UINT flags) {
    ++changes_;
    bool again = false;
    const bool answer = send(held, request, flags, again);
    if (again)
        tellAgain(held);
    return answer;
}

// The newest record, whole, once more from this thread. Only as a modify: the icon's place in the
// shell is the owner's to give and take, and while the icon is out of it, the owner's add carries
// the newest record. Should this request too have been undone, the owner's thread takes over:
// another thread that changes the icon during each request would keep this one telling for as
// long as it went on.
void CTrayIcon::tellAgain(Held& held) {
    if (!added_)
        return;
    bool again = false;
    send(held, NIM_MODIFY, kWholeRecord, again);
    if (again)
        handOver(held);
}

// One message at a time: the one on its way tells the record as it is when it comes.
void CTrayIcon::handOver(Held& held) {
    if (std::exchange(handedOver_, true))
        return;
    held.unlock();
    const bool posted = hook_.postTellAgain();
    held.lock();
    if (!posted)
        handedOver_ = false;  // no window, and so no icon to tell
}

// On the owner's thread, from its message loop.
void CTrayIcon::tellNewest() {
    Held held(lock_);
    handedOver_ = false;
    tellAgain(held);
}

// Of two requests on their way at once, either may reach the shell first, and each returns some
// time after it has. So when one returns, a newer one may have been undone by it: one still on its
// way is told so, and tells the newest record again when it returns; for one that has returned
// already, this thread does.
bool CTrayIcon::send(Held& held, DWORD request, UINT flags, bool& again) {
    Request sent{changes_};
    onTheWay_.push_back(&sent);
    NOTIFYICONDATAW copy = record_;
    copy.uFlags = flags;
    held.unlock();
    const bool answer = shell_(request, copy);
    held.lock();

    std::erase(onTheWay_, &sent);
    bool newerOnTheWay = false;
    for (Request* other : onTheWay_) {
        if (other->record > sent.record) {
            other->mayBeUndone = true;
            newerOnTheWay = true;
        }
    }
    again = sent.mayBeUndone || (changes_ != sent.record && !newerOnTheWay);
    return answer;
}

}  // namespace vantix
