#include "core/AnalyicsClient.h"
#include "tests/core/ContextFixture.h"

namespace vantix::test {
namespace {

using testing::ElementsAre;
using Analytics = ContextFixture;

// "CODE name=value name=value".
std::wstring summary(const std::wstring& eventXml) {
    const XMLParser event(eventXml);
    std::wstring text = event.textAt(L"/event/eventCode");
    for (const XmlElement& param : event.elementsAt(L"/event/eventParamData/eventParam"))
        text += L' ' + event.getAttrsMapOfNode(param)[L"name"] + L'=' + event.textOf(param);
    return text;
}

TEST(AnalyticsEvent, LeavesOutWhatIsEmptyOrNull) {
    AnalyticsEvent event{.eventCode = L"E", .userGuid = L"g"};
    EXPECT_FALSE(event.addParam(L"State", nullptr));
    EXPECT_THAT(
        event.toXml(),
        IsXml(L"<event><eventCode>E</eventCode><userGuid>g</userGuid><eventParamData/></event>"));
}

TEST_F(Analytics, AnEventHasItsOwnParametersThenTheExtrasThenTheProduct) {
    context().userProfile->setProfileDataFromUI(
        L"<profileData><MachineID>m</MachineID></profileData>");
    const AnalyticsEventParams values{.errorCode = L"9", .installMode = L"i", .productId = L"p"};
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"OTHER", L" a=1 b=2 Product_ID="},
        {event::kFontsVisit, L" QLNC_Uptodate=No a=1 b=2 Product_ID="},
        {event::kBootstrapFatalError,
         L" QLNC_Install_Mode=i QLNC_WHF_Version= QLNC_Version_Downloading= "
         L"QLNC_Version_On_Machine= Error_Code=9 a=1 b=2 Product_ID="},
        {event::kDesktopAppLaunch,
         L" QLNC_Machine_id=m Product_Version=3.9.0.327 a=1 b=2 Product_ID=p"},
        {event::kSignInPrompt, L" QUOB_Found_Token=No a=1 b=2 Product_ID=p"},
    };
    AnalyicsClient client(context());
    for (const auto& [code, params] : cases) {
        client.sendEvent(code, values, {{L"b", L"2"}, {L"a", L"1"}});
        const Command sent = takeSent().at(0);
        EXPECT_TRUE(sent.isAsync);
        EXPECT_EQ(summary(sent.xmlData), std::wstring(code) + params);
    }
}

TEST_F(Analytics, OutsideTextsAreEscaped) {
    AnalyicsClient(context()).setQLNVersion(L"1<2");
    AnalyicsClient(context()).setWHFInstallerWorkflowID(L"a&b");
    const std::vector<Command> sent = takeSent();
    EXPECT_EQ(sent.at(0).xmlData, L"<qlnVersion>1&lt;2</qlnVersion>");
    EXPECT_EQ(sent.at(1).xmlData, L"<whfInstallerWorkflowID>a&amp;b</whfInstallerWorkflowID>");
}

TEST_F(Analytics, ATabGivesAVisitAndASubTabItsClickToo) {
    context().trackTabClick(L"FilesApps", L"onTabClick");
    context().trackTabClick(L"Home", L"");
    context().trackTabClick(L"FontsPanel", L"");
    std::vector<std::wstring> events;
    for (const Command& command : takeSent())
        events.push_back(summary(XMLParser(command.xmlData).textAt(L"/data/eventXml")));
    EXPECT_THAT(
        events,
        ElementsAre(
            L"QLNC_APPS_VISIT QLNC_VISIT_TYPE=Userinitiated",
            L"QLNC_FONTS_VISIT QLNC_VISIT_TYPE=Automatic QLNC_ASSETS_SUBTAB_CLICK_PVALUE=Fonts",
            L"QLNC_ASSETS_SUBTAB_CLICK QLNC_ASSETS_SUBTAB_CLICK_PVALUE=Fonts"));
}

}  // namespace
}  // namespace vantix::test
