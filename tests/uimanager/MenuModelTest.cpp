#include "uimanager/UniversalSettingsMenuHandler.h"

#include "support/XmlNesting.h"
#include "tests/common/TestSupport.h"

namespace vantix::test {
namespace {

// "9001 Label owner", with "-" for a separator, "(...)" around a greyed entry and "[...]" around
// the children.
std::wstring describe(const std::vector<PanelMenuItem>& items) {
    std::wstring text;
    for (const PanelMenuItem& item : items) {
        std::wstring line = std::to_wstring(item.id) + L' ' + item.displayText + L' ' +
                            item.ownerId + L'/' + item.ownerVersion + L'/' + item.ownerInstanceId;
        if (!item.enabled)
            line = L'(' + line + L')';
        if (!item.children.empty())
            line += L" [" + describe(item.children) + L']';
        text += (text.empty() ? L"" : L", ") + (item.id == 0 ? L"-" : line);
    }
    return text;
}

TEST(MenuModel, EntriesAreNumberedDepthFirstAndTakeTheOwnerReadSoFar) {
    const XMLParser lists(
        L"<PanelMenuLists><PanelMenus>"
        L"<PanelMenuItemList><menuItemList><menuitem><displayText>Early</displayText></menuitem>"
        L"</menuItemList><id>Late</id><version>2.0</version><instanceId>l-1</instanceId>"
        L"<menuItemList><menuitem><displayText>After</displayText></menuitem></menuItemList>"
        L"</PanelMenuItemList>"
        L"<PanelMenuItemList><id>Owner</id><version>1.0</version><instanceId>o-1</instanceId>"
        L"<menuItemList>"
        L"<item><displayText>More</displayText><order>1</order><menuItemList>"
        L"<item><context>HELP</context><displayText>a &amp; b</displayText></item>"
        L"<item><displayText>Off</displayText><enabled>false</enabled></item>"
        L"</menuItemList></item>"
        L"<item><displayText>SEPARATOR</displayText></item>"
        L"<item><displayText>On</displayText><enabled>False</enabled><image>x</image></item>"
        L"</menuItemList></PanelMenuItemList>"
        L"</PanelMenus></PanelMenuLists>");
    const PanelMenuModel model(readPanelMenuLists(lists));

    EXPECT_EQ(describe(model.items),
              L"9001 Early //, 9002 After Late/2.0/l-1, -, "
              L"9004 More Owner/1.0/o-1 [9005 a & b Owner/1.0/o-1, (9006 Off Owner/1.0/o-1)], "
              L"9007 SEPARATOR Owner/1.0/o-1, 9008 On Owner/1.0/o-1");
    EXPECT_EQ(model.items[3].children[0].context, L"<context>HELP</context>");

    // Every entry at any depth but the separator between the lists.
    std::vector<int> numbers;
    for (const auto& [number, item] : model.itemsById) {
        EXPECT_EQ(item->id, number);
        numbers.push_back(number);
    }
    EXPECT_THAT(numbers, testing::ElementsAre(9001, 9002, 9004, 9005, 9006, 9007, 9008));
}

// Each level of the menu is an entry and its list, two elements, below the four that lead to the
// first list.
TEST(MenuModel, AMenuAsDeepAsAReplyCanNestIsReadWhole) {
    constexpr std::size_t kLevels = (kMaxXmlNesting - 4) / 2;
    std::wstring xml = L"<PanelMenuLists><PanelMenus><PanelMenuItemList><menuItemList>";
    for (std::size_t level = 0; level < kLevels; ++level) {
        xml += L"<item><displayText>" + std::to_wstring(level) + L"</displayText>";
        if (level + 1 < kLevels)
            xml += L"<menuItemList>";
    }
    for (std::size_t level = 0; level < kLevels; ++level)
        xml += level == 0 ? L"</item>" : L"</menuItemList></item>";
    xml += L"</menuItemList></PanelMenuItemList></PanelMenus></PanelMenuLists>";
    ASSERT_TRUE(nestsWithin(xml, kMaxXmlNesting));
    ASSERT_FALSE(nestsWithin(xml, kMaxXmlNesting - 1));

    const XMLParser lists(xml);
    ASSERT_TRUE(lists);
    const PanelMenuModel model(readPanelMenuLists(lists));
    std::size_t levels = 0;
    const PanelMenuItem* deepest = nullptr;
    for (const std::vector<PanelMenuItem>* items = &model.items; !items->empty();
         items = &deepest->children) {
        deepest = &items->front();
        ++levels;
    }
    EXPECT_EQ(levels, kLevels);
    ASSERT_NE(deepest, nullptr);
    EXPECT_EQ(deepest->displayText, std::to_wstring(kLevels - 1));
    EXPECT_EQ(model.itemsById.size(), kLevels);
}

}  // namespace
}  // namespace vantix::test
