#pragma once

#include <memory>
#include <optional>

#include "core/ApplicationContext.h"
#include "framework/Dialog.h"

namespace vantix {

// A modeless dialog of the context's. Its messages come straight from the host's loop, so it
// leases the context for each: finalize may come inside any of them.
class AppletDialog : public Dialog {
protected:
    // For a dialog that the context holds, and that goes before it.
    explicit AppletDialog(ApplicationContext& context) : context_(context) {}

    // For one that its window holds, which may outlive the context. The context is shared by then.
    struct OutlivesContext {};
    AppletDialog(ApplicationContext& context, OutlivesContext)
        : context_(context), outlived_(context.weak_from_this()) {}

    // Not called while the context is being destroyed.
    virtual LRESULT OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
        return Dialog::WindowProc(message, wParam, lParam);
    }

    // Null once the context is going.
    std::shared_ptr<ApplicationContext> liveContext() const {
        return outlived_ ? outlived_->lock() : context_.weak_from_this().lock();
    }

    // Only while a lease is held: in OnMessage, or by a caller of the context's.
    ApplicationContext& context_;

private:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) final {
        const ApplicationContext::Lease lease(liveContext());
        return lease ? OnMessage(message, wParam, lParam)
                     : Window::WindowProc(message, wParam, lParam);
    }

    const std::optional<std::weak_ptr<ApplicationContext>> outlived_;
};

}  // namespace vantix
