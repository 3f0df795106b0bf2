#pragma once

#include <atomic>
#include <optional>

#include "framework/Guarded.h"
#include "native/AppletDialog.h"
#include "native/CErrorListBox.h"
#include "native/controls/CGradientButton.h"
#include "native/controls/CIconLinkCtrl.h"
#include "native/controls/CStaticImageCtrl.h"

namespace vantix {

// The floating alert with its list of messages. Nothing waits for it: its links send actions, and
// every way of closing it only hides it.
//
// Its window and its controls belong to one thread, which alone fills them. An alert from any
// thread is queued for that thread, which shows the newest one queued.
class CAlertWithListDlg final : public AppletDialog {
public:
    // Posted to it, or to the main window, to have the list's thread run showQueued.
    static constexpr UINT WM_SHOW_QUEUED = WM_APP + 4;

    explicit CAlertWithListDlg(ApplicationContext& context);

    // Any thread. Answers the thread that shows the list alerts: the one that the first call named.
    DWORD queue(const AlertWithList& alert, DWORD thread);

    // On its thread, once the window exists. Does nothing when no alert is queued.
    void showQueued();

    void setData(const AlertWithList& alert);

private:
    bool OnInitDialog() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    bool OnCmdMsg(int id, int notification) override;
    void OnOK() override { hide(); }
    void OnCancel() override { hide(); }

    void layout();
    void onSubHeaderLink();
    void sendAction(const std::wstring& message, const std::wstring& data);

    CIconLinkCtrl headerLabel_;
    CIconLinkCtrl subHeaderLabel_;
    CIconLinkCtrl subHeaderLink_;
    CErrorListBox messageList_;
    CStaticImageCtrl picture_;
    CGradientButton closeButton_;
    std::wstring actionMessage_;
    std::wstring actionContext_;
    Guarded<std::optional<AlertWithList>> queued_;
    std::atomic<DWORD> thread_ = 0;
};

}  // namespace vantix
