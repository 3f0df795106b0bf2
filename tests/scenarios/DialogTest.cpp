#include "tests/scenarios/Scenario.h"

#include <atomic>
#include <chrono>
#include <cmath>

#include "framework/Guard.h"
#include "framework/Handles.h"

namespace vantix::test {
namespace {

std::wstring itemText(HWND dialog, int id) {
    return windowText(GetDlgItem(dialog, id));
}

std::wstring listAlert(const std::wstring& action, const std::wstring& messages) {
    return L"<AlertWithList><type>float</type><okText>Done</okText><context>all</context>" +
           xmlElement(L"heading", action) + xmlElement(L"onActionMessage", action) +
           L"<ActionReceiverClientInfo><id>For" + action + L"</id></ActionReceiverClientInfo>" +
           L"<messages>" + messages + L"</messages></AlertWithList>";
}

std::wstring listEntry(const std::wstring& name) {
    return L"<message><heading>Heading</heading><subHeading>Text</subHeading><linkText>Try again"
           L"</linkText>" +
           xmlElement(L"onActionMessage", name) + xmlElement(L"context", L"about " + name) +
           L"</message>";
}

SCENARIO(Dialog, TheListsLinksSendTheirOwnActions) {
    startSignedIn();
    awaitShown();
    call(L"ShowAlertWithList", listAlert(L"Old", listEntry(L"Gone")));
    call(L"ShowAlertWithList", listAlert(L"Help", listEntry(L"One") + listEntry(L"Two")));
    const HWND dialog = awaitDialog(IDC_LIST_HEADER, L"Help");
    const HWND list = GetDlgItem(dialog, IDC_LIST_MESSAGES);
    EXPECT_EQ(itemText(dialog, IDC_LIST_LINK), localized(L"GetHelp"));
    EXPECT_EQ(SendMessageW(list, LB_GETCOUNT, 0, 0), 2);
    forget();

    RECT entry{};
    SendMessageW(list, LB_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&entry));
    MapWindowPoints(list, nullptr, reinterpret_cast<POINT*>(&entry), 2);
    click({entry.left + 20, entry.top + 14});      // the heading
    click({entry.right - 40, entry.bottom - 14});  // beside the link
    click({entry.left + 20, entry.bottom - 14});
    awaitSent(L"Two");

    // The hand over the link line only, and the arrow back beside it. Each shape differs from the
    // one before, so that none is there already.
    pointAt({entry.left + 20, entry.top + 14}, IDC_ARROW);
    pointAt({entry.left + 20, entry.bottom - 14}, IDC_HAND);
    pointAt({entry.right - 40, entry.bottom - 14}, IDC_ARROW);
    click(dialog, IDC_LIST_LINK);
    awaitSent(L"Help");
    click(dialog, IDC_LIST_CLOSE);
    awaitHidden(dialog);
    expectSent({{L"ForHelp Two async", L"about Two"}, {L"ForHelp Help async", L"all"}});

