/*
 * Checks how the applet quits and relaunches: who is asked, what each answer sends, and that work
 * under way stops once a quit has begun. The QuitWhileWaiting scenarios deliver a quit inside a
 * message whose sender still waits for the reply, then compare messages, process starts and kills
 * with the state at "ShuttingDown". The others work the dialogs through messages, the tray menu
 * and two threads at once. They call forget() just before the step of interest, so that the
 * messages they compare belong to that step.
 */
#include <algorithm>
#include <atomic>
#include <optional>

#include "tests/scenarios/Payloads.h"

namespace vantix::test {
namespace {

// Lets a quit run to its end inside another message, with no dialog to click.
constexpr wchar_t kWithoutAsking[] = L"<data><noQuitDialog>true</noQuitDialog></data>";

// A quit without asking, while one of the applet's own flows waits for a reply.
class QuitWhileWaiting : public Scenario {
protected:
    // Compared with a log line's format, before its arguments are filled in, so the kill of any
    // process counts.
    static constexpr wchar_t kKilled[] = L"Killing Process:%s Error: %u";

    // The counts are taken as the quit announces itself, so that processes started or killed
    // earlier, by the launch for example, are not held against it. The hook returns no reply of
    // its own.
    QuitWhileWaiting() {
        host.intercept(L"ShuttingDown", [this](const Message&) {
            startsAtQuit_ = commandCenter.service().commandLines().size();
            killsAtQuit_ = countLoggedAsFormat(30, kKilled);
            return std::optional<std::wstring>();
        });
    }

    // The quit is called synchronously, so the flow that sent the message resumes only after the
    // quit has returned. The hook is used up by the first message of that name.
    void quitInside(const std::wstring& name) {
        deliverInside(name, [this] { call(L"Quit", kWithoutAsking); });
    }

