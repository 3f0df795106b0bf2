#pragma once

#include <memory>

#include "framework/Guarded.h"
#include "native/UIContainerMainWindow.h"

namespace vantix {

class ApplicationContext;
class CKdpType3Dlg;
class CMainContainerDlg;

class UIWinContainerMainWindow final : public UIContainerMainWindow {
public:
    explicit UIWinContainerMainWindow(ApplicationContext& context);
    ~UIWinContainerMainWindow() override;

    void createMainWindow() override;
    void closeWindows() override;
    HWND getMainWindowHandle() const override;
    bool isMainWindowVisible() const override;
    void showMainWindow() override;
    void hideMainWindow() override;
    void applyWindowMode() override;
    void notifyChildWindowsActivated() override;
    void quitApplication() override;

    void createType3KdpDialog() override;
    void showType3KdpDialog() override;
    void destroyType3KdpDialog() override;
    void setType3KdpDialogTitle(const std::wstring& title) override;
    HWND getType3KdpDialogHandle() const override;

    void setTrayIconVisible(bool visible) override;
    void setTrayIconState(const NotificationIconData& icon) override;
    void updateBadge(const DockData& dock) override;

    bool showAlert(const AlertWithList& alert, AlertTicket ticket, const FlowEnd* ends) override;
    void dismissCurrentAlert() override;
    void showAlertWithList(const AlertWithList& alert) override;
    void hideAlertWithList() override;
    std::wstring pickFolder() override;
    void startGdiplus() override;
    void stopGdiplus() override;

private:
    ApplicationContext& context_;
    std::unique_ptr<CMainContainerDlg> mainDialog_;
    Guarded<std::shared_ptr<CKdpType3Dlg>> type3Dialog_;
    ULONG_PTR gdiplusToken_ = 0;
};

}  // namespace vantix
