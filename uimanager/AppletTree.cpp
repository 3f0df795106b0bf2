#include "uimanager/AppletTree.h"

#include <algorithm>

#include "support/FileUtils.h"
#include "support/StringUtils.h"

namespace vantix {
namespace {

// The names on the way down from the root.
using Ancestors = std::vector<std::wstring>;

constexpr std::size_t kMaxDepth = 64;  // the walks recurse

bool mayDescend(const Ancestors& ancestors, const std::wstring& name) {
    return ancestors.size() < kMaxDepth && std::ranges::find(ancestors, name) == ancestors.end();
}

// The first child of each name, empty ones too.
TextMap fieldsOf(const XMLParser& document, const XmlElement& element) {
    TextMap fields;
    for (const XmlElement& child : document.childElements(element))
        fields.emplace(document.nameOf(child), document.textOf(child));
    return fields;
}

AppletInfo appletFrom(TextMap& fields) {
    const std::wstring& name = fields[L"name"];
    return {.uiId = name + L"_UI",
            .blId = name + L"_BL",
            .name = name,
            .type = fields[L"type"],
            .version = fields[L"version"],
            .relativeOrder = fields[L"relative_order"]};
}

void appendDistinct(const AppletChildren& children, std::set<std::wstring>& named,
                    std::vector<AppletInfo>& applets) {
    for (const auto& [order, child] : children) {
        if (named.insert(child.name).second)
            applets.push_back(child);
    }
}

// An applet is written once, at its first place; its ancestors have all been written already. The
// core describes a tree, where each applet has one place. A panel that it gives two parents is
// written under the first one met; when one of them is the top, the count of top panels and
// their "Init" still take it for a top panel. Either way it is one applet, loaded once.
void writeAppletNodes(XMLParser& config, const AppletTree& tree, const std::wstring& name,
                      const XmlElement& parent, Ancestors& ancestors,
                      std::set<std::wstring>& written) {
    ancestors.push_back(name);
    for (const auto& [order, child] : childrenOf(tree, name)) {
        if (!mayDescend(ancestors, child.name) || !written.insert(child.name).second)
            continue;
        const XmlElement element = config.addElement(parent, L"applet");
        config.addAttributes(element,
                             {{L"id", child.uiId},
                              {L"version", child.version},
                              {L"instance", child.instanceId},
                              {L"relativeOrder", child.relativeOrder},
                              {L"path", child.path},
                              {L"type", tree.contains(child.name) ? L"manager" : L"panel"}});
        writeAppletNodes(config, tree, child.name, element, ancestors, written);
    }
    ancestors.pop_back();
}

}  // namespace

struct AppletCatalog::Walk {
    const std::set<std::wstring>& hiddenPanels;
    const std::wstring& instanceId;
    AppletTree tree{};
    Ancestors ancestors{};
    std::set<std::wstring> met{};  // walked, or being walked
};

AppletCatalog::AppletCatalog(const std::wstring& relationshipXml,
                             const std::wstring& registrationXml)
    : installFolder_(FileUtils::GetInstallDirectory()),
      sharedInstallFolder_(FileUtils::GetSharedInstallDirectory()) {
    const XMLParser relationships(relationshipXml);
    TextMap top = fieldsOf(
        relationships,
        relationships.getNodeForXQuery(L"//applet_relationship_info/"
                                       L"applet_relationship_element[relationship='Standalone']"));
    standalone_ = appletFrom(top);

    for (const XmlElement& element : relationships.elementsAt(
             L"//applet_relationship_info/applet_relationship_element[relationship='PanelOf']")) {
        TextMap fields = fieldsOf(relationships, element);
        if (fields.contains(L"relative_name") && fields.contains(L"relative_type") &&
            fields.contains(L"relative_version")) {
            panels_.emplace(ParentKey(fields[L"relative_name"], fields[L"relative_type"],
                                      fields[L"relative_version"]),
                            appletFrom(fields));
        }
    }

    const XMLParser registrations(registrationXml);
    for (const XmlElement& element :
         registrations.elementsAt(L"//applet_registration_info/applet_registration_element")) {
        TextMap fields = fieldsOf(registrations, element);
        if (fields.contains(L"name"))
            modulePaths_.emplace(std::pair(fields[L"name"], fields[L"type"]),
                                 fields[L"module_path"]);
    }
}

AppletInfo AppletCatalog::standalone() const {
    AppletInfo top = standalone_;
    top.path = getAppletModulePath(top.name, top.type);
    return top;
}

std::wstring AppletCatalog::getAppletModulePath(const std::wstring& name,
                                                const std::wstring& type) const {
    const auto found = modulePaths_.find({name, type});
    if (found == modulePaths_.end())
        return {};
    const std::wstring installed = installFolder_ + L'\\' + found->second;
    return FileUtils::Exists(installed) ? installed : sharedInstallFolder_ + L'\\' + found->second;
}

AppletTree AppletCatalog::buildTree(const std::set<std::wstring>& hiddenPanels,
                                    const std::wstring& instanceId) const {
    Walk walk{hiddenPanels, instanceId};
    walk.met.insert(standalone_.name);
    addChildPanels(walk, standalone_);
    return std::move(walk.tree);
}

// Whether any panel names this parent, even a hidden one. A panel of two parents, or of one twice,
// is a child of each but walked only where it is met first, and keeps the children found there:
// walked once per path, a tree with shared panels would take time exponential in its depth.
bool AppletCatalog::addChildPanels(Walk& walk, const AppletInfo& parent) const {
    AppletChildren children;
    const auto [first, last] = panels_.equal_range({parent.name, parent.type, parent.version});

    walk.ancestors.push_back(parent.name);
    for (auto panel = first; panel != last; ++panel) {
        AppletInfo child = panel->second;
        if (!mayDescend(walk.ancestors, child.name) ||
            walk.hiddenPanels.contains(StringUtils::ToLower(child.name)))
            continue;
        child.instanceId = walk.instanceId;
        child.path = getAppletModulePath(child.name, L"UI");
        if (walk.met.insert(child.name).second && !addChildPanels(walk, child))
            walk.tree.erase(child.name);
        children[child.relativeOrder] = child;
    }
    walk.ancestors.pop_back();

    walk.tree[parent.name] = std::move(children);
    return first != last;
}

void AppletCatalog::writeConfig(const AppletTree& tree, XMLParser& document,
                                const XmlElement& parent) const {
    const AppletInfo top = standalone();
    const XmlElement element =
        document.addElement(document.addElement(parent, L"config"), L"applet");
    document.addAttributes(element, {{L"id", top.name + L'_' + top.type},
                                     {L"version", top.version},
                                     {L"relativeOrder", top.relativeOrder},
                                     {L"path", top.path},
                                     {L"type", L"manager"}});
    Ancestors ancestors;
    std::set<std::wstring> written{kContainerName};
    writeAppletNodes(document, tree, kContainerName, element, ancestors, written);
}

const AppletChildren& childrenOf(const AppletTree& tree, const std::wstring& name) {
    static const AppletChildren none;
    const auto found = tree.find(name);
    return found == tree.end() ? none : found->second;
}

std::vector<AppletInfo> distinctChildrenOf(const AppletTree& tree, const std::wstring& name) {
    std::set<std::wstring> named;
    std::vector<AppletInfo> children;
    appendDistinct(childrenOf(tree, name), named, children);
    return children;
}

std::vector<AppletInfo> distinctApplets(const AppletTree& tree) {
    std::set<std::wstring> named;
    std::vector<AppletInfo> applets;
    for (const auto& [parent, children] : tree)
        appendDistinct(children, named, applets);
    return applets;
}

}  // namespace vantix
