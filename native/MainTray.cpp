#include "native/MainTray.h"

#include "framework/Application.h"
#include "framework/Menu.h"
#include "native/Dpi.h"
#include "resources/Resource.h"

namespace vantix {
namespace {

struct TrayLook {
    const wchar_t* name;
    UINT icon;
    UINT highlightedIcon;
};

// In the order of TrayState.
constexpr TrayLook kLooks[] = {
    {L"SYNCING", IDI_TRAY_SYNCING, IDI_TRAY_SYNCING_HIGHLIGHT},
    {L"SYNC_ERROR", IDI_TRAY_SYNC_ERROR, IDI_TRAY_SYNC_ERROR_HIGHLIGHT},
    {L"BADGE", IDI_TRAY_BADGE, IDI_TRAY_BADGE_HIGHLIGHT},
    {L"SYNC_PAUSED", IDI_TRAY_SYNC_PAUSED, IDI_TRAY_SYNC_PAUSED_HIGHLIGHT},
    {L"OFFLINE", IDI_TRAY_OFFLINE, IDI_TRAY_OFFLINE},
    {L"NORMAL", IDI_TRAY_NORMAL, IDI_TRAY_NORMAL_HIGHLIGHT},
};

const TrayLook& lookOf(TrayState state) {
    return kLooks[static_cast<int>(state)];
}

}  // namespace

MainTray::~MainTray() {
    removeMenuItems(trayMenu_);
}

// The shell takes requests from any thread for the window that the icon was added with. The
// owner's thread may be busy, or waiting for this one, and a host that has its answer may end the
// process: so the calling thread tells the shell itself.
template <class T>
void MainTray::change(std::atomic<T>& setting, T value) {
    if (owner_.handle()) {
        setting = value;
        refresh();
    }
}

void MainTray::setState(TrayState state) {
    change(trayState_, state);
}

void MainTray::setHighlight(bool on) {
    change(withoutHighlight_, !on);
}

void MainTray::setVisible(bool visible) {
    change(trayClickOpensWindow_, visible);
}

std::wstring MainTray::trayStateName() const {
    const TrayState state = trayState_;
    std::wstring name = lookOf(state).name;
    if (state != TrayState::Offline)
        name += withoutHighlight_ ? L"_WITHOUT_HIGHLIGHT" : L"_WITH_HIGHLIGHT";
    return name;
}

HICON MainTray::loadTrayIcon() const {
    const TrayLook& look = lookOf(trayState_);
    const int side = cachedDpiX() <= USER_DEFAULT_SCREEN_DPI ? 16 : 32;
    return static_cast<HICON>(LoadImageW(
        moduleHandle, MAKEINTRESOURCEW(withoutHighlight_ ? look.icon : look.highlightedIcon),
        IMAGE_ICON, side, side, LR_SHARED | LR_LOADTRANSPARENT));
}

void MainTray::createTrayIcon(const std::wstring& tooltip) {
    removeMenuItems(trayMenu_);  // of an earlier window
    trayState_ = TrayState::Offline;
    icon_.Create(owner_.handle(), WM_TRAY_CALLBACK, tooltip, loadTrayIcon(), WM_TRAY_CALLBACK,
                 IDR_TRAY_MENU, true);
    refresh();  // for a change that another thread made meanwhile

    UniqueMenu menu = loadMenu(IDR_TRAY_MENU);
    trayMenu_ = menu.get();
    placeholder_.reset(GetSubMenu(trayMenu_, 0));
    icon_.SetMenu(std::move(menu), 0);
}

// The look is made from the settings under the icon's lock, so the thread that comes later finds
// its own setting among those made before it, and its request carries them all.
void MainTray::refresh() {
    icon_.ChangeLook([this] { return CTrayIcon::Look{loadTrayIcon(), !trayClickOpensWindow_}; });
}

void MainTray::rebuildTrayMenu(HMENU popup) {
    removeMenuItems(trayMenu_);
    if (popup)
        AppendMenuW(trayMenu_, MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"TrayMenu");
}

}  // namespace vantix
