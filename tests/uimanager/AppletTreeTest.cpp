#include "uimanager/AppletTree.h"

#include "support/FileUtils.h"
#include "tests/common/SharedPanels.h"
#include "tests/common/TestSupport.h"

namespace vantix::test {
namespace {

struct Panel {
    std::wstring name;
    std::wstring parent;
    std::wstring order;
    std::wstring parentVersion = L"1.0";
};

AppletCatalog catalogOf(const std::vector<Panel>& panels, const std::wstring& registrations = {}) {
    XMLParser info(L"<applet_relationship_info/>");
    const auto add = [&](const wchar_t* relationship, const Panel& panel) {
        info.addElement(info.root(), L"applet_relationship_element",
                        {{L"relationship", relationship},
                         {L"name", panel.name},
                         {L"type", L"UI"},
                         {L"version", L"1.0"},
                         {L"relative_name", panel.parent},
                         {L"relative_type", L"UI"},
                         {L"relative_version", panel.parentVersion},
                         {L"relative_order", panel.order}});
    };
    add(L"Standalone", {kContainerName, L"", L"0"});
    for (const Panel& panel : panels)
        add(L"PanelOf", panel);
    return {info.xml(), registrations};
}

// The ids of the config, with a manager's children in brackets.
std::wstring outline(const XMLParser& config, const XmlElement& element) {
    TextMap attributes = config.getAttrsMapOfNode(element);
    std::wstring children;
    for (const XmlElement& child : config.childElements(element))
        children += (children.empty() ? L"" : L" ") + outline(config, child);
    return attributes[L"id"] + (attributes[L"type"] == L"manager" ? L'(' + children + L')' : L"");
}

std::wstring outline(const AppletCatalog& catalog, const std::set<std::wstring>& hidden = {}) {
    XMLParser view(L"<view/>");
    catalog.writeConfig(catalog.buildTree(hidden, L"i"), view, view.root());
    return outline(view, view.getNodeForXQuery(L"/view/config/applet"));
}

TEST(AppletTree, PanelsComeInTextOrderAndTheLaterOfTwoEqualOnesWins) {
    EXPECT_EQ(outline(catalogOf({{L"Lost", kContainerName, L"2"},
                                 {L"Two", kContainerName, L"2"},
                                 {L"Ten", kContainerName, L"10"},
                                 {L"One", kContainerName, L"1"},
                                 {L"OfAnotherVersion", kContainerName, L"3", L"2.0"}})),
              L"Q7Container_UI(One_UI Ten_UI Two_UI)");
}

TEST(AppletTree, AManagerStaysOneWhenAllItsChildrenAreHidden) {
    const AppletCatalog catalog =
        catalogOf({{L"It's", kContainerName, L"1"}, {L"Sub", L"It's", L"1"}});
    EXPECT_EQ(outline(catalog), L"Q7Container_UI(It's_UI(Sub_UI))");
    EXPECT_EQ(outline(catalog, {L"sub"}), L"Q7Container_UI(It's_UI())");
    EXPECT_EQ(outline(catalog, {L"it's"}), L"Q7Container_UI()");
}

TEST(AppletTree, CyclesEndAndTheRestIsKept) {
    EXPECT_EQ(outline(catalogOf({{L"A", kContainerName, L"1"},
                                 {L"B", kContainerName, L"2"},
                                 {L"A", L"A", L"1"},
                                 {L"B", L"A", L"2"},
                                 {L"A", L"B", L"1"},
                                 {kContainerName, L"B", L"2"},
                                 {L"Leaf", L"B", L"3"}})),
              L"Q7Container_UI(A_UI(B_UI(Leaf_UI)))");
}

// A panel of two parents is walked and written once, at its first place, and still belongs to both.
TEST(AppletTree, ASharedPanelIsWalkedAndWrittenOnce) {
    const AppletCatalog catalog = catalogOf({{L"A", kContainerName, L"1"},
                                             {L"B", kContainerName, L"2"},
                                             {L"D", L"B", L"2"},
                                             {L"C", L"B", L"1"},
                                             {L"C", L"A", L"1"},
                                             {L"D", L"A", L"2"},
                                             {L"E", L"C", L"1"},
                                             {L"E", L"D", L"1"},
                                             {L"A", kContainerName, L"3"}});
    EXPECT_EQ(outline(catalog), L"Q7Container_UI(A_UI(C_UI(E_UI) D_UI()) B_UI())");

    const AppletTree tree = catalog.buildTree({}, L"i");
    EXPECT_THAT(childrenOf(tree, L"B"), testing::SizeIs(2));
    EXPECT_THAT(childrenOf(tree, kContainerName), testing::SizeIs(3));
    std::wstring applets;
    for (const AppletInfo& applet : distinctApplets(tree))
        applets += applet.name;
    EXPECT_EQ(applets, L"CDEAB");
    std::wstring panels;
    for (const AppletInfo& panel : distinctChildrenOf(tree, kContainerName))
        panels += panel.name + L'=' + panel.relativeOrder + L' ';
    EXPECT_EQ(panels, L"A=1 B=2 ");
}

// Two panels on each of sixteen levels, each a panel of both above it: 63 rows, 2^16 paths.
TEST(AppletTree, ManyPathsToAPanelStillWriteItOnce) {
    std::vector<Panel> panels;
    for (const PanelRow& row : sharedPanels(kContainerName, 16))
        panels.push_back({row.name, row.parent, row.order});
    const AppletCatalog catalog = catalogOf(panels);
    XMLParser view(L"<view/>");
    catalog.writeConfig(catalog.buildTree({}, L"i"), view, view.root());
    EXPECT_EQ(view.elementsAt(L"//applet").size(), 1u + 32);
}

TEST(AppletTree, RubbishGivesAnEmptyTree) {
    EXPECT_EQ(outline(AppletCatalog(L"<", L"")), L"_()");
}

TEST(AppletTree, AModuleIsLookedForBesideTheHostFirst) {
    const auto entry = [](const wchar_t* type, const wchar_t* path) {
        return L"<applet_registration_element><name>It's</name>" + xmlElement(L"type", type) +
               xmlElement(L"module_path", path) + L"</applet_registration_element>";
    };
    const AppletCatalog catalog = catalogOf(
        {}, L"<applet_registration_info>" + entry(L"BL", L"Missing") + entry(L"UI", L"Tests") +
                entry(L"UI", L"Later") + L"</applet_registration_info>");
    EXPECT_EQ(catalog.getAppletModulePath(L"It's", L"UI"),
              FileUtils::GetInstallDirectory() + L"\\Tests");
    EXPECT_EQ(catalog.getAppletModulePath(L"It's", L"BL"),
              FileUtils::GetSharedInstallDirectory() + L"\\Missing");
    EXPECT_EQ(catalog.getAppletModulePath(L"It's", L"UICore"), L"");
}

}  // namespace
}  // namespace vantix::test
