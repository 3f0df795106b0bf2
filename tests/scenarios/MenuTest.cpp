#include "support/StringUtils.h"
#include "tests/scenarios/Scenario.h"

namespace vantix::test {
namespace {

// "9001 Help", with "-" for a separator and parentheses around what is greyed.
Texts describe(HMENU menu) {
    Texts lines;
    for (const MenuItem& item : itemsOf(menu)) {
        const std::wstring line = std::to_wstring(item.id) + L' ' + item.label;
        lines.push_back(item.label.empty() ? L"-" : item.enabled ? line : L'(' + line + L')');
    }
    return lines;
}

class Menus : public Scenario {
protected:
    Texts trayMenu() {
        Texts lines = describe(openTrayMenu(window));
        dismissMenu();
        settle();
        return lines;
    }

    // Wine shows even an empty pop-up, Windows does not.
    void expectEmptyTrayMenu() {
        notifyTray(window, WM_RBUTTONUP);
        settle();
        if (const HMENU menu = openMenu()) {
            EXPECT_THAT(describe(menu), IsEmpty());
            SendMessageW(window, WM_CANCELMODE, 0, 0);
            await(L"the menu to go", [] { return !openMenu(); });
        }
    }
};

SCENARIO_F(Menus, Menu, IsNumberedSignedOutAndSignedIn) {
    startAtSignInPage();
    call(L"DisableQuit");
    EXPECT_THAT(trayMenu(), ElementsAre(L"9001 Help", L"-", L"9003 Pin to Notification Area", L"-",
                                        L"(9005 Quit)"));
    EXPECT_THAT(sent(L"GetPanelMenuList"), IsEmpty());

    call(L"EnableQuit");
    businessLogic.signIn();
    awaitSent(L"any.qlnc.app.SignedIn");
    EXPECT_THAT(trayMenu(),
                ElementsAre(L"9001 Pause Syncing", L"9002 Resume Syncing", L"-",
                            L"9004 Manage Account", L"9005 Preferences", L"9006 Help", L"-",
                            L"9008 Pin to Notification Area", L"-", L"9010 Quit"));

    host.answer(L"IsOnline", L"false");
    call(L"OpenAsWindow");
    EXPECT_THAT(trayMenu(), testing::IsSupersetOf({L"(9004 Manage Account)", L"9005 Preferences",
                                                   L"9008 Open as Window"}));
    call(L"DisablePreferences");
    EXPECT_THAT(trayMenu(), Contains(L"(9005 Preferences)"));
    EXPECT_EQ(call(L"IsMenuItemWithContextEnabled", L"<context>PREFERENCES</context>"), L"false");
    EXPECT_EQ(call(L"IsMenuItemWithContextEnabled", L"<context>HELP</context>"), L"true");

    // The count is not clamped: after one enable too many, it takes two disables to lock again.
    const auto preferencesEnabled = [&] {
        return call(L"IsMenuItemWithContextEnabled", L"<context>PREFERENCES</context>");
    };
    call(L"EnablePreferences");
    call(L"EnablePreferences");
    call(L"DisablePreferences");
    EXPECT_EQ(preferencesEnabled(), L"true");
    call(L"DisablePreferences");
    EXPECT_EQ(preferencesEnabled(), L"false");

    call(L"ActiveContainer", L"<activeContainer>fsContainer</activeContainer>");
    EXPECT_THAT(trayMenu(), testing::IsSupersetOf({L"9001 Pause Syncing", L"9004 Help"}));
    call(L"ActiveContainer", L"<activeContainer>modal</activeContainer>");
    EXPECT_THAT(trayMenu(), Contains(L"9001 Help"));
}

SCENARIO_F(Menus, Menu, AnEntryGoesToItsOwner) {
    startSignedIn();
    awaitShown();
    host.answer(
        L"GetPanelMenuList",
        L"<PanelMenuLists><PanelMenus><PanelMenuItemList><id>Owner</id><version>4.0</version>"
        L"<instanceId>o-1</instanceId><menuItemList>"
        L"<item><displayText>More</displayText><menuItemList>"
        L"<item><context><a>1</a></context><displayText>é &lt;日本&gt;</displayText></item>"
        L"</menuItemList></item>"
        L"<item><displayText>SEPARATOR</displayText></item>"
        L"<item><displayText>Off</displayText><enabled>false</enabled></item>"
        L"</menuItemList></PanelMenuItemList></PanelMenus></PanelMenuLists>");
    EXPECT_EQ(call(L"HandleSettingsClick", L"<data><xpos>40</xpos></data>"), L"true");

    post(L"HandleSettingsClick", L"<data><xpos>40</xpos><ypos>60</ypos></data>");
    const HMENU menu = awaitMenu();
    POINT asked{40, 60};
    ClientToScreen(window, &asked);
    RECT first{};
    GetMenuItemRect(nullptr, menu, 0, &first);
    EXPECT_NEAR(first.left, asked.x, 5);
    EXPECT_NEAR(first.top, asked.y, 5);
    EXPECT_THAT(describe(menu), testing::IsSupersetOf({L"0 More", L"(9004 Off)", L"9012 Quit"}));
    EXPECT_THAT(describe(GetSubMenu(menu, 0)), ElementsAre(L"9002 é <日本>"));
    for (const WORD key : {VK_DOWN, VK_RIGHT, VK_RETURN})
        press(key);
    const Message chosen = awaitSent(L"ContainerMenuItemClicked");
    EXPECT_EQ(chosen.target, (Identity{L"Owner", L"4.0", L"o-1"}));
    EXPECT_THAT(chosen.xml, IsXml(L"<context><a>1</a></context>"));

    // Quit with Ctrl held. Wine lets go of an injected Ctrl whenever the pointer enters a window.
    host.uiThread().run([&] {
        BYTE keys[256] = {};
        keys[VK_CONTROL] = 0x80;
        SetKeyboardState(keys);
        SendMessageW(window, WM_COMMAND, 9012, 0);
    });
    EXPECT_EQ(awaitSent(L"ForceQuit").xml, L"<context>QUIT_Q7</context>");
    awaitQuit();
}

SCENARIO_F(Menus, Menu, AClickMeansTheEntryThatWasShown) {
    startAtSignInPage();
    host.answer(L"ContainerMenuItemClicked", L"");
    const HMENU shown = openTrayMenu(window);

    // From here on, the number of the "Quit" on the screen is that of "Preferences".
    businessLogic.signIn();
    awaitSent(L"any.qlnc.app.SignedIn");
    EXPECT_EQ(call(L"IsMenuItemWithContextEnabled", L"<context>PREFERENCES</context>"), L"true");
    choose(shown, L"Quit");
    EXPECT_EQ(awaitSent(L"ContainerMenuItemClicked").xml, L"<context>QUIT_Q7</context>");
}

SCENARIO_F(Menus, Menu, IsEmptyWhileAnAlertWaitsOrTheServiceIsGone) {
    startSignedIn();
    post(L"ShowAlertWithList", alert(L"Ask", L"<linkText>Link</linkText><okText>Yes</okText>"));
    const HWND dialog = awaitAlert();
    click(dialog, IDC_ALERT_LINK);
    awaitSent(L"AskLink");
    expectEmptyTrayMenu();
    PostMessageW(dialog, WM_COMMAND, IDOK, 0);
    awaitSent(L"Ask");
    EXPECT_THAT(trayMenu(), SizeIs(10));

    commandCenter.service().request(service::kDie);
    await(L"the service to end", [] { return !ServiceLink::isRunning(); });
    expectEmptyTrayMenu();
    EXPECT_EQ(countLogged(50, L"Service is not running, so skipping the call to GetPanelMenuList"),
              1u);
}

}  // namespace
}  // namespace vantix::test
