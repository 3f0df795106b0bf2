/*
 * Draws a Page with plain GDI and turns clicks into calls to its buttons. change() is the way in:
 * it edits the page, updates the window text and asks for a repaint, and paint() then draws
 * everything afresh from the page. Painting and clicking share the same rectangle functions, so a
 * button is hit where it is drawn; a change of layout belongs in those functions. Lengths are
 * given for 96 dpi and go through scaled().
 */
#include "devhost/siblings/BrowserView.h"

#include "framework/DeviceContext.h"
#include "framework/Geometry.h"
#include "framework/Handles.h"

namespace vantix::devhost {
namespace {

constexpr COLORREF kPaper = RGB(255, 255, 255);
constexpr COLORREF kShade = RGB(243, 245, 249);
constexpr COLORREF kRule = RGB(221, 226, 234);
constexpr COLORREF kInk = RGB(28, 36, 52);
constexpr COLORREF kFaintInk = RGB(104, 114, 132);
constexpr COLORREF kAccent = RGB(47, 95, 208);

// At 96 dpi.
constexpr int kTopBarHeight = 53;
constexpr int kTabHeight = 42;
constexpr int kMargin = 20;
constexpr int kLineHeight = 22;

constexpr int kHistoryLines = 6;

// Reads the screen's dpi on the first call and keeps it for the life of the process. MulDiv rounds
// to the nearest pixel: at 144 dpi, 53 becomes 79.5 and so 80.
int scaled(int length) {
    static const int dpi = GetDeviceCaps(ClientDC(nullptr), LOGPIXELSY);
    return MulDiv(length, dpi, USER_DEFAULT_SCREEN_DPI);
}

struct TextStyle {
    int size;
    COLORREF color;
    int weight = FW_NORMAL;
    UINT alignment = DT_CENTER;
};

void drawLine(HDC dc, const std::wstring& text, RECT rect, const TextStyle& style) {
    // The negative height asks for the size of the characters, not of the line cell. The font is
    // declared before the selection, so the selection is undone first; a font must not be deleted
    // while a device context holds it.
    const UniqueFont font(
        CreateFontW(-scaled(style.size), 0, 0, 0, style.weight, FALSE, FALSE, FALSE,
                    DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, FF_SWISS,
                    style.weight == FW_BOLD ? L"Noto Sans" : L"Noto Sans Medium"));
    const Selection selected(dc, font.get());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, style.color);
    // DT_VCENTER works only together with DT_SINGLELINE. DT_NOPREFIX keeps an ampersand in the
    // text from turning into an underline, and text that is too long ends in an ellipsis.
    DrawTextW(dc, text.c_str(), -1, &rect,
              style.alignment | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
}

// A strip between the margins; `top` is in pixels.
RECT row(SIZE view, int top, int height) {
    // Unlike `top`, `height` is a 96 dpi length.
    return {scaled(kMargin), top, view.cx - scaled(kMargin), top + scaled(height)};
}

int headingTop(SIZE view) {
    return view.cy * 3 / 10;
}

}  // namespace

BrowserView::BrowserView(HWND parent) {
    WNDCLASSW description{};
    // The layout depends on the view's size, so any change of width or height has to repaint all
    // of it, not only the strip that was uncovered.
    description.style = CS_GLOBALCLASS | CS_HREDRAW | CS_VREDRAW;
    description.lpfnWndProc = DefWindowProcW;
    description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    description.lpszClassName = kWindowClass;
    // Fails for the second view and later ones because the class exists by then. That does no
    // harm, as create() goes by the class name.
    RegisterClassW(&description);

    RECT area{};
    GetClientRect(parent, &area);
    create(kWindowClass, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, area, parent, 0);
}

void BrowserView::change(const std::function<void(Page&)>& edit) {
    edit(page_);
    // Drops the oldest entries: with 8 in the list, the first 2 go. paintHistory() relies on this
    // limit, since its box has room for no more.
    if (page_.history.size() > kHistoryLines)
        page_.history.erase(page_.history.begin(), page_.history.end() - kHistoryLines);
    setText(page_.detail);
    invalidate();
}

RECT BrowserView::actionRect(SIZE view) {
    // In a view of 800 x 600 at 96 dpi, the heading starts at 180, so the button spans 320 to 480
    // across and 276 to 316 down.
    return rectAt({(view.cx - scaled(160)) / 2, headingTop(view) + scaled(96)},
                  {scaled(160), scaled(40)});
}

RECT BrowserView::menuRect() const {
    return rectAt({clientRect().right - scaled(kTopBarHeight), 0},
                  {scaled(kTopBarHeight), scaled(kTopBarHeight)});
}

RECT BrowserView::tabRect(std::size_t index) const {
    // Needs at least one tab, or it divides by zero; the callers loop over the tabs, which ensures
    // that. The division rounds down: 800 pixels and 3 tabs give 266 each, and 2 pixels at the
    // right belong to none.
    const int width = clientRect().right / static_cast<int>(page_.tabs.size());
    return rectAt({static_cast<int>(index) * width, scaled(kTopBarHeight)},
                  {width, scaled(kTabHeight)});
}

LRESULT BrowserView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_PAINT) {
        // The temporary PaintDC lives until paint() returns, which marks the window as painted.
        // Without that, Windows would keep sending WM_PAINT.
        paint(PaintDC(handle()));
        return 0;
    }
    if (message == WM_LBUTTONUP)
        onClick(pointFrom(lParam));
    return Window::WindowProc(message, wParam, lParam);
}

