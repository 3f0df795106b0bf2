#include "native/CMainContainerDlg.h"

#include "core/FlowEnd.h"
#include "framework/Geometry.h"
#include "native/AlertManager.h"
#include "native/CAlertDlg.h"
#include "native/ResourceHelper.h"
#include "native/WindowLayout.h"
#include "resources/Resource.h"
#include "uimanager/UIManager.h"
#include "uimanager/UniversalSettingsMenuHandler.h"

namespace vantix {
namespace {

// Other applets send this number; what it means to them is theirs. It is answered, and goes no
// further.
constexpr UINT kOtherAppletsMessage = WM_APP + 1;
// The show under a modal alert. Sent, never posted: lParam is the alert's end, or null, and lives
// on the sender's stack.
constexpr UINT WM_SHOW_FOR_ALERT = WM_APP + 2;
// Brings the switch between window and panel to the window's thread. Another one changes
// nothing: it applies the mode that is already in place.
constexpr UINT WM_APPLY_WINDOW_MODE = WM_APP + 3;

bool isSizingBorder(LRESULT hit) {
    return hit == HTSIZE || (hit >= HTLEFT && hit <= HTBOTTOMRIGHT);
}

// All zero when there is no taskbar.
RECT taskbarRect() {
    APPBARDATA taskbar{};
    taskbar.cbSize = sizeof taskbar;
    taskbar.hWnd = FindWindowW(L"Shell_TrayWnd", nullptr);
    if (taskbar.hWnd)
        SHAppBarMessage(ABM_GETTASKBARPOS, &taskbar);
    return taskbar.rc;
}

// The window that draws is one or two levels below the browser's own.
BOOL CALLBACK repaintIfBrowser(HWND window, LPARAM) {
    if (!IsWindowVisible(window) || !hasWindowClass(window, L"CefBrowserWindow"))
        return TRUE;
    if (const HWND child = GetWindow(window, GW_CHILD)) {
        const HWND grandchild = GetWindow(child, GW_CHILD);
        InvalidateRect(grandchild ? grandchild : child, nullptr, TRUE);
    }
    return TRUE;
}

}  // namespace

CMainContainerDlg::CMainContainerDlg(ApplicationContext& context) : AppletDialog(context) {}

CMainContainerDlg::~CMainContainerDlg() {
    close();
}

// The tray icon goes with the window.
void CMainContainerDlg::close() {
    destroy();
    listAlertDialog_.close();
}

bool CMainContainerDlg::OnInitDialog() {
    smallIcon_ = loadScaledIcon(IDI_APPLICATION_ICON, 16);
    bigIcon_ = loadScaledIcon(IDI_APPLICATION_ICON, 32);
    SendMessageW(handle(), WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
    SendMessageW(handle(), WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));

    initLayoutAndTray();
    savedWindowRect_ = windowRect();
    setText(context_.productName);
    return false;  // taking the focus would activate the window while it is hidden
}

void CMainContainerDlg::initLayoutAndTray() {
    desiredClientRect_ = rectAt({}, mainClientSize(screenMetricsFor(handle())));
    updateLayout(true);
    context_.localizedStrings->loadAll();
    trayHolder_.createTrayIcon(context_.productName);
}

void CMainContainerDlg::updateLayout(bool resize) {
    if (!MonitorFromWindow(handle(), MONITOR_DEFAULTTONULL))
        return;
    context_.windowSizeMode = WindowSizeMode::Normal;
    if (resize && !IsIconic(handle()))
        resizeClient(sizeOf(desiredClientRect_));
}

LRESULT CMainContainerDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_ERASEBKGND:  // the views cover it all
        return TRUE;
    case WM_CLOSE:
        hide();
        return 0;
    case WM_ACTIVATE:
        OnActivate(LOWORD(wParam), reinterpret_cast<HWND>(lParam), HIWORD(wParam) != 0);
        break;
    case WM_ENDSESSION:
        context_.businessLogic.sendQuit();
        break;
    case WM_GETMINMAXINFO:
        if (heightOf(windowRect()) == 0)
            break;
        OnGetMinMaxInfo(*reinterpret_cast<MINMAXINFO*>(lParam));
        return 0;
    case WM_DISPLAYCHANGE:
        updateLayout(true);
        break;
    case WM_NCHITTEST: {
        const LRESULT hit = AppletDialog::OnMessage(message, wParam, lParam);
        return panelMode_ && isSizingBorder(hit) ? HTNOWHERE : hit;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) > kMenuCommandBase)
            context_.menuHandler->onMenuCommand(LOWORD(wParam), GetKeyState(VK_CONTROL) < 0);
        break;
    case WM_EXITSIZEMOVE:
        // Saved only in window mode: a move that ends in panel mode or minimised has no place
        // worth keeping, and a minimised window's rectangle lies off the screen.
        if (!panelMode_ && !IsIconic(handle()))
            savedWindowRect_ = windowRect();
        break;
    case WM_TRAY_CALLBACK:
        OnTrayMouse(wParam, lParam);
        return 0;
    case WM_SHOW_MAIN_WINDOW:
        showAndActivate();
        return TRUE;
    case WM_SHOW_FOR_ALERT:
        showAndActivate(reinterpret_cast<const FlowEnd*>(lParam));
        return TRUE;
    case WM_APPLY_WINDOW_MODE:
        setPanelMode(context_.windowMode == WindowMode::Panel);
        return 0;
    case WM_REPAINT_BROWSER_WINDOWS:
        repaintBrowserWindows();
        return 0;
    case CAlertWithListDlg::WM_SHOW_QUEUED:
        listAlertDialog_.showQueued();
        return 0;
    case kOtherAppletsMessage:
        return 0;
    default:
        break;
    }
    return AppletDialog::OnMessage(message, wParam, lParam);
}

