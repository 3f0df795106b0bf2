#include <algorithm>
#include <atomic>
#include <memory>

#include "devhost/Picture.h"
#include "tests/scenarios/Scenario.h"

namespace vantix::test {
namespace {

bool hasCaption(HWND window) {
    return (GetWindowLongW(window, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
}

std::pair<int, int> clientSize(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return {client.right, client.bottom};
}

std::pair<int, int> position(HWND window) {
    return {rectOf(window).left, rectOf(window).top};
}

std::wstring icon(const wchar_t* type) {
    return buildXml(L"<NotificationIconData/>", {{L"iconType", type}});
}

// Where the tray icon is drawn.
RECT trayArea() {
    RECT tray = taskbarRect();
    tray.left = tray.right - 100;
    return tray;
}

// Holds the UI thread inside the host's handling of the first message of a name, until it is let
// go. While told to answer, it answers the messages that other threads send it, as a thread that
// waits in SendMessage does; otherwise it does nothing at all.
class HeldThread {
public:
    HeldThread(Host& host, const std::wstring& name) {
        host.intercept(name, [state = state_](const Message&) {
            if (state->held.exchange(true))
                return std::optional<std::wstring>();
            while (!state->released) {
                const bool answer = state->answering;
                MSG message;
                if (answer)
                    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
                state->deaf = !answer;
                Sleep(1);
            }
            return std::optional<std::wstring>();
        });
    }
    HeldThread(const HeldThread&) = delete;
    HeldThread& operator=(const HeldThread&) = delete;
    ~HeldThread() { state_->released = true; }

    void awaitHeld() const {
        await(L"the UI thread to be held", [&] { return state_->held.load(); });
    }

    // Answers until the host is sent a message of this name, on some other thread, which goes on
    // once the UI thread answers nothing any more.
    void answerUntil(Host& host, const std::wstring& name) {
        state_->deaf = false;
        state_->answering = true;
        host.intercept(name, [state = state_](const Message&) {
            if (state->answering.exchange(false))
                await(L"the UI thread to stop answering", [&] { return state->deaf.load(); });
            return std::optional<std::wstring>();
        });
    }

private:
    struct State {
        std::atomic<bool> held = false;
        std::atomic<bool> answering = false;
        std::atomic<bool> deaf = false;
        std::atomic<bool> released = false;
    };

    const std::shared_ptr<State> state_ = std::make_shared<State>();
};

constexpr wchar_t kBadgingOn[] =
    L"<feature-response><feature-entry id='com.morva.quob.qln.v1.homePanelBadging' "
    L"state='ENABLED'/></feature-response>";

SCENARIO(Window, TheCloseBoxHidesItAndTheTrayIconBringsItBack) {
    startSignedIn();
    awaitShown();
    EXPECT_EQ(windowText(window), L"Quillon");
    EXPECT_EQ(clientSize(window), std::pair(440, 758));

    clickCloseBox(window);
    awaitHidden(window);
    EXPECT_EQ(call(L"IsWindowVisible"), L"false");

    call(L"ShowTrayNotificationIcon", L"<value>false</value>");
    notifyTray(window, WM_LBUTTONUP);
    settle();
    EXPECT_FALSE(IsWindowVisible(window));

    call(L"ShowTrayNotificationIcon", L"<value>true</value>");
    call(L"UserContextData", kBadgingOn);
    call(L"ChangeNotificationIcon", icon(L"badge"));
    call(L"UpdateDock", L"<Dock><count>3</count></Dock>");
    forget();
    notifyTray(window, WM_LBUTTONUP);
    awaitShown();
    EXPECT_THAT(textIn(awaitSent(L"SendAnalyticsForVorn"), L"/data/eventXml"),
                IsXml(L"<event><eventCode>QLNC_QLICON_CLICKED</eventCode><eventParamData>"
                      L"<eventParam name='State'>BADGE_WITH_HIGHLIGHT</eventParam>"
                      L"<eventParam name='Badging_Enabled'>true</eventParam>"
                      L"</eventParamData></event>"));
    EXPECT_EQ(awaitSent(L"ResetPanelsNotificationIconState").xml, L"2");
}

SCENARIO(Window, EveryTrayStateLooksDifferent) {
    startSignedIn();
    call(L"UserContextData", kBadgingOn);
    const RECT tray = trayArea();

    std::vector<Picture> seen;
    const auto expectNew = [&](const wchar_t* type) {
        EXPECT_EQ(call(L"ChangeNotificationIcon", icon(type)), L"true");
        await(
            std::wstring(L"a new picture for ") + type,
            [&] { return std::ranges::count(seen, Picture::captureSettled(tray)) == 0; }, 10000);
        seen.push_back(Picture::captureSettled(tray));
    };
    expectNew(L"offline");
    for (const wchar_t* count : {L"0", L"3"}) {
        call(L"UpdateDock", buildXml(L"<Dock/>", {{L"count", count}}));
        for (const wchar_t* type : {L"normal", L"sync", L"syncerror", L"badge", L"syncpaused"})
            expectNew(type);
    }

    // A shared icon that had been destroyed could not come back.
    call(L"ChangeNotificationIcon", icon(L"offline"));
    await(L"the first picture", [&] { return Picture::capture(tray) == seen.front(); });
}

// A tray request from another thread has reached the shell when it returns, whatever the UI thread
// is doing. So has the quit that the host follows by ending the process at once.
SCENARIO(Window, TrayRequestsHaveReachedTheShellWhenTheyReturn) {
    startSignedIn();
    awaitShown();
    const RECT tray = trayArea();
    const Picture shown = Picture::captureSettled(tray);
    HeldThread ui(host, L"ShowTab");
    post(L"ShowTab");
    ui.awaitHeld();

    const auto awaitTray = [&](const wchar_t* what, auto seen) {
        await(what, [&] { return seen(Picture::capture(tray)); });
        return Picture::captureSettled(tray);
    };
    call(L"ShowTrayNotificationIcon", L"<value>false</value>");
    const Picture hidden =
        awaitTray(L"the icon to go", [&](const Picture& now) { return now != shown; });
    call(L"ShowTrayNotificationIcon", L"<value>true</value>");
    awaitTray(L"the icon to come back", [&](const Picture& now) { return now == shown; });
    call(L"ChangeNotificationIcon", icon(L"sync"));
    const Picture syncing =
        awaitTray(L"the syncing icon", [&](const Picture& now) { return now != shown; });
    call(L"UpdateDock", L"<Dock><count>3</count></Dock>");
    awaitTray(L"the highlight", [&](const Picture& now) { return now != syncing; });

    // The UI thread hides the window first; then it answers nothing more.
    ui.answerUntil(host, L"ShuttingDown");
    EXPECT_EQ(
        call(L"OnUIQuitConfirmation", L"<data><quit>applicationShouldTerminate</quit></data>"),
        L"true");
    awaitTray(L"the icon to go at the quit", [&](const Picture& now) { return now == hidden; });
}

// A thread that waits in a request to the shell answers what other threads send it, and that may
// open a dialog there. Other threads' tray requests still reach the shell at once, and when the
// dialog closes, the shell has what came last.
SCENARIO(Window, ADialogInsideATrayRequestHoldsNoOtherThreadsRequest) {
    startSignedIn();
    awaitShown();
    const RECT tray = trayArea();
    const Picture shown = Picture::captureSettled(tray);
    call(L"ShowTrayNotificationIcon", L"<value>false</value>");
    const Picture hidden = Picture::captureSettled(tray);
    call(L"ShowTrayNotificationIcon", L"<value>true</value>");

    // The UI thread answers sent messages only inside its requests to the shell, so the alert
    // opens inside one of them.
    struct Loop {
        std::atomic<bool> going = true;
        std::atomic<int> rounds = 0;
        std::atomic<bool> over = false;
    };
    const auto loop = std::make_shared<Loop>();
    host.uiThread().post([this, loop] {
        while (loop->going) {
            call(L"ShowTrayNotificationIcon", L"<value>false</value>");
            call(L"ShowTrayNotificationIcon", L"<value>true</value>");
            ++loop->rounds;
        }
        loop->over = true;
    });
    await(L"the UI thread to hide and show the icon", [&] { return loop->rounds > 2; });
    runDetached(
        [this] { host.uiThread().run([this] { call(L"ShowAlertWithList", alert(L"Ask")); }); });
    const HWND dialog = awaitAlert();

    // From a thread of its own, and from inside a message sent to another thread.
    std::future<std::wstring> changed = callOnOtherThread(L"ChangeNotificationIcon", icon(L"sync"));
    std::packaged_task<std::wstring()> showing(
        [this] { return call(L"ShowTrayNotificationIcon", L"<value>true</value>"); });
    std::future<std::wstring> shownAgain = showing.get_future();
    runDetached(
        [this, showing = std::move(showing)]() mutable { host.worker().run([&] { showing(); }); });
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    const auto returns = [&](std::future<std::wstring>& reply) {
        return reply.wait_until(deadline) == std::future_status::ready;
    };
    const bool changedInTime = returns(changed);
    const bool shownInTime = returns(shownAgain);
    EXPECT_TRUE(changedInTime) << "a request from a thread of its own waited for the alert";
    EXPECT_TRUE(shownInTime) << "a request from inside a sent message waited for the alert";
    const bool prompt = changedInTime && shownInTime;
    Picture syncing;
    if (prompt) {
        EXPECT_EQ(changed.get(), L"true");
        EXPECT_EQ(shownAgain.get(), L"true");
        await(L"the syncing icon", [&] {
            const Picture now = Picture::capture(tray);
            return now != shown && now != hidden;
        });
        syncing = Picture::captureSettled(tray);
    }

    loop->going = false;
    click(dialog, IDCANCEL);
    await(L"the UI thread's loop to end", [&] { return loop->over.load(); });
    if (prompt) {
        EXPECT_EQ(Picture::captureSettled(tray), syncing);
    } else {
        replyOf(changed);
        replyOf(shownAgain);
    }
}

SCENARIO(Window, ThePanelSitsByTheTaskbarAndHidesWhenLeft) {
    preferences.set(Scope::kGlobal, L"attachWindowToMenuBar", L"true");
    startSignedIn();
    awaitShown();
    EXPECT_EQ(call(L"GetWindowState"), L"Menu");
    EXPECT_FALSE(hasCaption(window));
    EXPECT_EQ(clientSize(window), std::pair(440, 758));
    const RECT panel = rectOf(window);
    const RECT screen = rectOf(GetDesktopWindow());
    EXPECT_EQ(panel.right, screen.right - 5);
    EXPECT_GE(panel.bottom, taskbarRect().top - 5);
    EXPECT_LE(panel.bottom, screen.bottom - 5);

    // Its own alert does not count as leaving it.
    post(L"ShowAlertWithList", alert(L"Ask"));
    const HWND dialog = awaitAlert();
    EXPECT_TRUE(IsWindowVisible(window));
    click(dialog, IDOK);
    awaitSent(L"Ask");
    settle();

    host.uiThread().run([] {
        SetForegroundWindow(CreateWindowW(L"Static", L"", WS_POPUP | WS_VISIBLE, 0, 0, 99, 99,
                                          nullptr, nullptr, nullptr, nullptr));
    });
    awaitHidden(window);
}

SCENARIO(Window, ComesBackFromThePanelToWhereItWasEvenIfMinimised) {
    startSignedIn();
    awaitShown();
    const auto place = position(window);
    for (const bool minimised : {false, true}) {
        SCOPED_TRACE(minimised);
        if (minimised)
            host.uiThread().run([&] { ShowWindow(window, SW_MINIMIZE); });
        forget();
        call(L"OpenAsWindow");
        EXPECT_FALSE(IsWindowVisible(window));
        call(L"ShowContainerWindow");
        awaitShown();
        EXPECT_FALSE(hasCaption(window));
        EXPECT_EQ(clientSize(window), std::pair(440, 758));
        EXPECT_EQ(clientSize(findView(window, L"HomePanel_UI")), std::pair(440, 758));
        EXPECT_EQ(rectOf(window).right, rectOf(GetDesktopWindow()).right - 5);

        call(L"OpenAsWindow");
        awaitShown();
        EXPECT_TRUE(hasCaption(window));
        EXPECT_EQ(position(window), place);
        EXPECT_EQ(clientSize(window), std::pair(440, 758));
        expectSent({toView(L"PinToMenu", L"<isPin>true</isPin>"),
                    toView(L"PinToMenu", L"<isPin>false</isPin>")});
    }
}

// Two switches at once, like two one after the other, bring the window back to its mode, and the
// view's last word is the mode that the window is in. The switches race only for a moment, so
// there are many pairs.
SCENARIO(Window, TwoSwitchesAtOnceLeaveTheViewToldTheModeTheWindowIsIn) {
    startSignedIn();
    awaitShown();
    constexpr int kPairs = 150;
    std::vector<std::string> wrong;
    for (int pair = 0; pair < kPairs; ++pair) {
        forget();
        std::atomic<int> arrived = 0;
        std::thread other([&] {
            arriveAndSpin(arrived, 2);
            call(L"OpenAsWindow");
        });
        arriveAndSpin(arrived, 2);
        call(L"OpenAsWindow");
        other.join();

        const std::wstring state = call(L"GetWindowState");
        const std::vector<Message> pins = sent(L"PinToMenu");
        const std::wstring lastPin = pins.empty() ? L"" : textIn(pins.back(), L"//isPin");
        if (state != L"Window" || !hasCaption(window) || lastPin != L"false")
            wrong.push_back("pair " + std::to_string(pair) + ": " + toUtf8(state) +
                            (hasCaption(window) ? ", a caption" : ", no caption") +
                            ", told the view " + toUtf8(lastPin));
    }
    EXPECT_THAT(wrong, IsEmpty());
}

// Left where no monitor shows it any more, it comes back whole on the screen; a place that a
// monitor shows some of is kept.
SCENARIO(Window, ComesBackOnTheScreenFromAPlaceOnNoMonitor) {
    startSignedIn();
    awaitShown();
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ASSERT_TRUE(GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor));
    const RECT screen = monitor.rcMonitor;
    const struct {
        POINT left;
        bool kept;
    } cases[] = {
        {{screen.right + 1700, 300}, false},
        {{200, screen.top - 3000}, false},
        {{screen.right - 100, 300}, true},
        {{-300, screen.bottom - 100}, true},
    };
    for (const auto& [left, kept] : cases) {
        SCOPED_TRACE(testing::Message() << left.x << ", " << left.y);
        host.uiThread().run([&] {
            SetWindowPos(window, nullptr, left.x, left.y, 0, 0,
                         SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
            SendMessageW(window, WM_EXITSIZEMOVE, 0, 0);  // as a drag ends
        });
        call(L"HideWindow");
        call(L"ShowContainerWindow");
        awaitShown();
        const RECT shown = rectOf(window);
        if (kept) {
            EXPECT_EQ(position(window), std::pair(int{left.x}, int{left.y}));
        } else {
            RECT visible{};
            IntersectRect(&visible, &shown, &monitor.rcWork);
            EXPECT_TRUE(EqualRect(&visible, &shown));
        }
    }
}

SCENARIO(Window, AnyEndOfSessionAsksTheLogicToQuit) {
    startSignedIn();
    host.answer(L"Quit", L"");
    forget();
    SendMessageW(window, WM_ENDSESSION, FALSE, 0);
    expectSent({{L"Q7Container_BL Quit async"}});
}

SCENARIO(Window, WithoutItOnlyTheQuitHasAnEffect) {
    host.initialize();
    expectExchanges({
        {L"GetMainWindowPtr", L"", L"0x0"},
        {L"GetMainWindowClientViewPtr", L"", L"<error/>"},
        {L"IsWindowVisible", L"", L"false"},
        {L"onDOMReady"},
        {L"HideWindow"},
        {L"ChangeNotificationIcon", icon(L"sync")},
        {L"UpdateDock", L"<Dock><count>1</count></Dock>"},
        {L"ShowTrayNotificationIcon", L"<value>true</value>"},
        {L"ShowAlertWithList",
         alert(L"Ask"),
         L"true",
         {{L"Receiver AskCancel async", L"about Ask"}, {L"Q7Container_BL showNextScrim"}}},
    });
    EXPECT_EQ(call(L"Quit"), L"true");
    awaitQuit();
}

}  // namespace
}  // namespace vantix::test
