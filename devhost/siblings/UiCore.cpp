#include "devhost/siblings/UiCore.h"

namespace vantix::devhost {
namespace {

// "Home" for "HomePanel_UI".
std::wstring labelOf(const std::wstring& panelId) {
    return panelId.substr(0, panelId.find(L"Panel"));
}

}  // namespace

std::wstring UiCore::handle(const Message& message) {
    std::wstring reply;
    host_.uiThread().run([&] { reply = handleOnUiThread(message); });
    return reply;
}

std::wstring UiCore::handleOnUiThread(const Message& message) {
    const XMLParser request(message.xml);
    if (message.name == L"CreateView")
        return createView(request);

    BrowserView* const view = browser_.find(request.textAt(L"/xmldata/guid"));
    if (!view)
        return L"Failure";
    view->change([&](Page& page) {
        page.history.push_back(message.name);
        if (message.name == L"ShowTab") {
            page.detail = request.textAt(L"//TabId");
            page.heading = labelOf(page.detail);
        }
    });
    return L"Success";
}

std::wstring UiCore::createView(const XMLParser& request) {
    std::wstring guid = browser_.createView(request);
    if (BrowserView* const view = browser_.find(guid)) {
        // The applet takes the first child of its window for the main view.
        SetWindowPos(view->handle(), HWND_TOP, 0, 0, 0, 0,
                     SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
        view->change([&](Page& page) {
            page.hasTopBar = true;
            page.detail = L"Starting...";
            page.menu.onClick = [this](POINT at) {
                tell(L"HandleSettingsClick",
                     buildXml(L"<data/>", {{L"xpos", std::to_wstring(at.x)},
                                           {L"ypos", std::to_wstring(at.y)}}));
            };
            for (const XmlElement& panel : request.elementsAt(L"/xmldata/config/applet/applet"))
                page.tabs.push_back(makeTab(request.getAttrsMapOfNode(panel)[L"id"]));
        });
    }
    tell(L"onDOCReady");
    tell(L"onDOMReady");
    return guid;
}

Page::Button UiCore::makeTab(const std::wstring& panelId) {
    return {labelOf(panelId), [this, panelId](POINT) {
                tell(L"ShowTab", buildXml(L"<data/>", {{L"TabId", panelId}}));
                tell(L"SwitchTab", L"<data><switchType>TabClick</switchType><switchToObj>" +
                                       xmlElement(L"sourceID", panelId) + L"</switchToObj></data>");
            }};
}

void UiCore::tell(const wchar_t* name, const std::wstring& xml) {
    host_.route({.name = name,
                 .xml = xml,
                 .source = {kUiCoreId, L"1.0"},
                 .isAsync = true,
                 .mainThread = true});
}

}  // namespace vantix::devhost
