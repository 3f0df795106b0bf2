#pragma once

#include <vector>

#include "devhost/Sibling.h"
#include "framework/Guarded.h"

namespace vantix::devhost {

// The host's core, which knows the applets of the suite and how they hang together.
class Core : public Sibling {
public:
    struct Panel {
        std::wstring name;
        std::wstring order;
        std::wstring parent = L"Q7Container";
    };

    std::wstring handle(const Message& message) override;

    Guarded<std::vector<Panel>> panels{
        {{L"HomePanel", L"1"}, {L"AppsPanel", L"2"}, {L"FilesPanel", L"3"}, {L"FontsPanel", L"4"}}};
    Guarded<std::vector<std::wstring>> hiddenPanels;

private:
    std::wstring relationships() const;
    std::wstring registrations() const;
    std::wstring hiddenPanelList() const;
};

}  // namespace vantix::devhost