    const std::function<void()> waysToHide[] = {[] { press(VK_ESCAPE); },
                                                [&] { clickCloseBox(dialog); },
                                                [&] { call(L"SignOutComplete"); }};
    for (const auto& hide : waysToHide) {
        call(L"ShowAlertWithList", listAlert(L"Again", L""));
        EXPECT_EQ(awaitDialog(IDC_LIST_HEADER, L"Again"), dialog);
        hide();
        awaitHidden(dialog);
    }
}

// It has no parent, so it needs no main window.
SCENARIO(Dialog, TheListComesBeforeTheMainWindowToo) {
    host.initialize();
    call(L"ShowAlertWithList", listAlert(L"Early", listEntry(L"One")));
    const HWND dialog = awaitDialog(IDC_LIST_HEADER, L"Early");
    EXPECT_EQ(windowText(dialog), L"Quillon");
    EXPECT_EQ(SendMessageW(GetDlgItem(dialog, IDC_LIST_MESSAGES), LB_GETCOUNT, 0, 0), 1);
    EXPECT_EQ(call(L"GetMainWindowPtr"), L"0x0");
}

// Shown or hidden, on any thread of this process.
bool aListWindowExists() {
    for (HWND dialog = nullptr; (dialog = FindWindowExW(nullptr, dialog, L"#32770", nullptr));) {
        DWORD process = 0;
        GetWindowThreadProcessId(dialog, &process);
        if (process == GetCurrentProcessId() && GetDlgItem(dialog, IDC_LIST_MESSAGES))
            return true;
    }
    return false;
}

// A host thread of its own shows the first one before the launch, and then ends, or never runs a
// message loop. Once there is a main window, its thread shows them all, wherever they come from.
SCENARIO(Dialog, TheListAlertsShowAfterTheThreadOfTheFirstHasGone) {
    const struct {
        const char* what;
        bool ends;
    } cases[] = {{"it ends", true}, {"it never runs a loop", false}};
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        forget();
        host.initialize();
        const UniqueHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
        std::atomic<bool> shown = false;
        std::thread early([&] {
            EXPECT_EQ(callHere(L"ShowAlertWithList", listAlert(L"Early", listEntry(L"One"))),
                      L"true");
            shown = true;
            if (!each.ends)
                WaitForSingleObject(release.get(), 60000);
        });
        const auto end = [&] {
            SetEvent(release.get());
            if (early.joinable())
                early.join();
        };
        const ScopeExit ended(end);
        await(L"the first list alert", [&] { return shown.load(); });
        if (each.ends)
            end();

        launchAndSettle();
        ASSERT_TRUE(window);
        call(L"ShowAlertWithList", listAlert(L"FromTheUiThread", listEntry(L"Two")));
        const HWND dialog = awaitDialog(IDC_LIST_HEADER, L"FromTheUiThread");
        EXPECT_EQ(GetWindowThreadProcessId(dialog, nullptr),
                  GetWindowThreadProcessId(window, nullptr));
        std::thread([&] {
            callHere(L"ShowAlertWithList", listAlert(L"FromAnother", listEntry(L"Three")));
        }).join();
        EXPECT_EQ(awaitDialog(IDC_LIST_HEADER, L"FromAnother"), dialog);
        EXPECT_EQ(SendDlgItemMessageW(dialog, IDC_LIST_MESSAGES, LB_GETCOUNT, 0, 0), 1);

        host.finalize();
        end();
        EXPECT_FALSE(aListWindowExists());
    }
}