void BrowserView::paint(HDC dc) const {
    const SIZE view = sizeOf(clientRect());
    fillSolidRect(dc, clientRect(), kPaper);
    if (page_.hasTopBar) {
        paintTopBar(dc);
        // Above the sign-in view, the bar is all there is.
        if (view.cy <= scaled(kTopBarHeight))
            return;
        paintHistory(dc);
    }
    drawLine(dc, page_.heading, row(view, headingTop(view), 44), {28, kInk, FW_BOLD});
    drawLine(dc, page_.detail, row(view, headingTop(view) + scaled(46), 24), {14, kFaintInk});
    if (!page_.action.label.empty()) {
        fillSolidRect(dc, actionRect(view), kAccent);
        drawLine(dc, page_.action.label, actionRect(view), {15, kPaper, FW_BOLD});
    }
}

void BrowserView::paintTopBar(HDC dc) const {
    const SIZE view = sizeOf(clientRect());
    fillSolidRect(dc, {0, 0, view.cx, scaled(kTopBarHeight)}, kInk);
    drawLine(dc, L"Quillon", row(view, 0, kTopBarHeight), {18, kPaper, FW_BOLD, DT_LEFT});
    for (const int top : {20, 26, 32})
        fillSolidRect(dc,
                      rectAt({menuRect().left + scaled(16), scaled(top)}, {scaled(18), scaled(2)}),
                      kPaper);

    // Each part is scaled by itself, as in tabRect(), so that rounding can't put the line a pixel
    // off the tabs.
    const int bottom = scaled(kTopBarHeight) + scaled(kTabHeight);
    // Drawn before the tabs, so that the accent of the chosen tab covers it.
    if (!page_.tabs.empty())
        fillSolidRect(dc, {0, bottom - 1, view.cx, bottom}, kRule);
    for (std::size_t index = 0; index < page_.tabs.size(); ++index) {
        const std::wstring& label = page_.tabs[index].label;
        const RECT tab = tabRect(index);
        // The tab is chosen by its label alone. A heading that matches no label leaves them all
        // faint.
        if (label == page_.heading) {
            drawLine(dc, label, tab, {14, kAccent, FW_BOLD});
            fillSolidRect(dc, {tab.left, bottom - scaled(3), tab.right, bottom}, kAccent);
        } else {
            drawLine(dc, label, tab, {14, kFaintInk});
        }
    }
}

void BrowserView::paintHistory(HDC dc) const {
    const SIZE view = sizeOf(clientRect());
    // Room for a title, six names and two margins: 7 * 22 + 2 * 20 = 194 at 96 dpi. In a view 600
    // high the box starts at 406, the title at 426, and the last name ends at 580, one margin
    // above the edge.
    int top = view.cy - scaled((kHistoryLines + 1) * kLineHeight + 2 * kMargin);
    fillSolidRect(dc, {0, top, view.cx, view.cy}, kShade);
    top += scaled(kMargin);
    drawLine(dc, L"Latest messages to this stand-in view", row(view, top, kLineHeight),
             {13, kInk, FW_BOLD, DT_LEFT});
    for (const std::wstring& name : page_.history) {
        top += scaled(kLineHeight);
        drawLine(dc, name, row(view, top, kLineHeight), {13, kFaintInk, FW_NORMAL, DT_LEFT});
    }
}

void BrowserView::onClick(POINT point) const {
    // A copy, because the handler may change the page and so replace the very button it came from.
    // For the same reason it is called last, after the page has been searched.
    std::function<void(POINT)> clicked;
    const auto test = [&](const Page::Button& button, const RECT& rect) {
        // Buttons without a handler are passed over, so the rectangle of an absent menu or action
        // catches nothing. Where two rectangles overlap, the later test wins.
        if (button.onClick && PtInRect(&rect, point))
            clicked = button.onClick;
    };
    test(page_.menu, menuRect());
    test(page_.action, actionRect(sizeOf(clientRect())));
    for (std::size_t index = 0; index < page_.tabs.size(); ++index)
        test(page_.tabs[index], tabRect(index));
    if (clicked)
        clicked(point);
}

}  // namespace vantix::devhost
