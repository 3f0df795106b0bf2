#include "native/CKdpType3Dlg.h"

#include "framework/Geometry.h"
#include "native/UIContainerMainWindow.h"
#include "native/WindowLayout.h"
#include "uimanager/UIManager.h"

namespace vantix {
namespace {

constexpr UINT WM_REFRESH_VIEW = 1147;  // from the browser-view applet

}  // namespace

bool CKdpType3Dlg::OnInitDialog() {
    resizeClient(signInClientSize(sizeOf(clientRect()), screenMetricsFor(handle())));
    show();
    return true;
}

void CKdpType3Dlg::showWithView() {
    EnableWindow(handle(), TRUE);
    show();
    fillParent(GetWindow(view(), GW_CHILD), sizeOf(clientRect()));
}

LRESULT CKdpType3Dlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    // Its owner lets go of it inside WM_CLOSE, and another thread may inside any message.
    const auto keepAlive = weak_from_this().lock();
    switch (message) {
    case WM_ERASEBKGND:
        if (const HWND child = view())
            InvalidateRect(child, nullptr, TRUE);
        return FALSE;
    case WM_SIZE:
        AppletDialog::OnMessage(message, wParam, lParam);
        fillParent(view(), {LOWORD(lParam), HIWORD(lParam)});
        return 0;
    case WM_REFRESH_VIEW:
        return 0;
    case WM_CLOSE:
        OnClose();
        return 0;
    default:
        return AppletDialog::OnMessage(message, wParam, lParam);
    }
}

void CKdpType3Dlg::OnClose() {
    UIManager& ui = UIManager::getInstance();
    ui.detachType3View();
    ui.CreateSignInView();
    ui.showSignInView(true);
    context_.mainWindow->showMainWindow();
    context_.mainWindow->destroyType3KdpDialog();
}

}  // namespace vantix
