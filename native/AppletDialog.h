#pragma once

#include "core/ApplicationContext.h"
#include "framework/Dialog.h"

namespace vantix {

// A modeless dialog that the context owns. Its messages come straight from the host's loop, so it
// leases the context for each: finalize may come inside any of them.
class AppletDialog : public Dialog {
protected:
    explicit AppletDialog(ApplicationContext& context) : context_(context) {}

    // Not called while the context is being destroyed.
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        return Dialog::WindowProc(message, wParam, lParam);
    }

    ApplicationContext& context_;

private:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) final {
        const ApplicationContext::Lease lease(context_.weak_from_this().lock());
        return lease ? OnMessage(message, wParam, lParam)
                     : Window::WindowProc(message, wParam, lParam);
    }
};

}  // namespace vantix
