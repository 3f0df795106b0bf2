#pragma once

#include "framework/Window.h"
#include "native/text/CDWTextDrawer.h"

namespace vantix {

// A "Button" window that draws itself, and is still a push button to the dialog manager. Windows
// keeps "owner-drawn" and "default" in the same style bits, so the second is kept here.
class OwnerDrawnButton : public Window {
public:
    const LOGFONTW& logFont() const { return drawer_.font(); }
    void setLogFont(const LOGFONTW& font);

protected:
    OwnerDrawnButton() { drawer_.setDrawFlags(CDWTextDrawer::kCenteredLine); }

    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    bool isDefault() const { return isDefault_; }
    void requestMouseLeave();

    CDWTextDrawer drawer_;

private:
    bool isDefault_ = false;
};

}  // namespace vantix
