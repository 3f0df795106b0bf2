#include "native/UIWinContainerMainWindow.h"

#include <objidl.h>

#include <gdiplus.h>

#include "core/ApplicationContext.h"
#include "framework/Application.h"
#include "native/CKdpType3Dlg.h"
#include "native/CMainContainerDlg.h"
#include "native/FolderPicker.h"
#include "native/ResourceHelper.h"
#include "resources/Resource.h"
#include "support/Wait.h"

namespace vantix {

UIWinContainerMainWindow::UIWinContainerMainWindow(ApplicationContext& context)
    : context_(context), mainDialog_(std::make_unique<CMainContainerDlg>(context)) {
    UIWinContainerMainWindow::startGdiplus();
}

// The dialogs' pictures must go before GDI+ does.
UIWinContainerMainWindow::~UIWinContainerMainWindow() {
    type3Dialog_.set(nullptr);
    mainDialog_.reset();
    UIWinContainerMainWindow::stopGdiplus();
}

void UIWinContainerMainWindow::startGdiplus() {
    const Gdiplus::GdiplusStartupInput input;
    Gdiplus::GdiplusStartup(&gdiplusToken_, &input, nullptr);
}

void UIWinContainerMainWindow::stopGdiplus() {
    Gdiplus::GdiplusShutdown(gdiplusToken_);
}

void UIWinContainerMainWindow::createMainWindow() {
    context_.applicationVersion.set(ResourceHelper::getProductVersion());
    if (!context_.stopping.requested() && mainDialog_->createModeless(IDD_MAIN))
        mainDialog_->hide();
}

void UIWinContainerMainWindow::closeWindows() {
    if (const auto dialog = type3Dialog_.get())
        dialog->destroy();
    mainDialog_->close();
}

HWND UIWinContainerMainWindow::getMainWindowHandle() const {
    return mainDialog_->handle();
}

bool UIWinContainerMainWindow::isMainWindowVisible() const {
    return mainDialog_->isVisible();
}

void UIWinContainerMainWindow::showMainWindow() {
    mainDialog_->post(WM_SHOW_MAIN_WINDOW);
}

void UIWinContainerMainWindow::hideMainWindow() {
    mainDialog_->hide();
}

void UIWinContainerMainWindow::applyWindowMode() {
    mainDialog_->applyWindowMode();
}

void UIWinContainerMainWindow::notifyChildWindowsActivated() {
    if (!mainDialog_->isVisible())
        return;
    for (HWND child = GetWindow(mainDialog_->handle(), GW_CHILD); child;
         child = GetWindow(child, GW_HWNDNEXT)) {
        if (GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE)
            PostMessageW(child, WM_CONTAINER_ACTIVATED, 0, 0);
    }
}

void UIWinContainerMainWindow::quitApplication() {
    EnableWindow(mainDialog_->handle(), FALSE);
    theApp.postQuit();
}

void UIWinContainerMainWindow::createType3KdpDialog() {
    if (type3Dialog_.get() || context_.stopping.requested())
        return;
    hideMainWindow();
    const auto dialog = std::make_shared<CKdpType3Dlg>(context_);
    type3Dialog_.set(dialog);
    if (dialog->createModeless(IDD_TYPE3_SIGN_IN))
        SetForegroundWindow(dialog->handle());
}

void UIWinContainerMainWindow::showType3KdpDialog() {
    if (const auto dialog = type3Dialog_.get())
        dialog->showWithView();
}

void UIWinContainerMainWindow::destroyType3KdpDialog() {
    // The object must not go while its window can still enter it, so this waits for the window's
    // thread. Its waits answer sent messages or end well within this patience; only a thread that
    // waits for this very call does neither, and then the destroy is posted. A message already
    // inside the dialog keeps it alive.
    if (const auto dialog = type3Dialog_.exchange(nullptr))
        dialog->destroy(kDeadlockPatienceMs);
}

void UIWinContainerMainWindow::setType3KdpDialogTitle(const std::wstring& title) {
    if (const auto dialog = type3Dialog_.get())
        dialog->setText(title);
}

HWND UIWinContainerMainWindow::getType3KdpDialogHandle() const {
    const auto dialog = type3Dialog_.get();
    return dialog ? dialog->handle() : nullptr;
}

void UIWinContainerMainWindow::setTrayIconVisible(bool visible) {
    mainDialog_->tray().setVisible(visible);
}

void UIWinContainerMainWindow::setTrayIconState(const NotificationIconData& icon) {
    mainDialog_->tray().setState(icon.iconType);
}

void UIWinContainerMainWindow::updateBadge(const DockData& dock) {
    mainDialog_->tray().setHighlight(dock.count > 0);
}

bool UIWinContainerMainWindow::showAlert(const AlertWithList& alert, AlertTicket ticket,
                                         const FlowEnd* ends) {
    return mainDialog_->showAlert(alert, ticket, ends);
}

void UIWinContainerMainWindow::dismissCurrentAlert() {
    mainDialog_->dismissCurrentAlert();
}

void UIWinContainerMainWindow::showAlertWithList(const AlertWithList& alert) {
    mainDialog_->showAlertWithList(alert);
}

void UIWinContainerMainWindow::hideAlertWithList() {
    mainDialog_->hideAlertWithList();
}

std::wstring UIWinContainerMainWindow::pickFolder() {
    return context_.stopping.requested() ? std::wstring() : runFolderPicker();
}

}  // namespace vantix
