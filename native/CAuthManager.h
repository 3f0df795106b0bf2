#pragma once

#include "framework/Dialog.h"
#include "native/controls/CStaticImageCtrl.h"

namespace vantix {

// Asks for the user name and password that a proxy or a server wants.
class CAuthManager final : public Dialog {
public:
    explicit CAuthManager(const std::wstring& url);

    // Modal, without an owner. True for OK; otherwise both texts are empty.
    bool ask();

    std::wstring userName;
    std::wstring password;

private:
    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int notification) override;
    void OnOK() override;
    void localize();

    std::wstring host_;
    CStaticImageCtrl image_;
    UniqueFont titleFont_;
};

}  // namespace vantix
