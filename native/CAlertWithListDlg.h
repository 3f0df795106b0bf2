#pragma once

#include <functional>

#include "native/AppletDialog.h"
#include "native/CErrorListBox.h"
#include "native/controls/CGradientButton.h"
#include "native/controls/CIconLinkCtrl.h"
#include "native/controls/CStaticImageCtrl.h"
#include "native/controls/ImageHolder.h"

namespace vantix {

// The floating alert with its list of messages. Nothing waits for it: its links send actions, and
// every way of closing it only hides it.
//
// Its window and its controls belong to the thread that made the window, which alone fills them.
// The window holds this object, which goes with it, on that thread: perhaps after finalize.
class CAlertWithListDlg final : public AppletDialog {
public:
    // Posted to it, or to the main window, to have the thread that shows the list alerts show the
    // one queued.
    static constexpr UINT WM_SHOW_QUEUED = WM_APP + 4;

    CAlertWithListDlg(ApplicationContext& context, std::function<void()> showQueued);

    // On its thread, once the window exists.
    void showAlert(const AlertWithList& alert);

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

    const GdiplusSession gdiplus_;  // for the pictures, which may go after the main window
    CIconLinkCtrl headerLabel_;
    CIconLinkCtrl subHeaderLabel_;
    CIconLinkCtrl subHeaderLink_;
    CErrorListBox messageList_;
    CStaticImageCtrl picture_;
    CGradientButton closeButton_;
    std::wstring actionMessage_;
    std::wstring actionContext_;
    const std::function<void()> showQueued_;
};

}  // namespace vantix
