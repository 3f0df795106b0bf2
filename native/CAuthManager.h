#pragma once

#include "framework/Dialog.h"
#include "native/controls/CStaticImageCtrl.h"

namespace vantix {

// Asks for the user name and password that a proxy or a server wants.
class CAuthManager final : public Dialog {
public:
    // Takes a URL or a host.
    explicit CAuthManager(const std::wstring& url) : host_(url) {}

    // Modal, without an owner. True for OK; otherwise both texts are empty.
    bool ask();

    std::wstring userName;
    std::wstring password;

private:
    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int notification) override;
    void OnOK() override { onOk(); }
    void OnCancel() override;
    void onOk();
    void localize();
    void keepOnlyXmlCharacters(int fieldId, bool keepWaitingHalf);

    std::wstring host_;
    CStaticImageCtrl image_;
    UniqueFont titleFont_;
};

}  // namespace vantix
