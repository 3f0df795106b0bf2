#pragma once

#include <windows.h>

#include <string>

#include "core/MessageData.h"

namespace vantix {

class FlowEnd;

// Names a queued alert to the AlertManager when its dialog answers.
using AlertTicket = unsigned;
inline constexpr AlertTicket kNoAlertTicket = 0;

// All that the core and the handlers know of the native windows. The operations that open a window
// belong on the UI thread; the others may come on any. One that needs a window does nothing while
// there is none.
class UIContainerMainWindow {
public:
    virtual ~UIContainerMainWindow() = default;

    // Hidden, with its tray icon. Does nothing when it exists.
    virtual void createMainWindow() = 0;

    // For finalize, which may come long before this object is destroyed.
    virtual void closeWindows() = 0;

    virtual HWND getMainWindowHandle() const = 0;
    virtual bool isMainWindowVisible() const = 0;
    virtual void showMainWindow() = 0;  // posted
    virtual void hideMainWindow() = 0;
    virtual void applyWindowMode() = 0;  // the context's
    virtual void notifyChildWindowsActivated() = 0;

    // On Windows the panel hides whatever the views say.
    virtual void enableMainWindowToHide() {}
    virtual void disableMainWindowToHide() {}

    // Disables the window and ends the host's message loop, even when there is no window.
    virtual void quitApplication() = 0;

    // The separate sign-in window. Creating it hides the main window.
    virtual void createType3KdpDialog() = 0;
    virtual void showType3KdpDialog() = 0;
    virtual void destroyType3KdpDialog() = 0;
    virtual void setType3KdpDialogTitle(const std::wstring& title) = 0;
    virtual HWND getType3KdpDialogHandle() const = 0;

    virtual void setTrayIconVisible(bool visible) = 0;
    virtual void setTrayIconState(const NotificationIconData& icon) = 0;
    virtual void updateBadge(const DockData& dock) = 0;

    // Modal. Returns once the AlertManager has been given the answer: Cancel, when the alert is
    // displaced by a newer one or cannot be shown. Showing the window for it calls the host; when
    // `ends`, if given, answers true by then, the window goes out of sight again and the alert is
    // neither opened nor answered, and this answers false.
    virtual bool showAlert(const AlertWithList& alert, AlertTicket ticket, const FlowEnd* ends) = 0;
    virtual void dismissCurrentAlert() = 0;

    virtual void showAlertWithList(const AlertWithList& alert) = 0;
    virtual void hideAlertWithList() = 0;

    // Modal. Empty when it is cancelled.
    virtual std::wstring pickFolder() = 0;

    // Kept for the platforms that need them; nothing here calls them.
    virtual int getIntProperty() const { return intProperty; }
    virtual void setIntProperty(int value) { intProperty = value; }
    virtual bool getBoolProperty() const { return boolProperty; }
    virtual void setBoolProperty(bool value) { boolProperty = value; }
    virtual void startGdiplus() {}
    virtual void stopGdiplus() {}
    virtual void reservedOperationA() {}
    virtual void reservedOperationB() {}

private:
    int intProperty = -1;
    bool boolProperty = true;
    unsigned reservedValue = 0;
    std::wstring reservedTexts[4]{};
};

}  // namespace vantix
