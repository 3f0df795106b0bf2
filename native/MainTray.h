#pragma once

#include <atomic>

#include "core/MessageData.h"
#include "support/TrayIcon.h"

namespace vantix {

// The tray icon's id, and the message that brings its mouse events to the owner.
inline constexpr UINT WM_TRAY_CALLBACK = 2023;

// The main window's tray icon: its state, its highlight and its menu.
class MainTray {
public:
    explicit MainTray(const Window& owner) : owner_(owner) {}
    MainTray(const MainTray&) = delete;
    MainTray& operator=(const MainTray&) = delete;
    ~MainTray();

    // Any thread, and none waits for another. When they return the shell has been told, so a host
    // may end the process at once; while the icon is out of the shell, the owner's add carries
    // them. A call whose requests other threads' changes keep overtaking stops after two, and
    // leaves the newest settings to the owner's thread, which tells the shell when its loop next
    // runs. Ignored while there is no owner.
    void setState(TrayState state);
    void setHighlight(bool on);
    void setVisible(bool visible);

    TrayState state() const { return trayState_; }
    bool trayClickOpensWindow() const { return trayClickOpensWindow_; }
    std::wstring trayStateName() const;  // for analytics

    // The rest is for the owner's thread.

    // Offline, and visible unless it has been hidden.
    void createTrayIcon(const std::wstring& tooltip);

    // Makes `popup` the menu that the icon shows. It stays the caller's.
    void rebuildTrayMenu(HMENU popup);
    void handleMouse(WPARAM id, LPARAM mouseMessage) { icon_.OnTrayNotification(id, mouseMessage); }

private:
    // Tells the shell of the settings as they are now, on the calling thread.
    void refresh();
    HICON loadTrayIcon() const;

    template <class T>
    void change(std::atomic<T>& setting, T value);

    const Window& owner_;
    std::atomic<TrayState> trayState_ = TrayState::Normal;
    std::atomic<bool> withoutHighlight_ = true;      // no count to show
    std::atomic<bool> trayClickOpensWindow_ = true;  // and the icon is shown

    CTrayIcon icon_;            // its pictures are shared ones, which live as long as the module
    HMENU trayMenu_ = nullptr;  // icon_'s; it only borrows its pop-up
    UniqueMenu placeholder_;
};

}  // namespace vantix
