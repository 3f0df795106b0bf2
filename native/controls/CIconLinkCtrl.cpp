#include "native/controls/CIconLinkCtrl.h"

#include <commctrl.h>

#include <algorithm>

#include "framework/Geometry.h"
#include "framework/Guard.h"
#include "native/ResourceHelper.h"
#include "native/controls/CMemDC2.h"
#include "support/StringUtils.h"

namespace vantix {
namespace {

constexpr int kSingleLineLimit = 1999;
constexpr UINT kEllipsisFlags = DT_PATH_ELLIPSIS | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS;

bool isActivationKey(WPARAM key) {
    return key == VK_SPACE || key == VK_RETURN;
}

// In the font that is selected.
SIZE wrappedSize(HDC dc, const std::wstring& text, int width) {
    RECT rect{0, 0, width, 0};
    DrawTextW(dc, text.c_str(), -1, &rect, DT_CALCRECT | DT_WORDBREAK);
    return sizeOf(rect);
}

}  // namespace

void CIconLinkCtrl::PreSubclassWindow() {
    rawText_.reset();
    drawer_.clearFormatters();
    if (const HFONT windowFont = font())
        logFont_ = logFontOf(windowFont);
    if (isOfWindowClass(WC_LINK))
        takeOverLink();
    else if (isOfWindowClass(WC_STATIC))
        takeOverStatic();
    createFont();
}

void CIconLinkCtrl::takeOverLink() {
    makeClickable();
    setDrawFlags(true, style() & LWS_RIGHT ? DT_RIGHT : 0, 0);
    logFont_.lfUnderline = TRUE;
}

void CIconLinkCtrl::takeOverStatic() {
    const DWORD bits = style();
    UINT flags = 0;
    if (bits & SS_PATHELLIPSIS)
        flags |= DT_PATH_ELLIPSIS;
    else if (bits & SS_ENDELLIPSIS)
        flags |= DT_WORD_ELLIPSIS;
    if (bits & SS_ENDELLIPSIS)
        flags |= DT_END_ELLIPSIS;

    const DWORD type = bits & SS_TYPEMASK;
    if (type == SS_CENTER)
        flags |= DT_CENTER | DT_VCENTER;
    else if (type == SS_RIGHT)
        flags |= DT_RIGHT;
    modifyStyle(SS_TYPEMASK, SS_OWNERDRAW);
    setDrawFlags(true, flags, type == SS_CENTER ? kPlaceCenter : 0u);
}

bool CIconLinkCtrl::applyStyle(const IStylesManager* manager, const std::wstring& section,
                               const std::wstring& defaultSection) {
    if (!manager)
        return false;
    repaintSuppressed_ = true;
    const ScopeExit repaintOnce([this] {
        repaintSuppressed_ = false;
        repaint();
    });

    const StyleSection entries = lookupStyleValue(manager, defaultSection, section);
    if (const auto value = styleValue(entries, L"TextColor"); !value.empty())
        textColor_ = parseColor(value);
    if (const auto value = styleValue(entries, L"BackgroundColor"); !value.empty())
        background_.reset(CreateSolidBrush(parseColor(value)));
    if (const auto value = styleValue(entries, L"ShowFocusRect"); !value.empty())
        showFocusRect_ = value == L"1";
    if (styleValue(entries, L"SetHandCursor") == L"1")
        makeClickable();

    buildStyleFont(entries, logFont_);
    if (const auto value = styleValue(entries, L"SetFontUnderline"); !value.empty())
        logFont_.lfUnderline = value == L"1";
    createFont();

    if (styleValue(entries, L"SetAutoResize") == L"1")
        enableAutoResize();
    if (const auto value = styleValue(entries, L"SetMultilineText"); !value.empty())
        applyMultilineText(value);
    return true;
}

// "1" for multi-line text, then optionally the flags to add, then optionally the options.
void CIconLinkCtrl::applyMultilineText(const std::wstring& value) {
    const std::vector<std::wstring> fields = StringUtils::Split(value, L",");
    const UINT flags = fields.size() > 1 ? parseTextFormat(fields[1]) : 0;
    const unsigned options = fields.size() > 2
                                 ? static_cast<unsigned>(StringUtils::DecimalToInt(fields[2]))
                                 : kPlaceCenter;
    setDrawFlags(fields[0] != L"1", flags, options);
}

void CIconLinkCtrl::makeClickable() {
    clickable_ = true;
    modifyStyle(0, WS_TABSTOP);
}

void CIconLinkCtrl::createFont() {
    font_.reset(CreateFontIndirectW(&logFont_));
    drawer_.setFont(logFont_);
    autoResize();
}

void CIconLinkCtrl::setDrawFlags(bool singleLine, UINT flags, unsigned options) {
    if (!(flags & kReplaceFlags))
        flags |= drawFlags_;
    flags &= ~(kReplaceFlags | DT_SINGLELINE);
    if (singleLine)
        flags |= DT_SINGLELINE;
    if (flags == drawFlags_ && options == options_)
        return;

    drawFlags_ = flags;
    options_ = options;
    drawer_.setDrawFlags(flags);
    autoResize();
}

bool CIconLinkCtrl::isRightAligned() const {
    return isOfWindowClass(WC_LINK) ? style() & LWS_RIGHT : drawFlags_ & DT_RIGHT;
}

std::wstring CIconLinkCtrl::shownText() const {
    return text().substr(0, CDWTextDrawer::kLongestText);
}

int CIconLinkCtrl::widthLimit() const {
    const int width = referenceWidth_ > 0 ? referenceWidth_ : widthOf(clientRect());
    return isSingleLine() || width < 1 ? kSingleLineLimit : width;
}

SIZE CIconLinkCtrl::measureText() {
    const std::wstring plain = shownText();
    measured_ = {};
    if (plain.empty())
        return measured_;

    const ClientDC dc(handle());
    const Selection selectedFont(dc, font_.get());
    GetTextExtentPoint32W(dc, plain.c_str(), static_cast<int>(plain.size()), &measured_);
    if (!(options_ & kDrawWithGdi))
        measured_ = drawer_.measure(dc, plain, widthLimit(), measured_.cy);
    else if (!isSingleLine())
        measured_ = wrappedSize(dc, plain, widthLimit());

    if (!isSingleLine() && referenceWidth_ > 0)
        measured_.cx = std::min<LONG>(measured_.cx, referenceWidth_);
    return measured_;
}

void CIconLinkCtrl::enableAutoResize(int referenceWidth) {
    if (autoResize_ && referenceWidth < 0)
        return;
    autoResize_ = true;
    referenceWidth_ = referenceWidth < 0 ? widthOf(clientRect()) : referenceWidth;
    autoResize();
}

void CIconLinkCtrl::autoResize() {
    if (autoResize_ && handle()) {
        SIZE size = measureText();
        if (drawFlags_ & kEllipsisFlags && referenceWidth_ > 0)
            size.cx = std::min<LONG>(size.cx, referenceWidth_);
        if (options_ & kKeepReferenceWidth)
            size.cx = std::max<LONG>(size.cx, referenceWidth_);

        const RECT old = rectInParent();
        POINT origin{old.left, old.top};
        if (isRightAligned())
            origin.x = old.right - size.cx;
        else if (drawFlags_ & DT_CENTER)
            origin.x += halfRoundedDown(widthOf(old) - size.cx);
        if (const RECT bounds = rectAt(origin, size); !EqualRect(&bounds, &old))
            setBounds(bounds);
    } else if (clickable_) {
        measureText();  // for textBox
    }
    repaint();
}

LRESULT CIconLinkCtrl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SETTEXT:
        return OnSetText(lParam ? reinterpret_cast<const wchar_t*>(lParam) : L"");
    case WM_ERASEBKGND:
        return TRUE;
    case WM_PAINT:
        OnPaint();
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
    case WM_ENABLE:
    case WM_UPDATEUISTATE:
        repaint();
        break;
    case WM_NCHITTEST:
        if (hitTest(pointFrom(lParam)))
            return HTCLIENT;
        break;
    case WM_SETCURSOR:
        if (!clickable_ && !drawer_.isLinkHovered())
            return FALSE;
        SetCursor(handCursor());
        return TRUE;
    case WM_LBUTTONDOWN: {
        const LRESULT result = Window::WindowProc(message, wParam, lParam);
        if (isInteractive())
            SetFocus(handle());
        return result;
    }
    case WM_LBUTTONUP:
        // With SS_NOTIFY a static window tells its parent itself.
        if (!isOfWindowClass(WC_STATIC) || !(style() & SS_NOTIFY))
            notifyParentClick();
        break;
    case WM_KEYUP:
        if (isActivationKey(wParam))
            notifyParentClick();
        break;
    case WM_GETDLGCODE:
        // Or Enter would press the dialog's default button too, and a "SysLink" would keep Tab for
        // links of its own, which are never shown.
        if (isInteractive())
            return isActivationKey(wParam) ? DLGC_WANTMESSAGE : 0;
        break;
    }
    return Window::WindowProc(message, wParam, lParam);
}