// A host thread shows the first list alert before the launch and then runs no loop for a while.
// Nothing waits for it meanwhile: its window is hidden, and later destroyed, once it runs its loop
// again, after finalize too.
SCENARIO(Dialog, NothingWaitsForTheThreadOfAListWindowThatRunsNoLoop) {
    host.initialize();
    std::atomic<int> step = 0;          // which the test has let the early thread take
    std::atomic<DWORD> timedSince = 0;  // when the first timed step began, or 0
    // Sleeps without a loop: a wait for this thread lasts as long as this one. At most so long
    // after the first timed step, however long the launch took before it.
    const auto noLoopUntil = [&](int wanted, DWORD milliseconds) {
        while (step < wanted && (timedSince == 0 || GetTickCount() - timedSince < milliseconds))
            Sleep(5);
    };
    std::atomic<HWND> early = nullptr;
    std::atomic<bool> resting = false;
    std::atomic<bool> gone = false;
    std::atomic<bool> ended = false;
    std::thread thread([&] {
        callHere(L"ShowAlertWithList", listAlert(L"Early", listEntry(L"One")));
        early = findDialog(IDC_LIST_HEADER, L"Early");
        noLoopUntil(1, 8000);
        waitUntil([&] { return step >= 2; });
        resting = true;
        noLoopUntil(3, 60000);
        gone = waitUntil([&] { return !IsWindow(early); });
        ended = true;
    });
    const ScopeExit joined([&] {
        step = 99;
        thread.join();
    });
    await(L"the early list window", [&] { return early.load(); });
    window = launch();
    ASSERT_TRUE(window);
    awaitSent(L"OnUILaunch");

    std::vector<std::pair<std::wstring, double>> waits;
    const auto timed = [&](const std::wstring& what, const std::function<void()>& action) {
        const auto began = std::chrono::steady_clock::now();
        action();
        waits.emplace_back(what, std::chrono::duration<double, std::milli>(
                                     std::chrono::steady_clock::now() - began)
                                     .count());
    };
    timedSince = GetTickCount();
    timed(L"a sign-out on the UI thread",
          [&] { host.uiThread().run([&] { callHere(L"SignOutComplete"); }); });
    timed(L"a sign-out on another thread", [&] { call(L"SignOutComplete"); });
    EXPECT_TRUE(IsWindowVisible(early)) << "hidden by another thread than its own";
    step = 1;
    awaitHidden(early);
    step = 2;
    await(L"the early thread to run no loop again", [&] { return resting.load(); });

    timed(L"a list alert on the UI thread",
          [&] { call(L"ShowAlertWithList", listAlert(L"Late", listEntry(L"Two"))); });
    const HWND late = awaitDialog(IDC_LIST_HEADER, L"Late");
    EXPECT_EQ(GetWindowThreadProcessId(late, nullptr), GetWindowThreadProcessId(window, nullptr));
    timed(L"finalize", [&] { host.finalize(); });
    EXPECT_FALSE(IsWindow(late));
    EXPECT_TRUE(IsWindow(early)) << "destroyed by another thread than its own";

    step = 3;
    await(L"the early thread's loop", [&] { return ended.load(); });
    EXPECT_TRUE(gone.load()) << "the early list window outlived its thread's loop";
    for (const auto& [what, milliseconds] : waits) {
        printLine(what + L": " + std::to_wstring(std::lround(milliseconds)) + L" ms");
        EXPECT_LT(milliseconds, 2000) << toUtf8(what);
    }
}

struct Prompt : Scenario {
    // For the host "proxy.test:81", answered on another thread.
    std::pair<std::future<std::wstring>, HWND> openPrompt() {
        auto reply = callOnOtherThread(L"ShowAuthenticationPrompt",
                                       L"<message><url>https://proxy.test:81/a/b</url></message>");
        return {std::move(reply),
                awaitDialog(IDC_CREDENTIALS_PASSWORD, L"The server proxy.test:81 asks")};
    }

    // From the OK button, which has the focus at first.
    static void typeIn(const std::wstring& user, const std::wstring& password) {
        press(VK_TAB);
        press(VK_TAB);
        type(user);
        press(VK_TAB);
        type(password);
    }
};

SCENARIO_F(Prompt, Dialog, ThePromptGivesWhatWasTypedOnlyOnOk) {
    startSignedIn();
    const struct {
        const char* what;
        void (*end)(HWND);
        bool accepted;
    } cases[] = {
        {"OK", [](HWND dialog) { click(dialog, IDC_CREDENTIALS_OK); }, true},
        {"Enter", [](HWND) { press(VK_RETURN); }, true},
        {"Cancel", [](HWND dialog) { click(dialog, IDC_CREDENTIALS_CANCEL); }, false},
        {"Escape", [](HWND) { press(VK_ESCAPE); }, false},
        {"close box", clickCloseBox, false},
    };
    const std::wstring password = L' ' + kPassword + L' ';
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        auto [pending, dialog] = openPrompt();
        const auto titleFont = reinterpret_cast<HFONT>(
            SendDlgItemMessageW(dialog, IDC_CREDENTIALS_TITLE, WM_GETFONT, 0, 0));
        LOGFONTW title{};
        EXPECT_TRUE(GetObjectW(titleFont, sizeof title, &title));
        EXPECT_EQ(title.lfWeight, FW_BOLD);
        typeIn(kAwkward, password);
        await(L"the typing", [&] {
            return GetWindowTextLengthW(GetDlgItem(dialog, IDC_CREDENTIALS_PASSWORD)) ==
                   std::ssize(password);
        });
        each.end(dialog);

        const std::wstring reply = replyOf(pending);
        EXPECT_EQ(XMLParser(reply).textAt(L"/data/status"), each.accepted ? L"success" : L"failed");
        EXPECT_EQ(XMLParser(reply).textAt(L"/data/username"), each.accepted ? kAwkward : L"");
        EXPECT_THAT(reply, each.accepted ? HasSubstr(L'>' + password + L'<')
                                         : HasSubstr(std::wstring(L"<password")));
        EXPECT_EQ(reply.find(kPassword) != std::wstring::npos, each.accepted);
    }
}