void CMainContainerDlg::OnActivate(UINT state, HWND other, bool minimized) {
    if (state == WA_INACTIVE) {
        // The panel stays for a window of its own, such as an alert.
        const HWND parent = GetParent(other);
        if (panelMode_ && !(parent && GetAncestor(parent, GA_ROOT) == handle()))
            hide();
        return;
    }
    context_.mainWindow->notifyChildWindowsActivated();
    UIManager::getInstance().resizeViews();
    if (minimized && state == WA_ACTIVE)
        post(WM_REPAINT_BROWSER_WINDOWS);
}

// The frame is worked out from the styles: a minimised window's rectangles do not give it.
void CMainContainerDlg::OnGetMinMaxInfo(MINMAXINFO& limits) {
    updateLayout(false);
    RECT whole = desiredClientRect_;
    AdjustWindowRectEx(&whole, style() & ~WS_MINIMIZE, FALSE, exStyle());
    const RECT current = windowRect();
    limits.ptMaxSize = {widthOf(whole), heightOf(whole)};
    limits.ptMinTrackSize = limits.ptMaxSize;
    limits.ptMaxTrackSize = limits.ptMaxSize;
    limits.ptMaxPosition = {current.left, current.top};
}

void CMainContainerDlg::OnTrayMouse(WPARAM id, LPARAM mouseMessage) {
    const bool leftClick = mouseMessage == WM_LBUTTONUP || mouseMessage == WM_LBUTTONDBLCLK;
    if (!leftClick && mouseMessage != WM_RBUTTONUP) {
        trayHolder_.handleMouse(id, mouseMessage);
        return;
    }

    const bool updateWaiting = context_.updateNotified;
    if (updateWaiting) {
        context_.showNewVersionDialog();
        // Its loop may have seen the applet finalised and this window destroyed.
        if (!handle() || context_.stopping.requested())
            return;
    }

    if (!leftClick) {
        const UIManager::PopupScope popup(handle());
        if (!popup)
            return;
        if (!updateWaiting)
            trayHolder_.rebuildTrayMenu(UIManager::getInstance().buildTrayMenu());
        trayHolder_.handleMouse(id, mouseMessage);
    } else if (!updateWaiting && trayHolder_.trayClickOpensWindow()) {
        context_.sendAppIconClickedAnalytics(trayHolder_.trayStateName().c_str());
        resetBadgeIfNeeded();
        showAndActivate();
    }
}

void CMainContainerDlg::resetBadgeIfNeeded() {
    if (trayHolder_.state() == TrayState::Badge)
        context_.businessLogic.post(bl::kResetPanelsNotificationIconState, L"2");
}

// "OpenAsWindow" may come on any thread, and the window procedure reads the mode as it runs. So
// the switch is made on the window's thread, and is done when this returns.
void CMainContainerDlg::applyWindowMode() {
    SendMessageW(handle(), WM_APPLY_WINDOW_MODE, 0, 0);
}

