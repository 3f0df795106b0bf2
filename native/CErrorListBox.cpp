#include "native/CErrorListBox.h"

#include <objidl.h>

#include <gdiplus.h>

#include <algorithm>
#include <optional>

#include "framework/DeviceContext.h"
#include "framework/Geometry.h"
#include "framework/Guard.h"
#include "framework/Guarded.h"
#include "native/Dpi.h"
#include "native/ResourceHelper.h"
#include "resources/Resource.h"

namespace vantix {
namespace {

// At 96 dpi.
constexpr int kLeftMargin = 10;
constexpr int kRightMargin = 25;
constexpr int kTopMargin = 8;
constexpr int kBottomGap = 8;
constexpr int kIconSide = 16;
constexpr int kIconDrop = 5;
constexpr int kIconToText = 10;
constexpr int kLineBoxHeight = 100;

// In pixels: Windows keeps an entry's height in a byte. What lies below is cut off.
constexpr int kTallestItem = 255;

// How many entries the fill inserts before it moves the list's top entry to the last of them.
constexpr std::size_t kTopEntryStride = 256;

}  // namespace

// Each entry inserted asks the list's owner for its height, and each entry taken out tells the
// owner that it has gone. Through the owner's subclass and back through the list's, such a message
// costs more under Wine than all the rest of the insert or the removal, so while the list fills or
// empties, the owner's procedure is this one: it answers the list at once and passes every other
// message on. The inserts and removals run on the thread of both windows and let no other message
// in.
//
// What it needs is kept by owner window. Another procedure may have been put in front of it
// meanwhile, and calls it still: it then passes every message on, and takes itself out of the chain
// once it is in front again, or goes with the window.
class CErrorListBox::OwnerAnswersList {
public:
    explicit OwnerAnswersList(CErrorListBox& list);
    OwnerAnswersList(const OwnerAnswersList&) = delete;
    OwnerAnswersList& operator=(const OwnerAnswersList&) = delete;
    ~OwnerAnswersList();

private:
    struct Answering {
        CErrorListBox* list = nullptr;  // none once it only passes messages on
        HWND window = nullptr;
        UINT id = 0;
    };
    struct Owner {
        HWND window = nullptr;
        WNDPROC next = nullptr;  // the procedure it was put in front of
        Answering answering;
    };

    static Guarded<std::vector<Owner>> owners;

