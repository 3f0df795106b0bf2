#include "tests/scenarios/Scenario.h"

namespace vantix::test {
namespace {

const Sent kNextScrim{L"Q7Container_BL showNextScrim"};

Sent answerTo(const std::wstring& action, const std::wstring& suffix = L"") {
    return {L"Receiver " + action + suffix + L" async", L"about " + action};
}

class Alerts : public Scenario {
protected:
    HWND show(const std::wstring& xml, const std::wstring& text = L"") {
        post(L"ShowAlertWithList", xml);
        return awaitAlert(text);
    }

    void expectAnswers(const std::vector<Sent>& answers) {
        std::vector<Sent> expected;
        for (const Sent& answer : answers)
            expected.insert(expected.end(), {answer, kNextScrim});
        awaitSent(L"showNextScrim", answers.size());
        expectSent(expected);
    }
};

SCENARIO_F(Alerts, Alert, ButtonsKeysAndTheCloseBoxAnswerIt) {
    startSignedIn();
    forget();
    const struct {
        const char* what;
        void (*act)(HWND);
        const wchar_t* suffix;
        const wchar_t* buttons = L"<okText>Yes</okText><cancelText>No</cancelText>";
    } cases[] = {
        {"OK", [](HWND dialog) { click(dialog, IDOK); }, L""},
        {"Cancel", [](HWND dialog) { click(dialog, IDCANCEL); }, L"Cancel"},
        {"Enter", [](HWND) { press(VK_RETURN); }, L""},
        {"Escape", [](HWND) { press(VK_ESCAPE); }, L"Cancel"},
        {"Tab, Enter", [](HWND) { press(VK_TAB), press(VK_RETURN); }, L"Cancel"},
        {"close box", clickCloseBox, L"Cancel"},
        {"another id", [](HWND dialog) { PostMessageW(dialog, WM_COMMAND, IDC_ALERT_TEXT, 0); },
         L"Cancel"},
        // As when all its texts came back empty: it can still be left.
        {"no buttons, close box", clickCloseBox, L"Cancel", L""},
        {"no buttons, Escape", [](HWND) { press(VK_ESCAPE); }, L"Cancel", L""},
        {"no buttons, Alt+F4",
         [](HWND) { holdKey(VK_MENU, true), press(VK_F4), holdKey(VK_MENU, false); }, L"Cancel",
         L""},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const HWND dialog = show(alert(L"Ask", each.buttons));
        EXPECT_FALSE(IsWindowEnabled(window));
        each.act(dialog);
        awaitSent(L"showNextScrim");
        EXPECT_EQ(host.journal().messages(L"Ask" + std::wstring(each.suffix)).at(0).target,
                  (Identity{L"Receiver", L"3.0", L"r-1"}));
        expectAnswers({answerTo(L"Ask", each.suffix)});
        EXPECT_TRUE(IsWindowEnabled(window));
        EXPECT_FALSE(IsWindow(dialog));
    }
}

SCENARIO_F(Alerts, Alert, ShowsItsTextsAndWithoutCancelCannotBeDismissed) {
    startSignedIn();
    forget();
    const HWND dialog =
        show(alert(L"Ask", L"<title>" + kAwkwardXml +
                               L"</title><okText>Fine</okText>"
                               L"<subHeading>{|bold}Second</subHeading><sendViaMainThread>true"
                               L"</sendViaMainThread><messages><message><heading>Third</heading>"
                               L"</message></messages>"));
    EXPECT_EQ(windowText(dialog), kAwkward);
    EXPECT_EQ(windowText(GetDlgItem(dialog, IDC_ALERT_TEXT)), L"Ask\nSecond\nThird");
    EXPECT_EQ(windowText(GetDlgItem(dialog, IDOK)), L"Fine");
    EXPECT_FALSE(GetDlgItem(dialog, IDCANCEL));

    SendMessageW(dialog, WM_CLOSE, 0, 0);
    press(VK_ESCAPE);
    press(VK_RETURN);
    expectAnswers({{L"Receiver Ask async main", L"about Ask"}});
}

SCENARIO_F(Alerts, Alert, ANewerOneIsAnsweredFirstAndTheOlderIsCancelled) {
    startSignedIn();
    forget();
    show(alert(L"First"), L"First");
    show(alert(L"Second"), L"Second");
    click(show(alert(L"Third"), L"Third"), IDOK);
    expectAnswers(
        {answerTo(L"Third"), answerTo(L"Second", L"Cancel"), answerTo(L"First", L"Cancel")});
    EXPECT_FALSE(findAlert());
    EXPECT_TRUE(IsWindowEnabled(window));
    EXPECT_THAT(itemsOf(openTrayMenu(window)), Not(IsEmpty()));
}

SCENARIO_F(Alerts, Alert, TheLinkIsClearOfTheRestAndLeavesItPending) {
    startSignedIn();
    forget();
    std::wstring longText;
    for (int sentence = 0; sentence < 20; ++sentence)
        longText += L"This is one more sentence of a long text. ";

    for (const std::wstring& text : {std::wstring(), longText}) {
        const HWND dialog =
            show(alert(L"Ask",
                       L"<okText>Yes</okText><cancelText>No</cancelText><linkText>Read all "
                       L"about this on the help pages</linkText>" +
                           xmlElement(L"subHeading", text)));
        const RECT link = rectOf(GetDlgItem(dialog, IDC_ALERT_LINK));
        RECT client{};
        GetClientRect(dialog, &client);
        MapWindowPoints(dialog, nullptr, reinterpret_cast<POINT*>(&client), 2);
        RECT common{};
        EXPECT_TRUE(IntersectRect(&common, &link, &client) && EqualRect(&common, &link));
        for (const int id : {IDC_ALERT_ICON, IDC_ALERT_TEXT, IDOK, IDCANCEL}) {
            const RECT other = rectOf(GetDlgItem(dialog, id));
            EXPECT_FALSE(IntersectRect(&common, &link, &other)) << id;
        }

        click(dialog, IDC_ALERT_LINK);
        expectAnswers({answerTo(L"Ask", L"Link")});
        click(dialog, IDOK);
        expectAnswers({answerTo(L"Ask")});
    }
}

SCENARIO_F(Alerts, Alert, OneAnsweredFromOutsideIsNotAnsweredAgain) {
    startSignedIn();
    forget();
    show(alert(L"First"), L"First");
    const HWND second = show(alert(L"Second"), L"Second");
    EXPECT_EQ(call(L"setQuitConfirmationDone"), L"<undefined/>");
    expectAnswers({answerTo(L"Second")});

    PostMessageW(second, WM_COMMAND, IDOK, 0);
    awaitSent(L"FirstCancel");
    settle();
    Texts answers = trace();
    std::erase(answers, kNextScrim.route);
    EXPECT_THAT(answers, ElementsAre(L"Receiver FirstCancel async"));

    forget();
    call(L"setQuitConfirmationDone");
    expectAnswers({{L"Receiver  async"}});
}

SCENARIO_F(Alerts, Alert, IsCancelledByHidingThePreferencesAndByWmQuit) {
    startSignedIn();
    forget();
    show(alert(L"Ask"));
    call(L"HidePreferencesView");
    awaitSent(L"showNextScrim");
    expectSent({toView(L"HidePreferencesView"), answerTo(L"Ask", L"Cancel"), kNextScrim});

    show(alert(L"First"), L"First");
    show(alert(L"Second"), L"Second");
    PostThreadMessageW(GetWindowThreadProcessId(window, nullptr), WM_QUIT, 0, 0);
    awaitQuit();
    expectAnswers({answerTo(L"Second", L"Cancel"), answerTo(L"First", L"Cancel")});
    EXPECT_EQ(quitCount(), 1);
}

// As a host may deliver them: on four threads of its own at once, each of which runs its modal
// alerts' loops. The list alerts all go to the one list window, on its own thread.
SCENARIO_F(Alerts, Alert, FromFourThreadsAtOnceEachIsAnsweredOnce) {
    startSignedIn();
    forget();
    constexpr int kThreads = 4;
    constexpr int kRounds = 5;
    const auto action = [](int thread, int round) {
        return L"Ask" + std::to_wstring(thread) + L"-" + std::to_wstring(round);
    };
    // Thread t's list has 20 + t entries.
    const auto listAlert = [](int thread) {
        std::wstring entries;
        for (int entry = 0; entry < 20 + thread; ++entry)
            entries +=
                L"<message><heading>Heading</heading><subHeading>Text</subHeading>"
                L"<linkText>Try again</linkText><iconType>error</iconType></message>";
        return L"<AlertWithList><type>float</type><heading>List " + std::to_wstring(thread) +
               L"</heading><messages>" + entries + L"</messages></AlertWithList>";
    };
    // Straight into the DLL: the host would put them all on its UI thread. The test framework is
    // built without thread support, so the replies are judged afterwards, on this thread.
    Texts replies[kThreads];
    const auto deliver = [&](int thread, const std::wstring& xml) {
        replies[thread].push_back(callHere(L"ShowAlertWithList", xml));
    };

    // All start at once, and each keeps its message loop until all are done.
    const auto onFourThreads = [&](const std::function<void(int)>& work) {
        std::atomic<int> started = 0;
        std::atomic<int> finished = 0;
        std::vector<std::thread> threads;
        for (int thread = 0; thread < kThreads; ++thread)
            threads.emplace_back([&, thread] {
                arriveAndSpin(started, kThreads);
                work(thread);
                ++finished;
                waitUntil([&] { return finished == kThreads; }, 40000);
            });
        // OK on whichever alert is on top; those under it are cancelled.
        while (finished < kThreads) {
            if (const HWND dialog = findAlert())
                PostMessageW(dialog, WM_COMMAND, IDOK, 0);
            Sleep(20);
        }
        for (std::thread& thread : threads)
            thread.join();
    };
    // First with no list window, whose text would keep DirectWrite's state alive between alerts.
    for (int round = 0; round < kRounds; ++round)
        onFourThreads([&](int thread) { deliver(thread, alert(action(thread, round))); });
    onFourThreads([&](int thread) {
        for (int round = 0; round < kRounds; ++round)
            deliver(thread, listAlert(thread));
    });

    for (const Texts& each : replies)
        EXPECT_EQ(each, Texts(2 * kRounds, L"true"));
    settle();
    for (int thread = 0; thread < kThreads; ++thread) {
        for (int round = 0; round < kRounds; ++round) {
            const std::wstring asked = action(thread, round);
            EXPECT_EQ(sent(asked).size() + sent(asked + L"Cancel").size(), 1u) << asked;
        }
    }
    const HWND list = findDialog(IDC_LIST_MESSAGES);
    ASSERT_TRUE(list);
    EXPECT_EQ(GetWindowThreadProcessId(list, nullptr), GetWindowThreadProcessId(window, nullptr));
    // One thread's alert whole.
    const LRESULT entries = SendDlgItemMessageW(list, IDC_LIST_MESSAGES, LB_GETCOUNT, 0, 0);
    EXPECT_EQ(windowText(GetDlgItem(list, IDC_LIST_HEADER)),
              L"List " + std::to_wstring(entries - 20));
}

}  // namespace
}  // namespace vantix::test
