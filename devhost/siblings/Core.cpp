#include "devhost/siblings/Core.h"

#include "support/XMLParser.h"

namespace vantix::devhost {
namespace {

constexpr wchar_t kContainer[] = L"Q7Container";

}  // namespace

std::wstring Core::handle(const Message& message) {
    if (message.name == L"GetAppletRelationshipInfo")
        return relationships();
    if (message.name == L"GetAppletRegistrationInfo")
        return registrations();
    if (message.name == L"GetHiddenPanelListInfo")
        return hiddenPanelList();
    if (message.name == L"GetCurrentApplicationVersion")
        return L"3.9.1.400";
    return message.name == L"IsOnline" ? L"true" : L"Success";
}

std::wstring Core::relationships() const {
    XMLParser info(L"<applet_relationship_info/>");
    const auto add = [&](const Panel& panel, const wchar_t* relationship) {
        info.addElement(info.root(), L"applet_relationship_element",
                        {{L"name", panel.name},
                         {L"type", L"UI"},
                         {L"version", L"1.0"},
                         {L"relationship", relationship},
                         {L"relative_name", panel.parent},
                         {L"relative_type", L"UI"},
                         {L"relative_version", L"1.0"},
                         {L"relative_order", panel.order}});
    };
    add({kContainer, L"0", L""}, L"Standalone");
    for (const Panel& panel : panels.get())
        add(panel, L"PanelOf");
    return info.xml();
}

std::wstring Core::registrations() const {
    XMLParser info(L"<applet_registration_info/>");
    const auto add = [&](const std::wstring& name, const std::wstring& type) {
        info.addElement(
            info.root(), L"applet_registration_element",
            {{L"name", name}, {L"type", type}, {L"module_path", name + L'\\' + type + L".html"}});
    };
    add(kContainer, L"UICore");
    add(kContainer, L"UI");
    for (const Panel& panel : panels.get())
        add(panel.name, L"UI");
    return info.xml();
}

std::wstring Core::hiddenPanelList() const {
    XMLParser list(L"<hiddenPanels/>");
    for (const std::wstring& name : hiddenPanels.get())
        list.addFields(list.root(), {{L"panel", name}});
    return list.xml();
}

}  // namespace vantix::devhost