    // Nothing goes out after "ShuttingDown", no process is started or killed, and the window stays
    // hidden.
    void expectNothingAfterTheQuit() {
        // Also settles, so that messages sent late by the host's threads are in the journal before
        // it is read.
        awaitQuit();
        const std::vector<Message> messages = host.journal().messages();
        const auto shutDown =
            std::ranges::find(messages, std::wstring(L"ShuttingDown"), &Message::name);
        // Has to stop the check here: std::next below must not step past the end of the list.
        ASSERT_NE(shutDown, messages.end());
        // Collects the routes instead of counting them, so that a failure names the messages that
        // came too late.
        Texts after;
        for (auto message = std::next(shutDown); message != messages.end(); ++message)
            after.push_back(message->receiver() + L' ' + message->name);
        EXPECT_THAT(after, IsEmpty());
        EXPECT_EQ(commandCenter.service().commandLines().size(), startsAtQuit_);
        EXPECT_EQ(countLoggedAsFormat(30, kKilled), killsAtQuit_);
        EXPECT_FALSE(IsWindowVisible(window));
    }

private:
    // Atomic because the hook writes them on the thread that sends "ShuttingDown", while the
    // scenario reads them on its own.
    std::atomic<std::size_t> startsAtQuit_ = 0;
    std::atomic<std::size_t> killsAtQuit_ = 0;
};

// Launches by hand, as start() would wait for messages that a launch ended by the quit need not
// send. The quit comes before a service has been started, so none may be running at the end.
SCENARIO_F(QuitWhileWaiting, Quit, InsideTheLaunchsViewEndsTheLaunch) {
    host.initialize();
    quitInside(L"CreateView");
    window = launch();
    expectNothingAfterTheQuit();
    EXPECT_FALSE(ServiceLink::isRunning());
}

// With the service already running and the user signed in, the launch itself leads to the profile
// request, on the start-up thread. The next scenario meets the same request in a later sign-in.
SCENARIO_F(QuitWhileWaiting, Quit, InsideTheReplayOfTheStartUpEndsTheStartUpThread) {
    commandCenter.service().start();
    businessLogic.setSignedIn(true);
    host.initialize();
    quitInside(L"GetUserProfileXml");
    window = launch();
    expectNothingAfterTheQuit();
}

// The hook is placed once the sign-in page is up, so it is the sign-in below that sends the
// request.
SCENARIO_F(QuitWhileWaiting, Quit, InsideTheProfileRequestEndsTheSignIn) {
    startAtSignInPage();
    quitInside(L"GetUserProfileXml");
    businessLogic.signIn();
    expectNothingAfterTheQuit();
}

SCENARIO_F(QuitWhileWaiting, Quit, InsideAPanelsInitialisationEndsTheSignIn) {
    startAtSignInPage();
    quitInside(L"Init");
    businessLogic.signIn();
    expectNothingAfterTheQuit();
}

// Left alone, a failed creation would go on from detachParentWindow to OnRenderProcessTerminated
// and a new CreateView. Either of them after the quit fails the check.
SCENARIO_F(QuitWhileWaiting, Quit, WhileAFailedViewIsDetachedEndsItsCreation) {
    startSignedIn();
    quitInside(L"detachParentWindow");
    call(L"UICreationFailed");
    expectNothingAfterTheQuit();
}

// The self-update's pseudo progress goes on by itself, and ends at its next step.
SCENARIO_F(QuitWhileWaiting, Quit, InsideAPseudoProgressEndsIt) {
    startSignedIn();
    // Filled in by the hook on another thread, hence atomic. It stays null until the message has
    // arrived, which is what the first wait below looks for.
    std::atomic<HANDLE> progress = nullptr;
    deliverInside(L"SelfUpdate", [&] {
        // Taken inside the hook, where the current thread is the one that delivers the message.
        // SYNCHRONIZE is all that waiting for its end needs.
        progress = OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId());
        call(L"Quit", kWithoutAsking);
    });
    call(L"SelfUpdateMessage", installationStart(10));
    await(L"the pseudo progress", [&] { return progress.load(); });
    // Takes over the handle, which keeps referring to the same thread even after that thread has
    // ended.
    const UniqueHandle thread = adoptHandle(progress);
    // A timeout of zero only polls and leaves the time limit to await. The thread must be gone
    // before the journal is checked, or a step that it still takes could be missed.
    await(L"the end of the pseudo progress",
          [&] { return WaitForSingleObject(thread.get(), 0) == WAIT_OBJECT_0; });
    expectNothingAfterTheQuit();
}

// The relaunch reads or writes its preference, or fetches its confirmation's texts, through the
// host before it asks for the relaunch.
SCENARIO_F(QuitWhileWaiting, Quit, InsideTheRelaunchsPreferenceReadEndsTheRelaunch) {
    startSignedIn();
    preferences.set(Scope::kUser, L"relaunchShownToUser", L"1");  // so no dialog is due
    // Placed after the start, so that a read made while starting cannot use up the hook. "false"
    // below means that the relaunch was refused.
    quitInside(L"GetValue");
    EXPECT_EQ(call(L"ShowReLaunchDialog"), L"false");
    expectNothingAfterTheQuit();
}

SCENARIO_F(QuitWhileWaiting, Quit, InsideTheRelaunchsPreferenceWriteEndsTheRelaunch) {
    startSignedIn();
    quitInside(L"SetValue");
    // The request is still answered with "true"; that no relaunch followed shows in the messages
    // after "ShuttingDown".
    EXPECT_EQ(call(L"OnUIRelaunchConfirmation"), L"true");
    expectNothingAfterTheQuit();
}

SCENARIO_F(QuitWhileWaiting, Quit, InsideTheRelaunchConfirmationsTextsEndsTheRelaunch) {
    startSignedIn();
    quitInside(L"LocalizeData");
    // If the dialog did open, the call would not return before an answer. On another thread it
    // leaves the scenario free to wait for the reply and fail.
    std::future<std::wstring> reply = callOnOtherThread(L"ShowReLaunchDialog");
    EXPECT_EQ(replyOf(reply), L"false");
    expectNothingAfterTheQuit();
}

// Counts the times the window is shown, on its own thread, once the quit has returned.
struct ShowsAfterTheQuit {
    // A hook procedure gets no argument for the caller's own data, so what it needs is static.
    static inline std::atomic<HWND> window = nullptr;
    static inline std::atomic<bool> quitDone = false;
    static inline std::atomic<int> shows = 0;

