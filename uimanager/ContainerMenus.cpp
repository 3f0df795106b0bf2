#include "uimanager/ContainerMenus.h"

#include "core/ApplicationContext.h"

namespace vantix {

std::wstring buildContainerPanelMenus(bool withAccountEntries) {
    const ApplicationContext& context = appContext();
    XMLParser menus(L"<PanelMenus/>");
    XmlElement entries;

    const auto beginList = [&](const AppletIdentity& owner) {
        const XmlElement list = menus.addElement(
            menus.root(), L"PanelMenuItemList",
            {{L"id", owner.id}, {L"version", owner.version}, {L"instanceId", owner.instanceId}});
        entries = menus.addElement(list, L"menuItemList");
    };
    const auto addEntry = [&](const wchar_t* entryContext, const wchar_t* textKey,
                              const wchar_t* order = L"10") {
        return menus.addElement(entries, L"menuitem",
                                {{L"context", entryContext},
                                 {L"displayText", context.localize(textKey)},
                                 {L"order", order}});
    };
    const auto disableIf = [&](bool disabled, const XmlElement& entry) {
        if (disabled)
            menus.addChildToNode(L"enabled", L"false", entry);
    };

    const AppletIdentity businessLogic = context.businessLogic.identity();
    beginList(businessLogic);
    if (withAccountEntries) {
        const XmlElement account = addEntry(L"MANAGE_ACCOUNT", L"$$$/QLNC/ManageAccount", L"20");
        const bool offline = context.sendToCore(L"IsOnline", L"<valid/>") == L"false";
        const bool locked = context.preferencesDisableCount > 0;
        disableIf(locked || offline, account);
        disableIf(locked, addEntry(L"PREFERENCES", L"$$$/QLNC/Preferences"));
    }
    addEntry(L"HELP", L"$$$/QLNC/Help");

    const AppletIdentity container = knownApplet(applet::kBusinessLogic, businessLogic.instanceId);
    beginList(container);
    addEntry(L"OPEN_AS_WINDOW", context.windowMode == WindowMode::Window
                                    ? L"$$$/QLNC/PinInTray"
                                    : L"$$$/QLNC/OpenAsWindow");

    beginList(container);
    disableIf(!context.isQuitEnabled(), addEntry(kQuitMenuContext, L"$$$/QLNC/Quit"));
    return menus.xml();
}

}  // namespace vantix
