#include "tests/scenarios/Payloads.h"

namespace vantix::test {
namespace {

class Updating : public Scenario {
protected:
    Texts shownValues() {
        Texts values;
        for (const Message& message : sent(L"SelfUpdate"))
            values.push_back(textIn(message, L"/xmldata/data/ProgressInfo/progressVal"));
        return values;
    }
};

SCENARIO_F(Updating, SelfUpdate, ThePseudoProgressRunsUntilTheRealOnePassesIt) {
    startSignedIn();
    EXPECT_EQ(call(L"SelfUpdateMessage", installationStart(10)), L"<undefined/>");
    awaitSent(L"SelfUpdate");
    EXPECT_EQ(call(L"SelfUpdateMessage", progress(13)), L"<undefined/>");
    awaitSent(L"SelfUpdate", 2);
    EXPECT_EQ(call(L"SelfUpdateMessage", progress(20)), L"true");

    // The first thread wakes before the second one does, and must stay stopped: the bar then steps
    // once every five seconds, not twice.
    call(L"SelfUpdateMessage", installationStart(50));
    awaitSent(L"SelfUpdate", 5);
    const DWORD fifth = GetTickCount();
    awaitSent(L"SelfUpdate", 6);
    EXPECT_GT(GetTickCount() - fifth, 3000u);
    EXPECT_EQ(call(L"SelfUpdateMessage", progress(5, L"error")), L"true");
    EXPECT_EQ(call(L"SelfUpdateMessage", progress(6)), L"true");
    EXPECT_THAT(shownValues(), ElementsAre(L"13", L"14", L"20", L"53", L"54", L"55", L"55", L"6"));
}

// The bar runs from 0 to 90, whatever a start says: a real progress past 90 is not held back.
SCENARIO_F(Updating, SelfUpdate, APseudoProgressStartsInsideTheBar) {
    startSignedIn();
    call(L"SelfUpdateMessage", installationStart(-5));
    awaitSent(L"SelfUpdate");
    call(L"SelfUpdateMessage", progress(50));
    call(L"SelfUpdateMessage", installationStart(1000));
    call(L"SelfUpdateMessage", progress(95));
    EXPECT_THAT(shownValues(), ElementsAre(L"3", L"50", L"95"));
}

SCENARIO_F(Updating, SelfUpdate, OddProgressMessagesDriveNoBar) {
    startSignedIn();
    call(L"SelfUpdateMessage",
         L"<data><!--</progressVal>--><IPCPackageInstallationStart>true"
         L"</IPCPackageInstallationStart><progressVal>1</progressVal></data>");
    call(L"SelfUpdateMessage", progress(70));
    call(L"SelfUpdateMessage", installationStart(88));
    EXPECT_EQ(call(L"SelfUpdateMessage", L"not XML"), L"true");
    host.finalize();
    EXPECT_THAT(shownValues(), ElementsAre(L"70", L""));
}

SCENARIO_F(Updating, SelfUpdate, ANewVersionIsAnnouncedAndAskedAboutOnce) {
    startSignedIn();
    awaitShown();
    preferences.set(Scope::kUser, L"showNotifications", L"false");
    expectExchanges({
        {L"ShowUpdateDialog"},
        {L"DoSelfUpdate",
         L"",
         L"true",
         {{L"TrayNotificationManager_CoreExt ShowTrayNotification async",
           L"<TrayNotificationData><iconType>info</iconType><title/>" +
               xmlElement(L"message", localized(L"NewVersionNotification")) +
               L"<onActionMessage>ShowUpdateDialog</onActionMessage><context/>"
               L"<contextHasLocalizationInfo>false</contextHasLocalizationInfo>"
               L"<ActionReceiverClientInfo><id>Caller</id><version>2.0</version>"
               L"<instanceId>caller-1</instanceId></ActionReceiverClientInfo>"
               L"</TrayNotificationData>"}}},
    });
    EXPECT_FALSE(IsWindowVisible(window));

    notifyTray(window, WM_LBUTTONUP);
    click(awaitAlert(localized(L"NewVersionDialog")), IDOK);
    awaitSent(L"showNextScrim");
    expectSent({{L"Q7Container_BL OnUpdateConfirmation async"}, {L"Q7Container_BL showNextScrim"}});
    expectExchanges({{L"ShowUpdateDialog"}});
}

SCENARIO_F(Updating, SelfUpdate, TheDeprecationBannerShowsUntilItIsDismissed) {
    startSignedIn();
    const std::wstring features =
        L"<feature-response><feature-entry id='com.morva.quob.qln.v1.selfUpdateDeprecateFeature' "
        L"state='ENABLED'>" +
        xmlElement(
            L"data",
            L"<details><type>eol-notice</type><os-name><win>OS 7</win></os-name></details>") +
        L"</feature-entry></feature-response>";
    expectExchanges({{L"UserContextData",
                      features,
                      L"<undefined/>",
                      {{L"Analytics_CoreExt UserContextData", features},
                       toView(L"UpdateSelfUpdateDeprecatedBanner",
                              L"<data><selfUpdateDeprecatedBannerText>Quillon will no longer be "
                              L"updated on OS 7.</selfUpdateDeprecatedBannerText>"
                              L"<selfUpdateDeprecatedBannerLearnMoreText>Learn more"
                              L"</selfUpdateDeprecatedBannerLearnMoreText></data>"),
                       toView(L"ShowSelfUpdateDeprecatedBanner", L"<isVisible>true</isVisible>"),
                       toView(L"UserContextData", features)}}});

    call(L"ShowingPreferences");
    const XMLParser page(awaitSent(L"ShowingPreferences").xml);
    EXPECT_EQ(page.textAt(L"//selfUpdateDeprecatedText"),
              L"Quillon will no longer be updated on OS 7.");
    EXPECT_EQ(page.textAt(L"//selfUpdateDeprecatedStateAvailable"), L"true");

    call(L"InitView");
    call(L"HandleMessagesFromSelfUpdateDeprecatedBanner",
         L"<UserAction>selfUpdateDeprecatedCancelClicked</UserAction>");
    call(L"InitView");
    Texts events;
    for (const Message& event : sent(L"qlnc.analytics.uvo.sendEvent"))
        events.push_back(textIn(event, L"/event/eventCode"));
    EXPECT_THAT(events, ElementsAre(L"QLNC_UPDATE_DEPRECATE_BANNER_SHOWN",
                                    L"QLNC_UPDATE_DEPRECATE_BANNER_CLOSE"));
    EXPECT_EQ(textIn(awaitSent(L"ShowSelfUpdateDeprecatedBanner", 2), L"//isVisible"), L"false");
    EXPECT_EQ(preferences.get(Scope::kUser, L"selfUpdateDeprecatedBannerCancelClicked"), L"true");
}

}  // namespace
}  // namespace vantix::test