    static LRESULT CALLBACK hook(int code, WPARAM wParam, LPARAM lParam) {
        const auto& message = *reinterpret_cast<const CWPSTRUCT*>(lParam);
        // WM_SHOWWINDOW has a non-zero wParam when the window is shown and zero when it is hidden.
        // The quit's own hiding is therefore not counted, nor is a show before quitDone is set.
        if (code == HC_ACTION && message.hwnd == window && message.message == WM_SHOWWINDOW &&
            message.wParam && quitDone)
            ++shows;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }
};

// The hidden window is shown for the confirmation, and tells the view its size as it comes up.
SCENARIO_F(QuitWhileWaiting, Quit, InsideTheRelaunchConfirmationsShowEndsTheRelaunch) {
    startSignedIn();
    call(L"HideWindow");
    // Set before the hook is installed, because the hook compares each message with it.
    ShowsAfterTheQuit::window = window;
    // A WH_CALLWNDPROC hook runs on the thread that receives the message, so it is set for the
    // window's own thread. No module handle is needed for a thread and procedure of this process.
    const UniqueHook hook(SetWindowsHookExW(WH_CALLWNDPROC, ShowsAfterTheQuit::hook, nullptr,
                                            GetWindowThreadProcessId(window, nullptr)));
    ASSERT_TRUE(hook);
    deliverInside(L"ResizeView", [this] {
        call(L"Quit", kWithoutAsking);
        // Set only after the quit has returned, so that shows before or during it do not count.
        ShowsAfterTheQuit::quitDone = true;
    });
    std::future<std::wstring> reply = callOnOtherThread(L"ShowReLaunchDialog");
    EXPECT_EQ(replyOf(reply), L"false");
    expectNothingAfterTheQuit();
    // Without this check, the zero below would also hold if ResizeView had never come and no quit
    // had run.
    EXPECT_TRUE(ShowsAfterTheQuit::quitDone);
    EXPECT_EQ(ShowsAfterTheQuit::shows, 0);
    EXPECT_EQ(countLogged(40, L"Quit has begun So Ignoring Relaunch Trigger"), 1u);
}

SCENARIO_F(QuitWhileWaiting, Quit, BeforeASilentServiceTimesOutItIsLeftAlone) {
    // A silent service sends no announcement, so start() does not wait for one and the applet is
    // still waiting when the quit comes.
    commandCenter.service().setSilent(true);
    start();
    await(L"the service", [&] { return commandCenter.service().commandLines().size() == 1; });
    call(L"Quit", kWithoutAsking);
    const std::wstring restarting =
        L"LoadTimeLogs: Inside threadWaitingForKRVAck. Wait Timed out...Restarting IPC Broker & "
        L"KRV";
    // Ends on either line, a restart or leaving the service alone; the check after it tells which
    // one came. Waiting for the right line alone would turn a restart into a mere timeout.
    await(L"the end of the wait for the service", [&] {
        return countLogged(50, restarting) +
               countLogged(30,
                           L"LoadTimeLogs : Inside threadWaitingForKRVAck. Wait Timed out after "
                           L"the quit, so leaving KRV alone");
    });
    EXPECT_EQ(countLogged(50, restarting), 0u);
    expectNothingAfterTheQuit();
    // Left alone also means not ended: the service that was started is still running after the
    // quit.
    EXPECT_TRUE(ServiceLink::isRunning());
}

// The host has delivered it inside the quit's own "ShuttingDown", and queued it behind the quit.
SCENARIO(Quit, ARelaunchAfterItHasBegunIsRefused) {
    startSignedIn();
    preferences.set(Scope::kUser, L"relaunchShownToUser", L"1");  // so no dialog is due
    std::wstring inside;
    deliverInside(L"ShuttingDown", [&] { inside = call(L"ShowReLaunchDialog"); });
    // Both go to the UI thread, so the relaunch gets its turn behind the quit.
    post(L"Quit", kWithoutAsking);
    post(L"ShowReLaunchDialog");
    awaitQuit();
    EXPECT_EQ(inside, L"false");
    EXPECT_EQ(call(L"ShowReLaunchDialog"), L"false");
    EXPECT_THAT(sent(L"RelaunchConfirmationDone"), IsEmpty());
    // One refusal for the relaunch inside "ShuttingDown", one for the one posted behind the quit
    // and one for the call after it.
    EXPECT_EQ(countLogged(40, L"Quit has begun So Ignoring Relaunch Trigger"), 3u);
}

SCENARIO(Quit, ARelaunchConfirmationOpenAtItsStartSendsNothing) {
    startSignedIn();
    // Posted, because a direct call would hold the scenario until the dialog is answered.
    post(L"ShowReLaunchDialog");
    const HWND dialog = awaitAlert(localized(L"RelaunchConfirmation"));
    // The host ends the process itself, so the dialog's loop is not ended by a WM_QUIT.
    call(L"Quit",
         L"<data><noQuitDialog>true</noQuitDialog><quit>applicationShouldTerminate</quit></data>");
    forget();
    // The open dialog can still be answered, but OK now leads only to its closing messages: no
    // RelaunchConfirmationDone goes out and the preference is not written.
    click(dialog, IDOK);
    awaitSent(L"OnUIRelaunchConfirmation");
    settle();
    EXPECT_THAT(trace(), ElementsAre(L"Q7Container_UINative OnUIRelaunchConfirmation async main",
                                     L"Q7Container_BL showNextScrim"));
    EXPECT_EQ(preferences.get(Scope::kUser, L"relaunchShownToUser"), L"");
    EXPECT_EQ(countLogged(40, L"Quit has begun So Ignoring Relaunch Confirmation"), 1u);
}

// Only the applet's own flows end at the quit. What the host asks for afterwards is done whole,
// and the applet's own count follows the replay of the start-up wherever the quit ended it.
SCENARIO(Quit, ItLeavesTheHostsRequestsAndTheQuitCountWhole) {
    commandCenter.service().start();
    businessLogic.setSignedIn(true);
    host.initialize();
    // Begins the quit without a Quit request, in the middle of the start-up's profile request.
    deliverInside(L"GetUserProfileXml", [this] { call(L"OnQuitConfirmationDone"); });
    window = launch();
    awaitLogged(40,
                L"LoadTimeLogs : Inside startupThreadProc, the quit has begun, so returning...");
    // Quitting is enabled again although the replay was cut short.
    EXPECT_EQ(call(L"IsQuitEnabled"), L"true");

    preferences.set(Scope::kGlobal, L"attachWindowToMenuBar", L"true");
    forget();
    call(L"ShowingPreferences");
    EXPECT_EQ(textIn(awaitSent(L"ShowingPreferences"), L"//attachWindowToMenuBar"), L"checked");
    call(L"UpdateUserProfileXml");
    // Both SetPersonGuid messages are expected: the host's request is not cut off between them.
    EXPECT_THAT(sent(L"SetPersonGuid"), SizeIs(2));
}

// Unlike the relaunch, the quit's own confirmation still comes up on the hidden window: the user
// may still quit.
SCENARIO(Quit, ItsConfirmationOpensAfterALoneQuitConfirmationDone) {
    startSignedIn();
    call(L"HideWindow");
    // The quit has now begun without its dialog having been open; the Quit below must bring the
    // dialog up all the same.
    call(L"OnQuitConfirmationDone");
    post(L"Quit");
    const HWND dialog = awaitAlert(localized(L"QuitConfirmationMini"));
    EXPECT_TRUE(IsWindowVisible(window));
    click(dialog, IDOK);
    awaitQuit();
}

SCENARIO(Quit, CancelKeepsItRunningAndOkEndsIt) {
    startSignedIn();
    // The request does not return while its dialog is open, so it needs a thread of its own.
    auto first = callOnOtherThread(L"Quit");
    HWND dialog = awaitAlert(localized(L"QuitConfirmationMini"));
    EXPECT_EQ(windowText(dialog), L"Quillon");
    // While the first quit is asking, a second one is refused, even one that would not ask.
    EXPECT_EQ(call(L"Quit", kWithoutAsking), L"false");
    click(dialog, IDCANCEL);
    EXPECT_EQ(replyOf(first), L"false");
    settle();
    EXPECT_EQ(quitCount(), 0);

    // The same question again, this time from the tray menu, to be answered with OK.
    choose(openTrayMenu(window), localized(L"Quit"));
    dialog = awaitAlert();
    // Called with the dialog already open, so the trace starts at the click on OK.
    forget();
    click(dialog, IDOK);
    awaitQuit();
    // The order counts as well: the preference is written and the applet unregistered before the
    // host is told to release its waiting requests and that the applet is shutting down.
    EXPECT_THAT(trace(), ElementsAre(L"Q7Container_UINative OnUIQuitConfirmation async main",
                                     L"Q7Container_BL showNextScrim", L"Q7Prefs_CoreExt SetValue",
                                     L"Q7Container_BL qlnc.core.AppletUnRegistration",
                                     L"Core ReleaseWaitingRequests", L"Core ShuttingDown"));
    EXPECT_EQ(preferences.get(Scope::kUser, L"quitShownToUser"), L"1");
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_FALSE(IsWindowEnabled(window));
    // After the quit, neither request causes a message, and the count stays at one.
    expectExchanges({{L"Quit"}, {L"SignInComplete", L"", L"<undefined/>"}});
    EXPECT_EQ(quitCount(), 1);
}

SCENARIO(Quit, OfTwoAtOnceOnlyOneGoesOn) {
    startSignedIn();
    // Straight into the DLL: the host would put both on the UI thread.
    const Message quit{.name = L"Quit",
                       .xml =
                           L"<data><noQuitDialog>true</"
                           L"noQuitDialog><quit>applicationShouldTerminate</quit></data>"};
    // A race shows only in some interleavings, so it is tried twenty times. Each round clears the
    // journal first, to count its own "ShuttingDown" alone.
    for (int round = 0; round < 20; ++round) {
        forget();
        // Not std::barrier: this library's one can miss its wake-up and hold a thread for ever.
        std::atomic<int> arrived = 0;
        // Each thread has its own command and its own function for freeing the reply. Both spin
        // until two have arrived, so that the calls enter the DLL as nearly together as possible.
        const auto send = [&] {
            const HostCommand command = quit.toCommand();
            FreeReplyFunc freeReply = nullptr;
            arriveAndSpin(arrived, 2);
            const wchar_t* const reply = host.exports().processMessage(&command, &freeReply);
            // The reply goes back through the function that the DLL handed out with it.
            freeReply(reply);
        };
        std::thread other(send);
        send();
        other.join();
        ASSERT_THAT(sent(L"ShuttingDown"), SizeIs(1));
        // Takes the quit back. Otherwise the next round would find one already begun and see no
        // "ShuttingDown" of its own.
        call(L"OnUIQuitConfirmationCancel");
    }
    EXPECT_EQ(quitCount(), 0) << "with this payload the host ends the process itself";
}

SCENARIO(Quit, AsksOnlyASignedInUserWhoHasNeverConfirmed) {
    startAtSignInPage();
    EXPECT_EQ(call(L"ShouldShowQuitDialog"), L"false");
    businessLogic.signIn();
    awaitSent(L"any.qlnc.app.SignedIn");
    EXPECT_EQ(call(L"ShouldShowQuitDialog"), L"true");

    // The true noQuitDialog sits one level deeper than usual, behind an empty one under
    // CommandLineArguments. The dialog still comes up, so this payload does not skip the question.
    post(L"Quit", L"<r><CommandLineArguments><noQuitDialog/></CommandLineArguments>" +
                      std::wstring(kWithoutAsking) + L"</r>");
    awaitAlert();
    press(VK_ESCAPE);
    awaitSent(L"OnUIQuitConfirmationCancel");
    settle();

    // The same mark that an OK on the confirmation leaves. With it, a plain Quit goes through
    // without a dialog.
    preferences.set(Scope::kUser, L"quitShownToUser", L"1");
    EXPECT_EQ(call(L"Quit"), L"true");
    awaitQuit();
}

SCENARIO(Quit, OkOnAMountErrorOverTheConfirmationDoesNotQuit) {
    startSignedIn();
    post(L"Quit");
    awaitAlert(localized(L"QuitConfirmationMini"));
    forget();
    post(L"OnMountFailed", L"<MountError><Error>5</Error></MountError>");
    // This OK belongs to the mount error on top. The confirmation beneath it ends as a cancel, and
    // no quit follows.
    click(awaitAlert(localized(L"OxaAccessDenied")), IDOK);
    // Two, one for each dialog that closes.
    awaitSent(L"showNextScrim", 2);
    expectSent({{L"Q7Container_BL showNextScrim"},
                toPage(L"OnOxaMountFailed"),
                {L"Q7Container_UINative OnUIQuitConfirmationCancel async main"},
                {L"Q7Container_BL showNextScrim"}});
    EXPECT_EQ(quitCount(), 0);

    post(L"Quit");
    awaitAlert(localized(L"QuitConfirmationMini"));
    // Answers the open confirmation by message instead of a click. The quit goes on, and no cancel
    // is sent for the dialog.
    call(L"setQuitConfirmationDone");
    awaitQuit();
    EXPECT_THAT(sent(L"ShuttingDown"), SizeIs(1));
    EXPECT_THAT(sent(L"OnUIQuitConfirmationCancel"), IsEmpty());
}

SCENARIO(Quit, ARelaunchIsConfirmedOnceAndOnlyWhenAllowed) {
    startSignedIn();
    // Each lock is released before the next is set, so either one alone is shown to refuse the
    // relaunch.
    for (const auto& [lock, unlock] : {std::pair{L"DisableQuit", L"EnableQuit"},
                                       std::pair{L"DisableSignOut", L"EnableSignOut"}}) {
        call(lock);
        expectExchanges({{L"ShowReLaunchDialog", L"", L"false"}});
        call(unlock);
    }

    post(L"ShowReLaunchDialog");
    click(awaitAlert(localized(L"RelaunchConfirmation")), IDCANCEL);
    awaitSent(L"OnUIRelaunchConfirmationCancel");
    settle();
    post(L"ShowReLaunchDialog");
    const HWND dialog = awaitAlert();
    // While the confirmation is open, a second request is refused and sends no relaunch.
    EXPECT_EQ(call(L"ShowReLaunchDialog"), L"false");
    EXPECT_THAT(sent(L"RelaunchConfirmationDone"), IsEmpty());
    click(dialog, IDOK);
    EXPECT_TRUE(awaitSent(L"RelaunchConfirmationDone").isAsync);
    EXPECT_FALSE(IsWindowVisible(window));

    // After the OK the question is not asked again, so a plain call returns at once. The two
    // messages are this one and the one after the click.
    EXPECT_EQ(call(L"ShowReLaunchDialog"), L"true");
    EXPECT_THAT(sent(L"RelaunchConfirmationDone"), SizeIs(2));
}

SCENARIO(Quit, ConfirmationsWithoutTextsCanStillBeClosed) {
    // Set before the start, so that no texts can have been fetched by the time the dialogs open.
    host.answer(L"LocalizeData", L"<undefined/>");
    startSignedIn();
    for (const auto& [ask, answer] :
         {std::pair{L"Quit", L"OnUIQuitConfirmationCancel"},
          std::pair{L"ShowReLaunchDialog", L"OnUIRelaunchConfirmationCancel"},
          std::pair{L"onSignOutClicked", L"SignOutCancel"}}) {
        SCOPED_TRACE(toUtf8(ask));
        forget();
        post(ask);
        const HWND dialog = awaitAlert();
        // Without texts there are no buttons, which leaves the close box as the way out. It has to
        // count as a cancel for all three dialogs.
        EXPECT_FALSE(GetDlgItem(dialog, IDOK) || GetDlgItem(dialog, IDCANCEL));
        clickCloseBox(dialog);
        awaitSent(answer);
        awaitHidden(dialog);
        // The next round needs a main window that takes input again once the dialog has gone.
        EXPECT_TRUE(IsWindowEnabled(window));
    }
    settle();
    EXPECT_EQ(quitCount(), 0);
    EXPECT_THAT(sent(L"RelaunchConfirmationDone"), IsEmpty());
}

SCENARIO(Quit, ARelaunchWithNobodySignedInGoesAheadAndRemembersNothing) {
    startAtSignInPage();
    // The same single message for both requests. As the whole list is compared, this also shows
    // that no preference is written.
    const Sent relaunch{L"Q7Container_BL RelaunchConfirmationDone async"};
    expectExchanges({{L"ShowReLaunchDialog", L"", L"true", {relaunch}},
                     {L"OnUIRelaunchConfirmation", L"", L"true", {relaunch}}});
    EXPECT_EQ(countLogged(
                  30, L"User Profile is not there, so not showing Relaunch Dialog. Relaunching..."),
              1u);
}

}  // namespace
}  // namespace vantix::test
