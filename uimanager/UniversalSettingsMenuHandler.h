#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Applets.h"
#include "framework/Guarded.h"
#include "support/XMLParser.h"

namespace vantix {

// The label that makes an entry a separator line.
inline constexpr wchar_t menuSeparatorKeyword[] = L"SEPARATOR";

// Command numbers above this one are menu entries.
inline constexpr int kMenuCommandBase = 9000;

struct PanelMenuItem {
    int id = 0;  // its command number
    std::wstring displayText{};
    std::wstring context{};  // the whole element, tags included; sent back when it is chosen
    std::wstring ownerId{};  // the applet that is told when it is chosen
    std::wstring ownerVersion{};
    std::wstring ownerInstanceId{};
    bool enabled = true;
    std::vector<PanelMenuItem> children{};
};

// The entries of a <PanelMenuLists>, numbered from 9001 depth first, with a separator between two
// lists. An entry's owner is what its list says before it.
std::vector<PanelMenuItem> readPanelMenuLists(const XMLParser& lists);

// One refresh's entries. It is never changed once it is made.
struct PanelMenuModel {
    explicit PanelMenuModel(std::vector<PanelMenuItem> entries = {});
    PanelMenuModel(const PanelMenuModel&) = delete;
    PanelMenuModel& operator=(const PanelMenuModel&) = delete;

    std::vector<PanelMenuItem> items;               // the top level, separators included
    std::map<int, const PanelMenuItem*> itemsById;  // every entry at any depth but the separators
};

// The entries of the settings and tray menu: the panels' lists, then the container's own. Any
// thread.
class UniversalSettingsMenuHandler {
public:
    // Never changed once it is made, so that it can be used while another refresh runs.
    using Items = std::shared_ptr<const PanelMenuModel>;

    // Asks for the entries and numbers them anew. There are none when a signed-in user's service
    // is not running, or the answer is not XML.
    Items refreshPanelMenuLists();

    // Looks at the top level only.
    bool isMenuItemWithContextEnabled(const std::wstring& context) const;

    // Clicks are resolved against these, however the entries are renumbered meanwhile.
    void setShownItems(Items items) { shownItems_.set(std::move(items)); }

    // Tells the entry's owner. An unknown number is ignored.
    void onMenuCommand(int id, bool forceQuit) const;

    // Until the next refresh has its answer, there are no entries.
    void clearMenuItems();

private:
    Guarded<Items> items_{std::make_shared<const PanelMenuModel>()};
    Guarded<Items> shownItems_;
};

}  // namespace vantix
