#pragma once

#include "devhost/Host.h"
#include "devhost/siblings/BrowserApplet.h"

namespace vantix::devhost {

// The UI core, which makes the main view and tells it what the applet says.
class UiCore : public Sibling {
public:
    UiCore(Host& host, BrowserApplet& browser) : host_(host), browser_(browser) {}

    std::wstring handle(const Message& message) override;

private:
    std::wstring handleOnUiThread(const Message& message);
    std::wstring createView(const XMLParser& request);
    Page::Button makeTab(const std::wstring& panelId);

    // Posted to the UI thread, so that it arrives after the handler now running there has returned.
    void tell(const wchar_t* name, const std::wstring& xml = {});

    Host& host_;
    BrowserApplet& browser_;
};

}  // namespace vantix::devhost
