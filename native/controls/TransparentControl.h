#pragma once

#include "framework/Window.h"

namespace vantix {

// A control that draws over what its parent has painted, so the parent must not clip its children.
class TransparentControl : public Window {
protected:
    // Has the parent paint the background afresh, and then the control.
    void invalidateWithParent() {
        if (const HWND parent = handle() ? GetParent(handle()) : nullptr) {
            const RECT area = rectInParent();
            InvalidateRect(parent, &area, TRUE);
        }
        invalidate();
    }
};

}  // namespace vantix