LRESULT CIconLinkCtrl::OnSetText(const wchar_t* text) {
    if (!isTextChanged(text))
        return TRUE;
    rawText_ = text;

    const MarkupText markup = parseMarkup(text);
    const LRESULT result =
        Window::WindowProc(WM_SETTEXT, 0, reinterpret_cast<LPARAM>(markup.plainText.c_str()));
    drawer_.buildFormatters(markup);
    modifyStyle(WS_TABSTOP, isInteractive() ? WS_TABSTOP : 0);
    autoResize();
    return result;
}

void CIconLinkCtrl::repaint() {
    if (repaintSuppressed_)
        return;
    if (background_)
        invalidate(false);
    else
        invalidateWithParent();
}

void CIconLinkCtrl::OnPaint() {
    const PaintDC dc(handle());
    const RECT client = clientRect();
    const std::wstring plain = shownText();
    {
        const CMemDC2 buffer(dc, client);
        if (background_)
            FillRect(buffer, &client, background_.get());
        if (options_ & kDrawWithGdi)
            drawWithGdi(buffer, plain);
    }
    if (!(options_ & kDrawWithGdi) && !plain.empty())
        drawer_.draw(dc, plain, client, textColor_);
    if (showFocusRect_ && GetFocus() == handle())
        drawFocusRect(dc);
}

