#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/Window.h"

namespace vantix::devhost {

// What a view shows in place of HTML.
struct Page {
    struct Button {
        std::wstring label;
        std::function<void(POINT)> onClick;
    };

    bool hasTopBar = false;
    Button menu;  // in the top bar
    std::vector<Button> tabs;
    std::wstring heading;  // also picks the tab of that label
    std::wstring detail;
    Button action;
    std::vector<std::wstring> history;  // the messages that the view got, the newest last
};

// A child window that draws a Page. It has no controls, because the applet stretches the chain of
// first children over its whole window. Its window text is the page's detail. UI thread only.
class BrowserView : public Window {
public:
    static constexpr wchar_t kWindowClass[] = L"CefBrowserWindow";

    // Fills the parent.
    explicit BrowserView(HWND parent);

    void change(const std::function<void(Page&)>& edit);

    // Where a view of this size has the page's action.
    static RECT actionRect(SIZE view);

private:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    void paint(HDC dc) const;
    void paintTopBar(HDC dc) const;
    void paintHistory(HDC dc) const;
    void onClick(POINT point) const;

    RECT menuRect() const;
    RECT tabRect(std::size_t index) const;

    Page page_;
};

}  // namespace vantix::devhost
