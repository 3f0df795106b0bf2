#pragma once

#include <array>
#include <functional>
#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "core/MessageData.h"
#include "framework/Window.h"
#include "native/controls/ImageHolder.h"
#include "native/styles/IStylesManager.h"
#include "native/text/CDWTextDrawer.h"

namespace vantix {

using ErrorListItem = AlertListMessage;

// The list alert's owner-drawn list: each entry has a heading, a text, a link and perhaps an icon.
class CErrorListBox final : public Window {
public:
    explicit CErrorListBox(std::function<void(const ErrorListItem&)> onLink)
        : onLink_(std::move(onLink)) {}

    void loadFonts(const IStylesManager* styles);

    // The entries wrap at the width that the list has now. On the list's own thread.
    void setItems(const std::vector<ErrorListItem>& items);
    void resetContent();

private:
    enum Line { kHeading, kText, kLink, kLineCount };

    class OwnerAnswersList;

    // Each line's text, font, style section and colour.
    struct LineStyle;
    static const LineStyle kLines[kLineCount];

    struct ItemLayout {
        RECT icon{};
        std::array<RECT, kLineCount> lines{};
        int height = 0;
    };

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    void DrawItem(const DRAWITEMSTRUCT& request) override;
    void MeasureItem(MEASUREITEMSTRUCT& request) override;

    // By line, width and text.
    using MeasuredTexts = std::map<std::tuple<int, int, std::wstring>, SIZE>;

    ItemLayout layOut(HDC dc, const ErrorListItem& item, MeasuredTexts& measured);
    ItemLayout layoutAt(std::size_t index, POINT origin) const;
    void drawItemContent(HDC dc, const RECT& rect, std::size_t index);
    const ErrorListItem* linkAt(POINT point);
    void OnSetCursor();

    std::function<void(const ErrorListItem&)> onLink_;
    std::vector<ErrorListItem> items_;
    std::vector<ItemLayout> layouts_;  // of each entry, at the list's top-left corner
    // The text drawer takes its faces from these: no GDI font is needed.
    LOGFONTW headerLogFont_{};
    LOGFONTW textLogFont_{};
    LOGFONTW linkLogFont_{};
    ImageHolder errorIcon_;
    bool handCursorShown_ = false;
    CDWTextDrawer drawer_;
};

}  // namespace vantix
