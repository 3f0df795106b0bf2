#pragma once

#include <optional>

#include "framework/Handles.h"
#include "native/controls/TransparentControl.h"
#include "native/text/CDWTextDrawer.h"

namespace vantix {

// The label of the dialogs, over a "Static" or "SysLink" window. A text that is set on it may hold
// markup; the window text is then the plain text. It is one link as a whole when it is clickable,
// or else holds the links of its markup. A click, Space or Enter posts WM_COMMAND to the parent.
class CIconLinkCtrl : public TransparentControl {
public:
    enum LayoutOption : unsigned {
        // Where GDI puts multi-line text; at the top with neither or both. Both name no place, and
        // the text is still drawn: a label is there to be read.
        kPlaceCenter = 1,
        kPlaceBottom = 2,
        kDrawWithGdi = 4,
        kKeepReferenceWidth = 8,  // auto-resize never makes the label narrower than that
    };

    // Among the flags given to setDrawFlags: they replace the label's, instead of adding to them.
    static constexpr UINT kReplaceFlags = 0x80000000;

    // False without a manager. The window need not exist yet.
    bool applyStyle(const IStylesManager* manager, const std::wstring& section,
                    const std::wstring& defaultSection = staticTextSection);

    // Taking over a window makes the label single-line, so these come after that.
    void setDrawFlags(bool singleLine, UINT flags, unsigned options);
    void setMultiLine() { setDrawFlags(false, 0, options_); }

    // From now on the label takes the size of its text, which wraps at the reference width. When
    // that is negative, it is the client width at the first call.
    void enableAutoResize(int referenceWidth = -1);
    void autoResize();
    SIZE measureText();

    std::wstring styleSection() const override { return L"[CIconLinkCtrl]"; }

protected:
    void PreSubclassWindow() override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void takeOverLink();
    void takeOverStatic();
    void applyMultilineText(const std::wstring& value);
    void makeClickable();
    void createFont();

    bool isSingleLine() const { return drawFlags_ & DT_SINGLELINE; }
    bool isRightAligned() const;
    bool isInteractive() const { return clickable_ || drawer_.hasLinks(); }
    std::wstring shownText() const;
    int widthLimit() const;

    bool isTextChanged(const wchar_t* text) const { return rawText_ != text; }
    LRESULT OnSetText(const wchar_t* text);
    void repaint();
    void OnPaint();
    void drawWithGdi(HDC dc, const std::wstring& text) const;
    void drawFocusRect(HDC dc);

    RECT textBox() const;
    bool hitTest(POINT onScreen);
    void notifyParentClick() const;

    CDWTextDrawer drawer_;
    LOGFONTW logFont_ = unstyledFont();
    UniqueFont font_;
    COLORREF textColor_ = RGB(0, 0, 0);
    UniqueBrush background_;
    UINT drawFlags_ = DT_SINGLELINE;
    unsigned options_ = kPlaceCenter;
    bool clickable_ = false;
    bool autoResize_ = false;
    bool showFocusRect_ = true;
    bool repaintSuppressed_ = false;  // while a style is applied, which repaints once at the end
    int referenceWidth_ = -1;
    SIZE measured_{};
    std::optional<std::wstring> rawText_;  // with its markup; none until a text is set
};

}  // namespace vantix
