#include "tests/common/SharedPanels.h"
#include "tests/scenarios/Gate.h"
#include "tests/scenarios/Scenario.h"

namespace vantix::test {
namespace {

// "id(child child)" for an <applet> of the configuration, with "*" after a manager.
std::wstring outline(const XMLParser& document, const XmlElement& applet) {
    TextMap attributes = document.getAttrsMapOfNode(applet);
    std::wstring children;
    for (const XmlElement& child : document.childElements(applet))
        children += (children.empty() ? L"" : L" ") + outline(document, child);
    return attributes[L"id"] + (attributes[L"type"] == L"manager" ? L"*(" + children + L")" : L"");
}

SCENARIO(View, TheAppletTreeSurvivesOddNamesAndCycles) {
    core.panels.set({{L"Two", L"2"},
                     {L"Ten", L"10"},
                     {L"Replaced", L"3"},
                     {L"it's", L"3"},
                     {L"Child", L"1", L"it's"},
                     {L"it's", L"1", L"Child"},
                     {L"Leaf", L"2", L"Child"},
                     {L"Secret", L"4"},
                     {L"SECRET", L"1", L"Two"}});
    core.hiddenPanels.set({L"sEcret"});
    startSignedIn();

    const Message request = awaitSent(L"CreateView");
    EXPECT_TRUE(request.mainThread);
    const XMLParser document(request.xml);
    EXPECT_EQ(outline(document, document.getNodeForXQuery(L"/xmldata/config/applet")),
              L"Q7Container_UI*(Ten_UI Two_UI*() it's_UI*(Child_UI*(Leaf_UI)))");
    EXPECT_EQ(document.textAt(L"/xmldata/hiddenPanelsCount"), L"2");
    EXPECT_THAT(document.textAt(L"//applet[@relativeOrder='3']/@path"),
                testing::EndsWith(std::wstring(L"\\Morva Desktop Common\\it's\\UI.html")));

    Texts loaded;
    for (const Message& load : sent(L"LoadApplet"))
        loaded.push_back(load.target.id);
    EXPECT_THAT(loaded, ElementsAre(L"Q7Container_UICore", L"Q7Container_UI", L"Leaf_UI", L"Ten_UI",
                                    L"Two_UI", L"it's_UI", L"Child_UI"));

    // The logic is told of the same applets, and of this one and the browser views.
    const XMLParser registration(awaitSent(L"qlnc.core.AppletRegistration").xml);
    Texts registered;
    for (const XmlElement& applet : registration.elementsAt(L"/applets/applet")) {
        TextMap fields;
        for (const XmlElement& field : registration.childElements(applet))
            fields[registration.nameOf(field)] = registration.textOf(field);
        registered.push_back(fields[L"appletID"] + L' ' + fields[L"instanceID"]);
    }
    const std::wstring own = std::wstring(L" ") + kAppletInstance;
    EXPECT_THAT(registered, ElementsAre(L"Leaf_UI" + own, L"Ten_UI" + own, L"Two_UI" + own,
                                        L"it's_UI" + own, L"Child_UI" + own,
                                        L"Q7Container_UINative" + own, L"ZIV_UIX UIXInstance"));
}

// Two panels on each level, each a panel of both above it, and one of them twice in the container.
// Every message names each applet once, where it comes first.
SCENARIO(View, ASharedPanelIsNamedOnce) {
    std::vector<Core::Panel> panels;
    for (const PanelRow& row : sharedPanels(L"Q7Container", 5))
        panels.push_back({row.name, row.order, row.parent});
    panels.insert(panels.begin() + 2, {L"Level1a", L"9"});
    core.panels.set(panels);
    startSignedIn();

    const XMLParser document(awaitSent(L"CreateView").xml);
    EXPECT_EQ(outline(document, document.getNodeForXQuery(L"/xmldata/config/applet")),
              L"Q7Container_UI*(Level1a_UI*(Level2a_UI*(Level3a_UI*(Level4a_UI*(Level5a_UI "
              L"Level5b_UI) Level4b_UI*()) Level3b_UI*()) Level2b_UI*()) Level1b_UI*())");
    EXPECT_EQ(document.textAt(L"/xmldata/hiddenPanelsCount"), L"3");

    const Texts distinct{L"Level2a_UI", L"Level2b_UI", L"Level3a_UI", L"Level3b_UI", L"Level4a_UI",
                         L"Level4b_UI", L"Level5a_UI", L"Level5b_UI", L"Level1a_UI", L"Level1b_UI"};
    const auto joined = [](Texts first, const Texts& second) {
        first.insert(first.end(), second.begin(), second.end());
        return first;
    };
    Texts loaded;
    for (const Message& load : sent(L"LoadApplet"))
        loaded.push_back(load.target.id);
    EXPECT_EQ(loaded, joined({L"Q7Container_UICore", L"Q7Container_UI"}, distinct));

    const XMLParser registration(awaitSent(L"qlnc.core.AppletRegistration").xml);
    Texts registered;
    for (const XmlElement& id : registration.elementsAt(L"/applets/applet/appletID"))
        registered.push_back(registration.textOf(id));
    EXPECT_EQ(registered, joined(distinct, {L"Q7Container_UINative", L"ZIV_UIX"}));

    forget();
    call(L"InitView");
    awaitSent(L"ShowTab");
    Texts initialised;
    for (const Message& init : sent(L"Init"))
        initialised.push_back(init.target.id);
    EXPECT_THAT(initialised, ElementsAre(L"Level1a_BL", L"Level1b_BL"));
}

SCENARIO(View, InitialisationGoesInOrderWithTheHomePanelLast) {
    startSignedIn();
    forget();
    EXPECT_EQ(call(L"InitView"), L"<undefined/>");
    EXPECT_THAT(awaitSent(L"Init").xml, IsXml(L"<xmldata><reloadData>true</reloadData></xmldata>"));
    EXPECT_THAT(trace(),
                ElementsAre(L"Q7Container_UI INIT", L"AppsPanel_BL Init", L"FilesPanel_BL Init",
                            L"FontsPanel_BL Init", L"HomePanel_BL Init async",
                            L"Q7Container_BL FetchDefaultPanel", L"Q7Prefs_CoreExt GetValue",
                            L"Q7Container_UICore ShowTab", L"Q7Container_UICore ShowWaitingSpinner",
                            L"ZIV_UIX ShowView", L"ZIV_UIX ShowView",
                            L"Q7Container_UICore CreateSelfUpdateDeprecatedBanner",
                            L"Q7Container_UICore ShowSelfUpdateDeprecatedBanner"));
}

SCENARIO(View, TheFirstTabIsTheLaunchsThenTheLogicsThenTheLastOne) {
    core.hiddenPanels.set({L"FontsPanel"});
    startSignedIn();
    const struct {
        const wchar_t *launch, *logic, *last, *shown;
    } cases[] = {
        {L"FilesPanel_BL", L"AppsPanel_UI", L"Last_UI", L"FilesPanel_UI"},
        {L"FontsPanel_UI", L"AppsPanel_UI", L"Last_UI", L"AppsPanel_UI"},
        {L"", L"fontspanel_UI", L"Last_UI", L"Last_UI"},
        {L"", L"", L"FontsPanel_UI", L"HomePanel_UI"},
        {kAwkward, L"", L"", kAwkward},
    };
    for (const auto& each : cases) {
        call(L"RelaunchWorkflow",
             buildXml(L"<CommandLineArguments/>", {{L"appletID", each.launch}}));
        host.answer(L"FetchDefaultPanel", each.logic);
        preferences.set(Scope::kUser, L"lastTabVisited", each.last);
        forget();
        call(L"InitView");
        EXPECT_EQ(textIn(awaitSent(L"ShowTab"), L"/xmldata/data/TabId"), each.shown);
    }
}

SCENARIO(View, TheSignInViewSitsBelowTheTopBar) {
    startAtSignInPage();
    awaitShown();
    const RECT bar = rectOf(GetWindow(window, GW_CHILD));
    const HWND page = findView(window, BusinessLogic::kSignInUrl);
    EXPECT_EQ(heightOf(bar), 53);
    EXPECT_EQ(rectOf(page).top, bar.bottom);
    EXPECT_EQ(heightOf(rectOf(page)), 758 - 53);

    call(L"HideKdpView");
    EXPECT_FALSE(IsWindowVisible(page));
    EXPECT_EQ(heightOf(rectOf(GetWindow(window, GW_CHILD))), 758);
    call(L"DestroyKdpView");
    EXPECT_TRUE(awaitSent(L"detachParentWindow").mainThread);
    EXPECT_FALSE(IsWindow(page));
}

// Until the user is signed in, the spinner stands in for a sign-in page that is not shown.
SCENARIO(View, TheSpinnerCoversTheSignInPageWhileItIsHidden) {
    startAtSignInPage();
    const auto spinnerStates = [&] {
        Texts states;
        for (const Message& message : sent(L"ShowWaitingSpinner"))
            states.push_back(textIn(message, L"/xmldata/isVisible"));
        return states;
    };
    forget();
    call(L"CreateKdpView", buildXml(L"<KdpViewXml/>", {{L"KdpUrl", kAwkward}}));
    EXPECT_EQ(trace().front(), L"Q7Container_UICore ShowWaitingSpinner");
    EXPECT_EQ(textIn(awaitSent(L"CreateView"), L"/xmldata/hostHTMLPath"), kAwkward);

    call(L"HideKdpView");
    call(L"ShowKdpView");
    EXPECT_EQ(trace().back(), L"Q7Container_UICore ShowWaitingSpinner");
    EXPECT_THAT(spinnerStates(), ElementsAre(L"true", L"true", L"false"));

    businessLogic.signIn();
    awaitSent(L"any.qlnc.app.SignedIn");
    forget();
    call(L"HideKdpView");
    EXPECT_THAT(spinnerStates(), IsEmpty());
}

SCENARIO(View, SigningOutAndInAgainMakesANewMainView) {
    startSignedIn();
    const HWND first = findView(window, L"HomePanel_UI");
    forget();
    post(L"onSignOutClicked");
    click(awaitAlert(localized(L"SignOut3")), IDOK);
    const HWND page =
        await(L"the sign-in page", [&] { return findView(window, BusinessLogic::kSignInUrl); });
    settle();
    EXPECT_THAT(trace(), testing::IsSupersetOf(
                             {L"Q7Container_BL SignOut async main", L"Core SignOutComplete"}));
    EXPECT_EQ(call(L"GetUserProfileXml"), L"<undefined/>");

    host.answer(L"GetUserProfileXml",
                L"<profileData><UserID>" + kAwkwardXml + L"@id</UserID></profileData>");
    clickAction(page);
    awaitSent(L"any.qlnc.app.SignedIn");
    EXPECT_FALSE(IsWindow(first));
    EXPECT_TRUE(findView(window, L"HomePanel_UI"));
    EXPECT_EQ(textIn(awaitSent(L"SetPersonGuid"), L"/q7prefs/pguid"), kAwkward);
    EXPECT_TRUE(awaitSent(L"SetPersonGuid", 2).isAsync);
}

// The sign-in comes inside the launch's creation of the main view, before its answer is back.
SCENARIO(View, ASignInInsideTheCreationInitialisesTheViewInUse) {
    host.initialize();
    deliverInside(L"CreateView", [this] { call(L"SignInComplete"); });
    launchAndSettle();
    const std::wstring initialised = textIn(awaitSent(L"INIT"), L"/xmldata/guid");
    EXPECT_THAT(sent(L"INIT"), SizeIs(1));
    forget();
    call(L"ShowWaitingSpinner");
    EXPECT_EQ(textIn(awaitSent(L"ShowWaitingSpinner"), L"/xmldata/guid"), initialised);

    // A main view shows "Starting..." until it is given its first tab.
    Texts pages;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if (hasWindowClass(child, BrowserView::kWindowClass))
            pages.push_back(windowText(child));
    }
    EXPECT_THAT(pages, Contains(L"HomePanel_UI").Times(1));
    EXPECT_THAT(pages, Not(Contains(L"Starting...")));
}

// The sign-in inside the creation leaves the view's initialisation to the launch, which is to end
// it at a sign-out that comes later, as the sign-in itself would: before the view is back, or
// inside its initialisation. Each case is a life of its own.
SCENARIO(View, TheInitialisationThatASignInLeavesToTheLaunchEndsAtALaterSignOut) {
    const auto signOut = [&] {
        businessLogic.setSignedIn(false);
        callFromLogic(L"SignOutComplete");
        host.journal().forgetMessages();
    };
    for (const wchar_t* inside : {L"CreateView", L"INIT"}) {
        SCOPED_TRACE(toUtf8(std::wstring(L"A sign-out inside the launch's ") + inside));
        const std::size_t signInPages = countLogged(10, L"ShowKdpView");
        host.initialize();
        businessLogic.setSignedIn(true);
        const bool withinCreation = inside == std::wstring_view(L"CreateView");
        deliverInside(L"CreateView", [&] {
            callFromLogic(L"SignInComplete");
            if (withinCreation)
                signOut();
        });
        if (!withinCreation)
            deliverInside(inside, signOut);
        window = launch();
        awaitLogged(10, L"ShowKdpView", signInPages + 1);  // the business logic asks again
        settle();

        for (const wchar_t* name : {L"INIT", L"Init", L"FetchDefaultPanel", L"ShowTab",
                                    L"CreateSelfUpdateDeprecatedBanner",
                                    L"ShowSelfUpdateDeprecatedBanner", L"any.qlnc.app.SignedIn"})
            EXPECT_EQ(sent(name).size(), 0u) << toUtf8(name) << " after the sign-out";
        EXPECT_EQ(call(L"GetUserProfileXml"), L"<undefined/>");
        host.finalize();
    }
}

// Another thread holds a view lock and is about to need the UI thread, which waits for that lock.
SCENARIO(View, TheUiThreadAnswersWhileItWaitsForAViewLock) {
    startSignedIn();
    const struct {
        const wchar_t *name, *sentUnderTheLock, *loggedBeforeTheLock, *sentAtTheEnd;
    } cases[] = {
        {L"InitView", L"INIT", L"LoadTimeLogs: Inside InitView", L"ShowTab"},
        {L"any.plov.app.Launched", L"GetHiddenPanelListInfo", L"LoadTimeLogsCreateView",
         L"CreateView"},
    };
    for (const auto& each : cases) {
        forget();
        Gate gate(host, each.sentUnderTheLock);
        auto holder = callOnOtherThread(each.name);
        gate.awaitReached();
        const std::size_t entered = countLogged(30, each.loggedBeforeTheLock);
        post(each.name);
        awaitLogged(30, each.loggedBeforeTheLock, entered + 1);
        EXPECT_THAT(sent(each.sentUnderTheLock), SizeIs(1));
        gate.open();
        replyOf(holder);
        awaitSent(each.sentAtTheEnd, 2);
    }

    // The holder of the lock for re-creation is between its two sends to the UI thread.
    forget();
    auto holder = callOnOtherThread(L"UICreationFailed");
    awaitSent(L"detachParentWindow");
    post(L"UICreationFailed");
    EXPECT_EQ(replyOf(holder), L"true");
    awaitSent(L"CreateView", 2);
}

}  // namespace
}  // namespace vantix::test
