#include "tests/core/ContextFixture.h"

namespace vantix::test {
namespace {

using testing::ElementsAre;
using Preferences = ContextFixture;

TEST_F(Preferences, ARequestCarriesTheAppletsOwnIdentityAndReplacesTheCachedValue) {
    PrefsManager& prefs = *context().prefsManager;
    prefs.setCached(pref::kLaunchAtLogin, L"old");
    prefs.getPref(pref::kLaunchAtLogin);
    EXPECT_EQ(prefs.cached(pref::kLaunchAtLogin), L"");

    const Command request = takeSent().at(0);
    EXPECT_EQ(request.source(), kOwnIdentity);
    EXPECT_THAT(
        request.xmlData,
        IsXml(
            L"<q7prefs><appID>com.morva.qln</appID><key>launchAtLogin</key><default>true</default>"
            L"<encrypted>false</encrypted><global>true</global></q7prefs>"));
}

TEST_F(Preferences, AWriteIsFollowedByClearPrefCacheExceptForAutomaticUpdates) {
    PrefsManager& prefs = *context().prefsManager;
    prefs.setPref(pref::kLastTabVisited, L"Tab");
    std::vector<Command> sent = takeSent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_THAT(
        sent[0].xmlData,
        IsXml(L"<q7prefs><appID>com.morva.qln</appID><key>lastTabVisited</key><value>Tab</value>"
              L"<encrypted>false</encrypted><persist>true</persist></q7prefs>"));
    EXPECT_EQ(sent[1].message, L"ClearPrefCache");
    EXPECT_THAT(sent[1].xmlData, IsXml(L"<message><global>0</global></message>"));

    prefs.setPref(pref::kAlwaysUpToDate, L"OFF");
    EXPECT_THAT(takeSentNames(), ElementsAre(L"updateSelfUpdateCheckBoxEnum"));

    EXPECT_FALSE(prefs.plainClient.setValue(pref::kQuitShown, L"1"));
    answer(L"SetValue", L"Success");
    EXPECT_TRUE(prefs.plainClient.setValue(pref::kQuitShown, L"1"));
}

TEST_F(Preferences, TheDefaultsAreLoadedInOrder) {
    context().prefsManager->loadDefaults();
    std::wstring requests;
    for (const Command& command : takeSent()) {
        const XMLParser request(command.xmlData);
        requests += request.textAt(L"//key") + L'=' + request.textAt(L"//default") +
                    (request.nodeExistsXQuery(L"//global") ? L"* " : L" ");
    }
    EXPECT_EQ(
        requests,
        L"launchAtLogin=true* showIconInMenuBar=true attachWindowToMenuBar=false* "
        L"showOSNotifications=true showNotifications=true loginToOxaAssets=false* "
        L"mountAtLogin=false* lastTabVisited=HomePanel_UI quitShownToUser=ON "
        L"selfUpdateDeprecatedBannerCancelClicked=false oxaHost= oxaPort= oxaDrive= useSsl= ");
}

TEST(NetworkPreferences, ServesOnlyWhatTheLastAnswerCallsFor) {
    const auto response = [](const std::wstring& fields) {
        return L"<response><preferences>" + fields + L"</preferences></response>";
    };
    const std::wstring server =
        L"<proxytype>2</proxytype><proxyserver>s</proxyserver><proxyport>8</proxyport>";
    const std::wstring full = server +
                              L"<passwordneeded>true</passwordneeded><proxyuser>u</proxyuser>"
                              L"<proxypassword> p </proxypassword>";
    const std::pair<std::wstring, std::wstring> steps[] = {
        {full, full},
        {L"<", full},
        {L"<proxytype>1</proxytype>", L"<proxytype>1</proxytype>"},
        {L"", L"<proxytype>0</proxytype>"},
        {L"<proxytype>2</proxytype>", server + L"<passwordneeded>false</passwordneeded>"},
    };
    NetworkPreferences network;
    for (const auto& [given, served] : steps) {
        network.parseResponse(response(given));
        EXPECT_THAT(network.toXml(), IsXml(response(served))) << given;
    }
    EXPECT_EQ(network.proxyPassword, L" p ");
}

TEST(NetworkPreferences, AUrlIsReducedToItsHost) {
    EXPECT_EQ(hostFromUrl(L"https://host:8080/a://b"), L"host:8080");
    EXPECT_EQ(hostFromUrl(L"host/a"), L"host");
    EXPECT_EQ(hostFromUrl(L""), L"");
}

}  // namespace
}  // namespace vantix::test