    static std::optional<Owner> find(HWND window);
    static void forget(HWND window);
    static bool answers(const Answering& answering, UINT message, LPARAM lParam);
    static void takeOutWhenIdle(HWND window);
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    const HWND owner_;
    Answering outer_;  // of the fill or removal that this one runs inside
};

Guarded<std::vector<CErrorListBox::OwnerAnswersList::Owner>>
    CErrorListBox::OwnerAnswersList::owners;

CErrorListBox::OwnerAnswersList::OwnerAnswersList(CErrorListBox& list)
    : owner_(GetParent(list.handle())) {
    if (!owner_)
        return;
    const Answering answering{&list, list.handle(), static_cast<UINT>(GetDlgCtrlID(list.handle()))};
    const bool inChain = owners.with([&](std::vector<Owner>& all) {
        const auto found = std::ranges::find(all, owner_, &Owner::window);
        if (found == all.end())
            return false;
        outer_ = std::exchange(found->answering, answering);
        return true;
    });
    if (inChain)
        return;
    // Recorded first: its first message must find it.
    const auto next = reinterpret_cast<WNDPROC>(GetWindowLongPtrW(owner_, GWLP_WNDPROC));
    owners.with([&](std::vector<Owner>& all) { all.push_back({owner_, next, answering}); });
    if (!SetWindowLongPtrW(owner_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(procedure)))
        forget(owner_);
}

CErrorListBox::OwnerAnswersList::~OwnerAnswersList() {
    if (!owner_)
        return;
    owners.with([&](std::vector<Owner>& all) {
        const auto found = std::ranges::find(all, owner_, &Owner::window);
        if (found != all.end())
            found->answering = outer_;
    });
    takeOutWhenIdle(owner_);
}

std::optional<CErrorListBox::OwnerAnswersList::Owner> CErrorListBox::OwnerAnswersList::find(
    HWND window) {
    return owners.with([&](const std::vector<Owner>& all) -> std::optional<Owner> {
        const auto found = std::ranges::find(all, window, &Owner::window);
        return found == all.end() ? std::nullopt : std::optional(*found);
    });
}

void CErrorListBox::OwnerAnswersList::forget(HWND window) {
    owners.with([&](std::vector<Owner>& all) {
        std::erase_if(all, [&](const Owner& owner) { return owner.window == window; });
    });
}

bool CErrorListBox::OwnerAnswersList::answers(const Answering& answering, UINT message,
                                              LPARAM lParam) {
    if (!answering.list || !lParam)
        return false;
    if (message == WM_MEASUREITEM) {
        auto& request = *reinterpret_cast<MEASUREITEMSTRUCT*>(lParam);
        if (request.CtlType != ODT_LISTBOX || request.CtlID != answering.id)
            return false;
        answering.list->MeasureItem(request);
        return true;
    }
    // The entries are the list's own: nothing is freed with them.
    const auto& notice = *reinterpret_cast<const DELETEITEMSTRUCT*>(lParam);
    return message == WM_DELETEITEM && notice.CtlType == ODT_LISTBOX &&
           notice.hwndItem == answering.window;
}

// Only while it is in front: otherwise the procedure in front would call one that is gone.
void CErrorListBox::OwnerAnswersList::takeOutWhenIdle(HWND window) {
    if (GetWindowLongPtrW(window, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(procedure))
        return;
    const std::optional<Owner> owner = find(window);
    if (!owner || owner->answering.list)
        return;
    SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(owner->next));
    forget(window);
}

LRESULT CALLBACK CErrorListBox::OwnerAnswersList::procedure(HWND window, UINT message,
                                                            WPARAM wParam, LPARAM lParam) {
    return noThrow<LRESULT>(0, [&]() -> LRESULT {
        const std::optional<Owner> owner = find(window);
        if (!owner)
            return DefWindowProcW(window, message, wParam, lParam);
        if (answers(owner->answering, message, lParam))
            return TRUE;
        const LRESULT result = CallWindowProcW(owner->next, window, message, wParam, lParam);
        if (message == WM_NCDESTROY)
            forget(window);
        else
            takeOutWhenIdle(window);
        return result;
    });
}

struct CErrorListBox::LineStyle {
    std::wstring ErrorListItem::*text;
    LOGFONTW CErrorListBox::*font;
    const wchar_t* section;
    COLORREF color;
};

const CErrorListBox::LineStyle CErrorListBox::kLines[] = {
    {&ErrorListItem::heading, &CErrorListBox::headerLogFont_, L"[ListAlertListBoxHeader]",
     RGB(8, 0, 0)},
    {&ErrorListItem::subHeading, &CErrorListBox::textLogFont_, L"[ListAlertListBoxText]",
     RGB(8, 0, 0)},
    {&ErrorListItem::linkText, &CErrorListBox::linkLogFont_, L"[ListAlertListBoxLink]",
     RGB(0, 0, 255)},
};

void CErrorListBox::loadFonts(const IStylesManager* styles) {
    drawer_.setDrawFlags(DT_WORDBREAK | DT_EXPANDTABS | DT_EXTERNALLEADING);
    for (const LineStyle& line : kLines) {
        this->*line.font = logFontOf(font());
        mergeStyleSections(line.section, {}, styles, this->*line.font);
    }
}

void CErrorListBox::resetContent() {
    if (handle()) {
        const OwnerAnswersList answering(*this);
        SendMessageW(handle(), LB_RESETCONTENT, 0, 0);
    }
    items_.clear();
    layouts_.clear();
}

// Each entry is measured once, here, and a text that comes again is not measured again. The list
// box is filled with its drawing off and its room made beforehand, and painted once at the end:
// drawing, it would reckon its scroll bars again for every entry added. The inserts go straight to
// the list box's own procedure, past the subclasses, which have nothing to do with them and would
// cost as much again. The list box finds where a new entry goes by adding up the heights from its
// top entry down, so the top entry follows the fill: from the first entry, the time would grow
// with the square of the entries.
void CErrorListBox::setItems(const std::vector<ErrorListItem>& items) {
    SendMessageW(handle(), WM_SETREDRAW, FALSE, 0);
    const ScopeExit redraw([this] {
        SendMessageW(handle(), WM_SETREDRAW, TRUE, 0);
        invalidate();
    });
    resetContent();
    items_ = items;
    layouts_.reserve(items_.size());
    const ClientDC dc(handle());
    MeasuredTexts measured;
    for (const ErrorListItem& item : items_)
        layouts_.push_back(layOut(dc, item, measured));

    SendMessageW(handle(), LB_INITSTORAGE, items_.size(), 0);
    const auto listProcedure = reinterpret_cast<WNDPROC>(GetClassLongPtrW(handle(), GCLP_WNDPROC));
    const auto send = [&](UINT message, WPARAM wParam, LPARAM lParam) {
        CallWindowProcW(listProcedure, handle(), message, wParam, lParam);
    };
    const OwnerAnswersList answering(*this);
    for (std::size_t index = 0; index < items_.size(); ++index) {
        send(LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(items_[index].heading.c_str()));
        if (index % kTopEntryStride == kTopEntryStride - 1)
            send(LB_SETTOPINDEX, index, 0);
    }
    send(LB_SETTOPINDEX, 0, 0);
}

CErrorListBox::ItemLayout CErrorListBox::layOut(HDC dc, const ErrorListItem& item,
                                                MeasuredTexts& measured) {
    const Dpi dpi = screenDpi();
    ItemLayout layout;
    POINT at{dpi.scaleX(kLeftMargin), dpi.scaleY(kTopMargin)};
    const LONG top = at.y;
    if (item.showIcon) {
        layout.icon = rectAt({at.x, at.y + dpi.scaleY(kIconDrop)}, dpi.size(kIconSide, kIconSide));
        at.x = layout.icon.right + dpi.scaleX(kIconToText);
    }

    const int width = widthOf(windowRect()) - at.x - dpi.scaleX(kRightMargin);
    for (int line = 0; line < kLineCount; ++line) {
        const std::wstring& text = item.*kLines[line].text;
        if (text.empty())
            continue;
        auto [size, isNew] = measured.try_emplace({line, width, text});
        if (isNew) {
            drawer_.setFont(this->*kLines[line].font);
            size->second = drawer_.measure(dc, text, width, dpi.scaleY(kLineBoxHeight));
        }
        layout.lines[line] = rectAt(at, size->second);
        at.y = layout.lines[line].bottom;
    }
    if (at.y == top)
        at.y += heightOf(layout.icon);
    layout.height = at.y + dpi.scaleY(kBottomGap);
    return layout;
}

CErrorListBox::ItemLayout CErrorListBox::layoutAt(std::size_t index, POINT origin) const {
    ItemLayout layout = layouts_[index];
    OffsetRect(&layout.icon, origin.x, origin.y);
    for (RECT& line : layout.lines)
        OffsetRect(&line, origin.x, origin.y);
    return layout;
}

void CErrorListBox::MeasureItem(MEASUREITEMSTRUCT& request) {
    if (request.itemID < layouts_.size())
        request.itemHeight = std::min(layouts_[request.itemID].height, kTallestItem);
}

void CErrorListBox::DrawItem(const DRAWITEMSTRUCT& request) {
    const bool isItem = request.itemID < items_.size();
    if (isItem && request.itemAction & (ODA_DRAWENTIRE | ODA_SELECT))
        drawItemContent(request.hDC, request.rcItem, request.itemID);
    if (request.itemAction & ODA_FOCUS ||
        (isItem && request.itemAction & ODA_DRAWENTIRE && request.itemState & ODS_FOCUS))
        DrawFocusRect(request.hDC, &request.rcItem);
}

void CErrorListBox::drawItemContent(HDC dc, const RECT& rect, std::size_t index) {
    const int saved = SaveDC(dc);
    const ScopeExit restore([&] { RestoreDC(dc, saved); });
    IntersectClipRect(dc, rect.left, rect.top, rect.right, rect.bottom);
    FillRect(dc, &rect,
             GetSysColorBrush(exStyle() & WS_EX_TRANSPARENT ? COLOR_BTNFACE : COLOR_WINDOW));

    const ErrorListItem& item = items_[index];
    const ItemLayout layout = layoutAt(index, {rect.left, rect.top});
    if (item.showIcon) {
        if (!errorIcon_)
            errorIcon_.reset(loadImageResource(IDB_LIST_ERROR, IDB_LIST_ERROR, L"PNG"));
        errorIcon_.drawOnDc(dc, layout.icon, true);
    }
    for (int line = 0; line < kLineCount; ++line) {
        drawer_.setFont(this->*kLines[line].font);
        drawer_.draw(dc, item.*kLines[line].text, layout.lines[line], kLines[line].color,
                     RGB(255, 255, 255));
    }
}

const ErrorListItem* CErrorListBox::linkAt(POINT point) {
    const std::size_t index =
        LOWORD(SendMessageW(handle(), LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y)));
    const RECT client = clientRect();
    RECT rect{};
    if (!PtInRect(&client, point) || index >= items_.size() ||
        SendMessageW(handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&rect)) == LB_ERR)
        return nullptr;
    const ItemLayout layout = layoutAt(index, {rect.left, rect.top});
    return PtInRect(&layout.lines[kLink], point) ? &items_[index] : nullptr;
}

void CErrorListBox::OnSetCursor() {
    POINT point{};
    GetCursorPos(&point);
    ScreenToClient(handle(), &point);
    const bool overLink = linkAt(point) != nullptr;
    if (overLink)
        SetCursor(handCursor());
    else if (handCursorShown_)
        SetCursor(LoadCursorW(nullptr, IDC_ARROW));
    handCursorShown_ = overLink;
}

LRESULT CErrorListBox::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    // Before the list box takes its entries out, each with a notice to the owner.
    if (message == WM_DESTROY)
        resetContent();
    if (message == WM_SETCURSOR) {
        OnSetCursor();
        return TRUE;
    }
    const ErrorListItem* const hit = message == WM_LBUTTONUP ? linkAt(pointFrom(lParam)) : nullptr;
    if (!hit)
        return Window::WindowProc(message, wParam, lParam);

    // Last, and on copies: the receiver may replace the entries, or even finalize the applet.
    const ErrorListItem clicked = *hit;
    const auto onLink = onLink_;
    const LRESULT result = Window::WindowProc(message, wParam, lParam);
    onLink(clicked);
    return result;
}

}  // namespace vantix
