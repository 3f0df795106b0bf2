#pragma once

#include <memory>
#include <optional>

#include "native/AppletDialog.h"
#include "native/CAlertWithListDlg.h"
#include "native/ListAlertHolder.h"
#include "native/MainTray.h"
#include "native/UIContainerMainWindow.h"

namespace vantix {

class CAlertDlg;

// Other applets know these numbers.
inline constexpr UINT WM_SHOW_MAIN_WINDOW = 2137;
inline constexpr UINT WM_CONTAINER_ACTIVATED = 2287;  // posted to the views' windows
inline constexpr UINT WM_REPAINT_BROWSER_WINDOWS = 8378;

// The main window: the parent of the HTML views, either a window of fixed size or a panel beside
// the taskbar. It owns the tray icon and the alerts. Closing it only hides it.
//
// Its layout state belongs to its own thread, which the public operations reach by message.
class CMainContainerDlg final : public AppletDialog {
public:
    explicit CMainContainerDlg(ApplicationContext& context);
    ~CMainContainerDlg() override;

    void close();
    void applyWindowMode();
    MainTray& tray() { return trayHolder_; }

    bool showAlert(const AlertWithList& alert, AlertTicket ticket, const FlowEnd* ends);
    void dismissCurrentAlert();
    void showAlertWithList(const AlertWithList& alert);
    void hideAlertWithList() { listAlertDialog_.hide(); }

private:
    bool OnInitDialog() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnActivate(UINT state, HWND other, bool minimized);
    void OnGetMinMaxInfo(MINMAXINFO& limits);
    void OnTrayMouse(WPARAM id, LPARAM mouseMessage);

    void initLayoutAndTray();
    void updateLayout(bool resize);
    void setPanelMode(bool panel);
    void showAndActivate(const FlowEnd* ends = nullptr);
    void placeNearTaskbar();
    void moveTo(POINT at);
    void repaintBrowserWindows();
    void resetBadgeIfNeeded();
    // Nothing when the flow that asked for it has ended by the time the window is shown.
    std::optional<int> runAlert(const AlertWithList& alert, AlertTicket ticket,
                                const FlowEnd* ends);

    bool panelMode_ = false;
    RECT savedWindowRect_{};    // where window mode shows it
    RECT desiredClientRect_{};  // the client area it is held at; only its size counts
    UniqueIcon smallIcon_;
    UniqueIcon bigIcon_;
    ListAlertHolder listAlertDialog_{context_, *this};
    MainTray trayHolder_{*this};
    Guarded<std::shared_ptr<CAlertDlg>> currentAlert_;
};

}  // namespace vantix
