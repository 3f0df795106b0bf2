#pragma once

#include <memory>

#include "native/AppletDialog.h"

namespace vantix {

// The window of the type-3 sign-in. The browser-view applet makes the view its only child. Closing
// it hands the sign-in back to the main window.
class CKdpType3Dlg final : public AppletDialog, public std::enable_shared_from_this<CKdpType3Dlg> {
public:
    explicit CKdpType3Dlg(ApplicationContext& context) : AppletDialog(context) {}

    void showWithView();

private:
    bool OnInitDialog() override;
    LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void OnClose();

    HWND view() const { return GetWindow(handle(), GW_CHILD); }
};

}  // namespace vantix
