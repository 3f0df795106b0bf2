#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "support/XMLParser.h"

namespace vantix {

// The name under which the main view's panels hang.
inline constexpr wchar_t kContainerName[] = L"Q7Container";

// A panel: a pair of applets, one for its HTML and one for its business logic.
struct AppletInfo {
    std::wstring uiId{};
    std::wstring blId{};
    std::wstring name{};
    std::wstring type{};
    std::wstring version{};
    std::wstring instanceId{};
    std::wstring path{};
    std::wstring relativeOrder{};
};

// By relative order as a text, so "10" comes before "2".
using AppletChildren = std::map<std::wstring, AppletInfo>;

// By the parent's name.
using AppletTree = std::map<std::wstring, AppletChildren>;

// What the host's core knows of the applets. Its texts are compared here and never enter a query.
class AppletCatalog {
public:
    AppletCatalog(const std::wstring& relationshipXml, const std::wstring& registrationXml);

    // The applet at the top, with the path of its own type; all empty when there is none.
    AppletInfo standalone() const;

    // `hiddenPanels` is in lower case. A child that is among its own ancestors is skipped, here and
    // in writeConfig. Each name is walked once, and written once.
    AppletTree buildTree(const std::set<std::wstring>& hiddenPanels,
                         const std::wstring& instanceId) const;

    // Appends the <config> that describes the tree to the UI core.
    void writeConfig(const AppletTree& tree, XMLParser& document, const XmlElement& parent) const;

    // Empty for an applet that is not registered.
    std::wstring getAppletModulePath(const std::wstring& name, const std::wstring& type) const;

private:
    struct Walk;
    bool addChildPanels(Walk& walk, const AppletInfo& parent) const;

    using ParentKey = std::tuple<std::wstring, std::wstring, std::wstring>;  // name, type, version

    AppletInfo standalone_;
    std::multimap<ParentKey, AppletInfo> panels_;  // equal keys keep their document order
    std::map<std::pair<std::wstring, std::wstring>, std::wstring> modulePaths_;  // by name and type
    std::wstring installFolder_;
    std::wstring sharedInstallFolder_;
};

// The children of one parent; none for an unknown one.
const AppletChildren& childrenOf(const AppletTree& tree, const std::wstring& name);

// A panel of two parents, or twice of one, is one applet. These name each applet once, where it
// comes first: in key order, and for the whole tree the parents in key order too.
std::vector<AppletInfo> distinctChildrenOf(const AppletTree& tree, const std::wstring& name);
std::vector<AppletInfo> distinctApplets(const AppletTree& tree);

}  // namespace vantix
