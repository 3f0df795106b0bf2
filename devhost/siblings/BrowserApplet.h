#pragma once

#include <map>
#include <memory>

#include "devhost/Host.h"
#include "devhost/siblings/BrowserView.h"
#include "support/XMLParser.h"

namespace vantix::devhost {

// The browser-view applet. It owns every view, the UI core's too, and keeps them on the UI thread.
class BrowserApplet : public Sibling {
public:
    explicit BrowserApplet(Host& host) : host_(host) {}

    std::wstring handle(const Message& message) override;

    // UI thread. Carries out a "CreateView" request; returns the new view's GUID.
    std::wstring createView(const XMLParser& request);

    // UI thread. Null when there is none.
    BrowserView* find(const std::wstring& guid) const;

private:
    std::wstring handleOnUiThread(const Message& message);
    static void makeSignInPage(BrowserView& view, const std::wstring& url,
                               const std::wstring& callbackAddress);
    static void resize(BrowserView& view, const XMLParser& request);

    Host& host_;
    std::map<std::wstring, std::unique_ptr<BrowserView>> views_;
};

}  // namespace vantix::devhost
