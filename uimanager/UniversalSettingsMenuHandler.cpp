#include "uimanager/UniversalSettingsMenuHandler.h"

#include "core/ApplicationContext.h"
#include "support/ProcessUtils.h"
#include "uimanager/ContainerMenus.h"
#include "uimanager/UIManager.h"

namespace vantix {
namespace {

constexpr Logger logger = appletLogger(L"UniversalSettingsMenuHandler");

using MenuItems = std::vector<PanelMenuItem>;

// Reads <PanelMenuLists>, and numbers the entries depth first.
class MenuReader {
public:
    explicit MenuReader(const XMLParser& document) : document_(document) {}

    MenuItems readLists() {
        MenuItems items;
        bool first = true;
        for (const XmlElement& list :
             document_.elementsAt(L"//PanelMenuLists/PanelMenus/PanelMenuItemList")) {
            if (!std::exchange(first, false)) {
                items.push_back({.displayText = menuSeparatorKeyword});
                ++lastId_;
            }
            readList(list, items);
        }
        return items;
    }

private:
    // The entries take as much of the owner as has come before them.
    void readList(const XmlElement& list, MenuItems& items) {
        PanelMenuItem owner;
        for (const XmlElement& child : document_.childElements(list)) {
            const std::wstring name = document_.nameOf(child);
            if (name == L"id")
                owner.ownerId = contentOf(child);
            else if (name == L"version")
                owner.ownerVersion = contentOf(child);
            else if (name == L"instanceId")
                owner.ownerInstanceId = contentOf(child);
            else if (name == L"menuItemList")
                std::ranges::move(parseMenuItemList(child, owner), std::back_inserter(items));
        }
    }

    // `owner` carries only the owner's three texts. Reading, showing and freeing the menu recurse
    // once for each level, which takes two elements of a reply nested at most kMaxXmlNesting deep.
    MenuItems parseMenuItemList(const XmlElement& list, const PanelMenuItem& owner) {
        MenuItems items;
        for (const XmlElement& entry : document_.childElements(list)) {
            PanelMenuItem item{.id = ++lastId_,
                               .ownerId = owner.ownerId,
                               .ownerVersion = owner.ownerVersion,
                               .ownerInstanceId = owner.ownerInstanceId};
            for (const XmlElement& child : document_.childElements(entry)) {
                const std::wstring name = document_.nameOf(child);
                if (name == L"context")
                    document_.getXMLStringOfNode(child, item.context);
                else if (name == L"displayText")
                    item.displayText = document_.textOf(child);
                else if (name == L"enabled" && contentOf(child) == L"false")
                    item.enabled = false;
                else if (name == L"menuItemList")
                    item.children = parseMenuItemList(child, owner);
            }
            items.push_back(std::move(item));
        }
        return items;
    }

    std::wstring contentOf(const XmlElement& element) const {
        std::wstring content;
        document_.getNodeXMLString(element, content);
        return content;
    }

    const XMLParser& document_;
    int lastId_ = kMenuCommandBase;
};

bool shouldRequestPanelMenus(const ApplicationContext& context) {
    const UserProfile profile = context.userProfile->get();
    return !profile.Email.empty() && !profile.AccessToken.empty() &&
           !UIManager::getInstance().m_isSignInViewShown &&
           context.activeContainer != ActiveContainer::Modal;
}

MenuItems fetchItems() {
    const ApplicationContext& context = appContext();
    const bool request = shouldRequestPanelMenus(context);
    std::wstring answer = L"<PanelMenuLists></PanelMenuLists>";
    if (request) {
        if (ProcessUtils::CountProcessesForUser(service::kExecutable, {}) == 0) {
            logger.error(L"Service is not running, so skipping the call to GetPanelMenuList");
            return {};
        }
        answer = context.gateway->sendSyncMessageToApplet(
            context.businessLogic.commandFor(bl::kGetPanelMenuList));
    }

    XMLParser lists(answer);
    if (!lists) {
        logger.error(L"Failed to init parser for response with xml : %s", answer);
        return {};
    }
    const std::wstring ownXml =
        buildContainerPanelMenus(request && context.activeContainer == ActiveContainer::None);
    const XMLParser own(ownXml);
    if (!own) {
        logger.error(L"Failed to init parser for containerSetting with xml : %s", ownXml);
        return {};
    }
    lists.addChildToNode(own.root(), lists.root());
    return readPanelMenuLists(lists);
}

void indexById(const MenuItems& items, std::map<int, const PanelMenuItem*>& index) {
    for (const PanelMenuItem& item : items) {
        if (item.id == 0)  // a separator between two lists
            continue;
        index.emplace(item.id, &item);
        indexById(item.children, index);
    }
}

}  // namespace

std::vector<PanelMenuItem> readPanelMenuLists(const XMLParser& lists) {
    return MenuReader(lists).readLists();
}

PanelMenuModel::PanelMenuModel(std::vector<PanelMenuItem> entries) : items(std::move(entries)) {
    indexById(items, itemsById);
}

UniversalSettingsMenuHandler::Items UniversalSettingsMenuHandler::refreshPanelMenuLists() {
    clearMenuItems();
    Items items = std::make_shared<const PanelMenuModel>(fetchItems());
    items_.set(items);
    return items;
}

void UniversalSettingsMenuHandler::clearMenuItems() {
    items_.set(std::make_shared<const PanelMenuModel>());
}

bool UniversalSettingsMenuHandler::isMenuItemWithContextEnabled(const std::wstring& context) const {
    const Items items = items_.get();
    return std::ranges::any_of(items->items, [&](const PanelMenuItem& item) {
        return item.enabled && item.context == context;
    });
}

void UniversalSettingsMenuHandler::onMenuCommand(int id, bool forceQuit) const {
    Items items = shownItems_.get();
    if (!items)
        items = items_.get();
    const auto found = items->itemsById.find(id);
    if (found == items->itemsById.end())
        return;
    const PanelMenuItem& item = *found->second;
    const bool force = forceQuit && item.context == xmlElement(L"context", kQuitMenuContext);
    appContext().gateway->sendAsyncMessageToApplet(
        Command::toApplet({item.ownerId, item.ownerVersion, item.ownerInstanceId},
                          force ? bl::kForceQuit : bl::kContainerMenuItemClicked, item.context));
}

}  // namespace vantix