void CMainContainerDlg::setPanelMode(bool panel) {
    if (panel == panelMode_)
        return;
    // A minimised window has neither the rectangle to come back to nor the size to keep.
    if (IsIconic(handle()))
        show(SW_SHOWNOACTIVATE);
    panelMode_ = panel;
    hide();

    const SIZE client = sizeOf(clientRect());
    if (panel) {
        savedWindowRect_ = windowRect();
        modifyStyle(WS_CAPTION | WS_SYSMENU, WS_BORDER);
        modifyExStyle(WS_EX_APPWINDOW, WS_EX_DLGMODALFRAME);
    } else {
        modifyStyle(WS_BORDER, WS_CAPTION | WS_SYSMENU);
        modifyExStyle(WS_EX_DLGMODALFRAME, WS_EX_APPWINDOW);
    }
    // An activation would fit the views to a client area that is about to change again.
    SetWindowPos(handle(), nullptr, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
    resizeClient(client);
    updateLayout(true);

    if (!panel) {
        showAndActivate();
        UIManager::getInstance().resizeViews();
    }
}

// Each activation tells the views their size through the host, and the flow that shows the window
// may end meanwhile: then the window goes out of sight again, and the show stops.
void CMainContainerDlg::showAndActivate(const FlowEnd* ends) {
    const auto ended = [&] {
        if (!ends || !(*ends)())
            return false;
        hide();
        return true;
    };
    if (panelMode_)
        placeNearTaskbar();
    else
        moveTo(windowPosition(savedWindowRect_, workAreaWhenOffScreen(savedWindowRect_)));
    repaintBrowserWindows();
    SetForegroundWindow(handle());
    if (ended())
        return;
    show(SW_RESTORE);
    if (ended())
        return;
    show(SW_SHOW);
}

void CMainContainerDlg::placeNearTaskbar() {
    RECT desktop{};
    GetWindowRect(GetDesktopWindow(), &desktop);
    moveTo(panelPosition(desktop, taskbarRect(), sizeOf(windowRect())));
}

void CMainContainerDlg::moveTo(POINT at) {
    const RECT current = rectInParent();
    if (current.left != at.x || current.top != at.y)
        SetWindowPos(handle(), nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
}

void CMainContainerDlg::repaintBrowserWindows() {
    if (const HWND window = handle())
        EnumChildWindows(window, repaintIfBrowser, 0);
}

bool CMainContainerDlg::showAlert(const AlertWithList& alert, AlertTicket ticket,
                                  const FlowEnd* ends) {
    const std::optional<int> result = runAlert(alert, ticket, ends);
    if (!result)
        return false;
    if (*result == IDOK)
        context_.alertManager->onAlertOk(ticket);
    else
        context_.alertManager->onAlertCancel(ticket);
    return true;
}

std::optional<int> CMainContainerDlg::runAlert(const AlertWithList& alert, AlertTicket ticket,
                                               const FlowEnd* ends) {
    // The window is shown by its own thread, as every other time; the alert runs on this one.
    SendMessageW(handle(), WM_SHOW_FOR_ALERT, 0, reinterpret_cast<LPARAM>(ends));
    // Only now: showing the window calls the host, which may have finalised the applet, or ended
    // the flow on another thread once the show had looked.
    if (!handle() || context_.stopping.requested())
        return IDCANCEL;
    if (ends && (*ends)()) {
        hide();
        return std::nullopt;
    }

    const auto dialog = std::make_shared<CAlertDlg>(
        handle(), [this, ticket] { context_.alertManager->onAlertLink(ticket); });
    dialog->setStyleFlags(MB_SETFOREGROUND | MB_DEFBUTTON2 | MB_ICONMASK);
    if (!alert.cancelText.empty())
        dialog->addButton(IDCANCEL, alert.cancelText, CAlertDlg::Role::Cancel);
    if (!alert.okText.empty())
        dialog->addButton(IDOK, alert.okText, CAlertDlg::Role::Default);

    // The older alert's loop, and so its answer, has to wait for this one's.
    if (const auto older = currentAlert_.exchange(dialog))
        older->dismiss();
    const ScopeExit forget([&] {
        currentAlert_.with([&](std::shared_ptr<CAlertDlg>& current) {
            if (current == dialog)
                current.reset();
        });
    });
    return dialog->showModal(alert);
}

void CMainContainerDlg::dismissCurrentAlert() {
    if (const auto dialog = currentAlert_.exchange(nullptr))
        dialog->dismiss();
}

// The list alert has no parent, so it needs no main window; only a finalised applet shows none.
void CMainContainerDlg::showAlertWithList(const AlertWithList& alert) {
    listAlertDialog_.show(alert);
}

}  // namespace vantix
