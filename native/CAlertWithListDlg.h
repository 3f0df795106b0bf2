#pragma once

#include "native/AppletDialog.h"
#include "native/CErrorListBox.h"
#include "native/controls/CGradientButton.h"
#include "native/controls/CIconLinkCtrl.h"
#include "native/controls/CStaticImageCtrl.h"

namespace vantix {

// The floating alert with its list of messages. Nothing waits for it: its links send actions, and
// every way of closing it only hides it.
class CAlertWithListDlg final : public AppletDialog {
public:
    explicit CAlertWithListDlg(ApplicationContext& context);

    void setData(const AlertWithList& alert);

private:
    bool OnInitDialog() override;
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
};

}  // namespace vantix