void CIconLinkCtrl::drawWithGdi(HDC dc, const std::wstring& text) const {
    const Selection selectedFont(dc, font_.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, textColor_);

    RECT rect = clientRect();
    // DT_MODIFYSTRING, which a style sheet could ask for, would write past the end of the text.
    UINT flags = (drawFlags_ & ~DT_MODIFYSTRING) | (isRightAligned() ? DT_RIGHT : 0);
    if (!isSingleLine()) {
        flags |= DT_WORDBREAK;
        const LONG spare = std::max(0L, heightOf(rect) - wrappedSize(dc, text, widthOf(rect)).cy);
        const unsigned place = options_ & (kPlaceCenter | kPlaceBottom);
        if (place == kPlaceCenter)
            rect.top += spare / 2;
        else if (place == kPlaceBottom)
            rect.top += spare;
    }
    DrawTextW(dc, text.c_str(), -1, &rect, flags);
}

void CIconLinkCtrl::drawFocusRect(HDC dc) {
    const RECT client = clientRect();
    RECT rect = drawer_.getFocusedLinkRect().value_or(client);
    rect.right = std::min(rect.right, client.right);
    rect.bottom = std::min(rect.bottom, client.bottom);
    DrawFocusRect(dc, &rect);
}

// The part of the window that the text takes, on the screen.
RECT CIconLinkCtrl::textBox() const {
    RECT box = windowRect();
    if (drawFlags_ & DT_RIGHT)
        box.left = box.right - measured_.cx;
    else if (drawFlags_ & DT_CENTER)
        box.left += (widthOf(box) - measured_.cx) / 2;
    box.right = box.left + measured_.cx;

    if (drawFlags_ & DT_VCENTER) {
        box.top += (heightOf(box) - measured_.cy) / 2;
        box.bottom = box.top + measured_.cy;
    } else if (options_ & kPlaceBottom) {
        box.top = box.bottom - measured_.cy;
    }
    return box;
}

bool CIconLinkCtrl::hitTest(POINT onScreen) {
    if (const RECT box = textBox(); clickable_ && PtInRect(&box, onScreen))
        return true;
    if (!drawer_.hasLinks())
        return false;

    // The latest layout may be that of a measure, whose box is not the window's.
    drawer_.setText(shownText(), sizeOf(clientRect()));
    POINT point = onScreen;
    ScreenToClient(handle(), &point);
    return drawer_.hitTestLink(point.x, point.y);
}

void CIconLinkCtrl::notifyParentClick() const {
    const HWND parent = GetParent(handle());
    if (parent && isInteractive() && IsWindowEnabled(handle()))
        PostMessageW(parent, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(handle()), 0), 0);
}

}  // namespace vantix