// However a text comes into a field, the field keeps only what the reply can carry, and the reply
// carries what the fields hold. A character beyond the first plane comes as two WM_CHAR, one half
// each, as from the emoji panel and from the programs that type passwords.
SCENARIO_F(Prompt, Dialog, ThePromptsFieldsHoldWhatItsAnswerCarries) {
    startSignedIn();
    enum class Entry { Set, Typed, Posted, Pasted };
    const struct {
        const char* what;
        Entry entry;
        std::wstring user, password, heldUser, heldPassword;
    } cases[] = {
        {"set", Entry::Set, L"u\x01", L"p\x1fq", L"u", L"pq"},
        {"set, a password of only a control character", Entry::Set, L"name", L"\x0b", L"name", L""},
        {"set, lone halves", Entry::Set, L"u\xD83D", L"\xDE00p", L"u", L"p"},
        // Under Wine an edit field drops a typed control character itself; a noncharacter it takes.
        {"typed", Entry::Typed, L"u\x01\xFFFFv", L"p\x1f\xFFFEq", L"uv", L"pq"},
        {"typed, beyond the first plane", Entry::Typed, L"a😀b", L"𠀋p😀", L"a😀b", L"𠀋p😀"},
        {"posted, beyond the first plane", Entry::Posted, L"a😀b", L"😀", L"a😀b", L"😀"},
        {"posted, a high half before a letter and a lone low half", Entry::Posted,
         L"a\xD83D"
         L"b",
         L"c\xDE00"
         L"d",
         L"ab", L"cd"},
        {"pasted, lone halves among whole characters", Entry::Pasted,
         L"x\xD83D"
         L"y😀",
         L"\xDE00"
         L"😀z",
         L"xy😀", L"😀z"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        auto [pending, dialog] = openPrompt();
        const HWND user = GetDlgItem(dialog, IDC_CREDENTIALS_USER);
        const HWND password = GetDlgItem(dialog, IDC_CREDENTIALS_PASSWORD);
        const auto enter = [&](HWND field, const std::wstring& text) {
            if (each.entry == Entry::Set)
                SetWindowTextW(field, text.c_str());
            else if (each.entry == Entry::Pasted)
                SendMessageW(field, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
            for (const wchar_t unit : each.entry == Entry::Posted ? text : L"")
                PostMessageW(field, WM_CHAR, unit, 1);
        };
        if (each.entry == Entry::Typed) {
            typeIn(each.user, each.password);
        } else {
            enter(user, each.user);
            enter(password, each.password);
        }
        // Posted to one thread, the user name's characters come first.
        await(L"the typing", [&] { return windowText(password) == each.heldPassword; });
        EXPECT_EQ(windowText(user), each.heldUser);
        click(dialog, IDC_CREDENTIALS_OK);

        const std::wstring reply = replyOf(pending);
        EXPECT_EQ(XMLParser(reply).textAt(L"/data/status"), L"success");
        EXPECT_EQ(XMLParser(reply).textAt(L"/data/username"), each.heldUser);
        EXPECT_EQ(XMLParser::untrimmedTextAt(reply, L"/data/password"), each.heldPassword);
    }

    // A high half waits for its partner at the caret. OK ends the wait, and the half goes.
    {
        auto [pending, dialog] = openPrompt();
        const HWND user = GetDlgItem(dialog, IDC_CREDENTIALS_USER);
        for (const wchar_t unit : std::wstring_view(L"a\xD83D"))
            PostMessageW(user, WM_CHAR, unit, 1);
        await(L"the half", [&] { return windowText(user) == L"a\xD83D"; });
        click(dialog, IDC_CREDENTIALS_OK);
        const std::wstring reply = replyOf(pending);
        EXPECT_EQ(XMLParser(reply).textAt(L"/data/status"), L"success");
        EXPECT_EQ(XMLParser(reply).textAt(L"/data/username"), L"a");
    }

    // As a paste does, put in at the caret: the caret stays after what was put in.
    auto [pending, dialog] = openPrompt();
    const HWND user = GetDlgItem(dialog, IDC_CREDENTIALS_USER);
    SetWindowTextW(user, L"ab");
    SendMessageW(user, EM_SETSEL, 1, 1);
    SendMessageW(user, EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(L"\x01x\x02"));
    EXPECT_EQ(windowText(user), L"axb");
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(user, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 2u);
    EXPECT_EQ(end, 2u);
    press(VK_ESCAPE);
    EXPECT_EQ(XMLParser(replyOf(pending)).textAt(L"/data/status"), L"failed");
}

SCENARIO(Dialog, ClosingTheType3WindowHandsTheSignInBack) {
    startAtSignInPage();
    awaitShown();
    const std::wstring url = L"https://login.test/?a=1&b=2";
    const std::wstring request = buildXml(L"<KdpViewXml/>", {{L"KdpUrl", url}});
    call(L"CreateType3KdpView", request);
    call(L"ShowType3KdpView");
    HWND dialog = findWindow(localized(L"Type3Window/Title"));
    EXPECT_TRUE(findView(dialog, url));
    EXPECT_FALSE(IsWindowVisible(window));
    EXPECT_EQ(awaitSent(L"attachParentWindow").source, (Identity{L"Q7Container_UI", L"1.0", L"1"}));

    forget();
    clickCloseBox(dialog);
    awaitShown();
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_TRUE(findView(window, BusinessLogic::kSignInUrl));
    EXPECT_THAT(trace(),
                ElementsAre(L"ZIV_UIX detachParentWindow main", L"ZIV_UIX deleteCookies",
                            L"ZIV_UIX CreateView", L"ZIV_UIX ShowView", L"ZIV_UIX ShowView",
                            L"ZIV_UIX ShowView", L"ZIV_UIX ShowView"));

    host.answer(L"attachParentWindow", L"Failure");
    EXPECT_EQ(call(L"CreateType3KdpView", request), L"true");
    EXPECT_THAT(sent(L"processURL"), IsEmpty());
    dialog = findWindow(localized(L"Type3Window/Title"));
    EXPECT_TRUE(dialog);
    call(L"HideType3KdpView");
    EXPECT_FALSE(IsWindow(dialog));
}

SCENARIO(Dialog, ACancelledFolderPickerAnswersWithNoFolder) {
    startSignedIn();
    forget();
    const struct {
        const wchar_t *name, *xml, *answer;
    } cases[] = {
        {L"ShowFileOpenDialog", L"<job/>", L""},
        {L"ShowFileOpenDialogWithData", L"<job><id>7</id></job>", L"<job><id>7</id><path/></job>"},
        {L"ShowFileOpenDialogWithData", L"not XML", L""},
    };
    for (const auto& each : cases) {
        auto reply = callOnOtherThread(each.name, each.xml);
        const HWND picker = awaitDialog(IDCANCEL);
        settle();
        click(picker, IDCANCEL);
        EXPECT_EQ(replyOf(reply), L"true");
        EXPECT_EQ(awaitSent(L"ShowFileOpenDialog_Response").target,
                  (Identity{L"Caller", L"2.0", L"caller-1"}));
        expectSent({{L"Caller ShowFileOpenDialog_Response async", each.answer}});
    }
}

}  // namespace
}  // namespace vantix::test
