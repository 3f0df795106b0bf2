#include <algorithm>
#include <iterator>
#include <random>
#include <sstream>

#include "framework/Guarded.h"
#include "framework/ModalScope.h"
#include "tests/common/HeapInUse.h"
#include "tests/scenarios/MessageNames.h"
#include "tests/scenarios/Payloads.h"
#include "tests/scenarios/Scenario.h"

namespace vantix::test {
namespace {

constexpr wchar_t kInstallationStart[] =
    L"<data><IPCPackageInstallationStart>true</IPCPackageInstallationStart>"
    L"<ProgressInfo><progressVal>10</progressVal></ProgressInfo></data>";
constexpr wchar_t kMenuPlace[] = L"<data><xpos>9</xpos><ypos>9</ypos></data>";
constexpr wchar_t kList[] =
    L"<type>float</type><okText>OK</okText><messages><message><heading>h</heading>"
    L"<linkText>l</linkText><iconType>App</iconType></message></messages>";

// Documents with a "$" for each text. Between them they hold what the handlers read.
constexpr const wchar_t* kShapes[] = {
    L"<data><value>$</value><action>$</action><xpos>$</xpos><ypos>$</ypos><isReload>$</isReload>"
    L"<activeContainer>$</activeContainer><username>$</username><password>$</password>"
    L"<KdpViewXml><KdpUrl>$</KdpUrl></KdpViewXml><OxaViewXml><errorType>$</errorType></OxaViewXml>"
    L"<MountError><Error>$</Error></MountError><switchToObj><sourceID>$</sourceID></switchToObj>"
    L"<FetchCredentialError><Error>$</Error></FetchCredentialError><message><url>$</url></message>"
    L"<IPCPackageInstallationStart>$</IPCPackageInstallationStart><ProgressInfo><status>$</status>"
    L"<progressVal>$</progressVal></ProgressInfo><UserAction>$</UserAction><Value>$</Value>"
    L"<hostName>$</hostName><portNumber>$</portNumber><driveLetter>$</driveLetter><useSSL>$</"
    L"useSSL>"
    L"<AdminOxaPrefs><oxaHost>$</oxaHost></AdminOxaPrefs><feature-response><feature-entry "
    L"id='com.morva.quob.qln.v1.selfUpdateDeprecateFeature' state='ENABLED'><data>$</data>"
    L"</feature-entry></feature-response></data>",
    L"<AlertWithList><type>$</type><title>$</title><heading>$</heading><okText>$</okText>"
    L"<linkText>$</linkText><messages><message><heading>$</heading><linkText>$</linkText></message>"
    L"</messages></AlertWithList>",
    L"<AlertData><alertText>$</alertText><context>$</context></AlertData>",
    L"<CommandLineArguments><appletID>$</appletID><other>$</other></CommandLineArguments>",
    L"<StatusBar><message>$</message><onActionMessage>$</onActionMessage></StatusBar>",
    L"<Dock><count>$</count></Dock>",
    L"<NotificationIconData><iconType>$</iconType></NotificationIconData>",
    L"<prefs><key>$</key><global>$</global></prefs>",
    L"<message><checkState>$</checkState><global>$</global></message>",
};

BOOL CALLBACK countWindow(HWND, LPARAM count) {
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// EnumChildWindows goes through every descendant, at any depth.
BOOL CALLBACK countWindowAndDescendants(HWND window, LPARAM count) {
    countWindow(window, count);
    EnumChildWindows(window, countWindow, count);
    return TRUE;
}

// The windows of a thread and all their descendants.
int countWindows(DWORD thread) {
    int count = 0;
    EnumThreadWindows(thread, countWindowAndDescendants, reinterpret_cast<LPARAM>(&count));
    return count;
}

class Storm : public Scenario {
protected:
    // Every name several times over, in an order and with payloads that the seed decides. It runs
    // on threads of its own, so what went wrong is judged afterwards, on the test's thread: the
    // test framework is built without thread support.
    void blow(unsigned seed) {
        std::mt19937 random(seed);
        Texts names(std::begin(kMessageNames), std::end(kMessageNames));
        for (int round = 0; round < 3; ++round) {
            std::ranges::shuffle(names, random);
            for (const std::wstring& name : names) {
                if (calmed)
                    return;
                if (call(name, payloadFor(name, random)) == L"<error/>")
                    errorReplies.with([&](Texts& wrong) { wrong.push_back(name); });
                ++answered;
            }
        }
    }

    // The threads call into the host, so they end before it does, also after a failure. Ending the
    // host under them crashes in their calls, which would hide the failure: when they cannot be
    // freed, the process ends here, with the failure told.
    void calm(const std::function<bool()>& isOver, const std::function<void()>& clearTheWay) {
        calmed = true;
        try {
            await(
                L"the storm's threads to end",
                [&] {
                    clearTheWay();
                    return isOver();
                },
                20000);
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what() << ": they are still in the host, which cannot end";
            std::fflush(stdout);
            TerminateProcess(GetCurrentProcess(), 3);
        }
    }

    std::atomic<int> answered = 0;
    std::atomic<bool> calmed = false;
    Guarded<Texts> errorReplies;

private:
    static std::wstring payloadFor(const std::wstring& name, std::mt19937& random) {
        static const Texts texts = {L"true",
                                    L"false",
                                    L"",
                                    L"7",
                                    L"-2147483648",
                                    L"2147483647",
                                    L"99999999999999999999",
                                    L"float",
                                    L"modal",
                                    L"error",
                                    L"sync",
                                    L"FilesPanel_BL",
                                    L"oxaAccountPrefClick",
                                    L"saveOXAPreferences",
                                    L"signOut",
                                    L"%s%n%s",
                                    L"' or '1'='1",
                                    L"\" --x=\\",
                                    kAwkwardXml,
                                    L"{|link|color=#12}a{|bold",
                                    L"&lt;details&gt;",
                                    std::wstring(3000, L'W')};
        const std::size_t ownShape = name == L"ShowAlertWithList" ? 1 : 0;
        std::wstring payload;
        for (const wchar_t character :
             std::wstring_view(kShapes[random() % 2 ? ownShape : random() % std::size(kShapes)])) {
            if (character == L'$')
                payload += texts[random() % texts.size()];
            else
                payload += character;
        }
        if (random() % 5 == 0)
            payload.resize(random() % payload.size());
        return payload;
    }
};

SCENARIO_F(Storm, Endurance, AStormFromSeveralThreads) {
    startSignedIn();
    host.journal().setRecording(false);

    std::vector<std::future<void>> threads;
    for (const unsigned seed : {1u, 2u, 3u, 4u}) {
        std::packaged_task<void()> task([this, seed] { blow(seed); });
        threads.push_back(task.get_future());
        runDetached(std::move(task));
    }
    const auto isOver = [&] {
        return std::ranges::all_of(threads, [](const std::future<void>& thread) {
            return thread.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
        });
    };
    const auto clearTheWay = [&] {
        cancelDialogs();
        if (openMenu())
            PostMessageW(window, WM_CANCELMODE, 0, 0);
    };
    try {
        while (!isOver()) {
            await(L"the next reply", [&, before = answered.load()] {
                clearTheWay();
                return answered != before || isOver();
            });
        }
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what() << "\nVisible then:\n" << toUtf8(describeVisibleWindows());
        calm(isOver, clearTheWay);
        return;
    }
    EXPECT_EQ(answered, 4 * 3 * std::ssize(kMessageNames));
    EXPECT_THAT(errorReplies.get(), IsEmpty());
}

class Leaks : public Scenario {
protected:
    struct Usage {
        int gdiObjects = countGdiObjects();
        int kernelHandles = countKernelHandles();
        HeapUse heap = heapUse();
    };

    // What a batch of rounds may leave behind, and how many batches there may be.
    struct Allowance {
        int bytesPerRound = 0;
        int ownBytesPerRound = 0;  // of them, in the C runtime's heap: what the applet allocates
        int mostBatches = 8;
    };

    // The system's caches fill at times of their own, but a leak grows in every batch of rounds. So
    // one batch that is flat is enough.
    void expectFlat(const Allowance& allowance, const std::function<void()>& round) {
        constexpr int kRounds = 10;
        host.journal().setRecording(false);
        std::ostringstream growth;
        for (int batch = 0; batch < allowance.mostBatches; ++batch) {
            const Usage before;
            for (int done = 0; done < kRounds; ++done)
                round();
            settle();
            const Usage after;
            const int gdiObjects = after.gdiObjects - before.gdiObjects;
            const int kernelHandles = after.kernelHandles - before.kernelHandles;
            const std::int64_t bytes = after.heap.total() - before.heap.total();
            const std::int64_t ownBytes = after.heap.own - before.heap.own;
            if (gdiObjects <= 0 && kernelHandles <= 0 &&
                bytes <= kRounds * allowance.bytesPerRound &&
                ownBytes <= kRounds * allowance.ownBytesPerRound)
                return;
            growth << gdiObjects << " GDI objects, " << kernelHandles << " handles, " << bytes
                   << " bytes, " << ownBytes << " of them the C runtime's\n";
        }
        ADD_FAILURE() << "Every batch left something behind:\n" << growth.str();
    }

    void openAndCancel(const wchar_t* name, const std::wstring& xml, int control) {
        post(name, xml);
        const HWND dialog = awaitDialog(control);
        PostMessageW(dialog, WM_COMMAND, IDCANCEL, 0);
        awaitHidden(dialog);
    }

    // Counts the applet's messages of one name, which works while the journal is off.
    std::shared_ptr<std::atomic<int>> countSent(const wchar_t* name) {
        const auto count = std::make_shared<std::atomic<int>>();
        host.intercept(name, [count](const Message&) {
            ++*count;
            return std::nullopt;
        });
        return count;
    }
};

SCENARIO_F(Leaks, Endurance, TheCountersSeeALeak) {
    const Usage before;
    const UniqueBrush brush(CreateSolidBrush(0));
    const UniqueHandle event(CreateEventW(nullptr, FALSE, FALSE, nullptr));
    const std::vector<char> block(100000);
    const Usage after;
    EXPECT_EQ(after.gdiObjects - before.gdiObjects, 1);
    EXPECT_EQ(after.kernelHandles - before.kernelHandles, 1);
    EXPECT_GE(after.heap.own - before.heap.own, std::ssize(block));
}

SCENARIO_F(Leaks, Endurance, AlertsAndMenusLeaveNothingBehind) {
    startSignedIn();
    // Under Wine each credential prompt leaves 12 bytes for each of its five labels: the static
    // control frees its data only for an icon. And DirectWrite files the entries of its glyph cache
    // under a wrong key, so that it keeps missing them and fills for about a hundred rounds: until
    // then a round adds 300 to 900 bytes to the system's heaps, later 100 to 400. Nothing stays in
    // the C runtime's.
    expectFlat({.bytesPerRound = 384, .ownBytesPerRound = 8, .mostBatches = 16}, [&] {
        openAndCancel(L"ShowAlertWithList",
                      alert(L"Ask", L"<okText>OK</okText><linkText>More</linkText>"),
                      IDC_ALERT_TEXT);
        openAndCancel(L"ShowAlertWithList", alert(L"Ask", L"<iconType>App</iconType>"),
                      IDC_ALERT_TEXT);
        openAndCancel(L"ShowAlertWithList", alert(L"Tell", kList), IDC_LIST_MESSAGES);
        openAndCancel(L"ShowAuthenticationPrompt", L"", IDC_CREDENTIALS_OK);
        post(L"HandleSettingsClick", kMenuPlace);
        awaitMenu();
        dismissMenu();
    });
}

SCENARIO_F(Leaks, Endurance, MessagesLeaveNothingBehind) {
    startSignedIn();
    host.attach(kUiCoreId, analytics);  // the view would keep a history of them
    expectFlat({.bytesPerRound = 8, .ownBytesPerRound = 8}, [&] {
        for (const wchar_t* name :
             {L"CreateGeneralPrefsView", L"ShowAlert", L"ShowStatusBar", L"SwitchTab",
              L"IsMenuItemWithContextEnabled", L"UpdateUserProfileXml", L"InitView"})
            call(name, kMenuPlace);
        call(L"SelfUpdateMessage", kInstallationStart);
        call(L"SelfUpdateMessage",
             L"<data><ProgressInfo><progressVal>95</progressVal></ProgressInfo></data>");
        for (const wchar_t* count : {L"1", L"0"})
            call(L"UpdateDock", buildXml(L"<Dock/>", {{L"count", count}}));
        host.exports().applyResourcesToProcess();
    });
}

// Each opens an alert inside the one before, until the bound; past it they are answered at once.
SCENARIO_F(Leaks, Endurance, ABurstOfAlertsNestsNoDeeperThanTheBound) {
    startSignedIn();
    const DWORD uiThread = GetWindowThreadProcessId(window, nullptr);
    constexpr int kBurst = 1000;
    constexpr int kShown = ModalScope::kMaxDepth;
    const struct {
        const char* what;
        const wchar_t* name;
        bool queued;  // else nobody waits for its answer, and it is only the next scrim
    } cases[] = {
        {"queued", L"ShowAlertWithList", true},
        {"direct", L"OnUnMountFailed", false},
    };
    // The answers to the queued alerts, in the order sent.
    const auto answers = [&] {
        Texts names;
        for (const Message& message : host.journal().messages()) {
            if (message.name.starts_with(L"Burst"))
                names.push_back(message.name);
        }
        return names;
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        const auto payload = [&](int index) {
            return each.queued ? alert(L"Burst" + std::to_wstring(index)) : L"";
        };
        post(each.name, payload(0));  // the caches fill on the first
        click(awaitAlert(), IDOK);
        awaitSent(L"showNextScrim");
        settle();
        host.journal().forget();
        const Usage before;
        const int windowsBefore = countWindows(uiThread);

        for (int index = 1; index <= kBurst; ++index)
            post(each.name, payload(index));
        settle();  // within its deadline, as the UI thread answers again
        {
            Texts expected;  // gone before the heap is measured
            for (int index = kShown + 1; index <= kBurst; ++index)
                expected.push_back(L"Burst" + std::to_wstring(index) + L"Cancel");
            EXPECT_EQ(sent(L"showNextScrim").size(), expected.size());
            EXPECT_EQ(countLogged(40,
                                  L"Too many dialogs inside one another: the alert is "
                                  L"answered as cancelled"),
                      expected.size());
            if (each.queued) {
                EXPECT_EQ(answers(), expected);
                // The other dialogs that a message opens are refused as well.
                std::wstring credentials;
                host.uiThread().run([&] {
                    credentials = call(L"ShowAuthenticationPrompt");
                    call(L"ShowFileOpenDialog");
                });
                const XMLParser reply(credentials);
                EXPECT_EQ(reply.textAt(L"/data/status"), L"failed");
                EXPECT_EQ(reply.textAt(L"/data/username") + reply.textAt(L"/data/password"), L"");
                EXPECT_EQ(awaitSent(L"ShowFileOpenDialog_Response").xml, L"");
                for (const wchar_t* refused : {L"credential prompt", L"folder picker"}) {
                    EXPECT_EQ(
                        countLogged(40, L"Too many dialogs inside one another: the " +
                                            std::wstring(refused) + L" is answered as cancelled"),
                        1u);
                }
            }

            click(awaitAlert(each.queued ? L"Burst" + std::to_wstring(kShown) : L""), IDOK);
            awaitSent(L"showNextScrim", kBurst);
            settle();
            EXPECT_EQ(sent(L"showNextScrim").size(), std::size_t{kBurst});
            EXPECT_FALSE(findAlert());
            expected.push_back(L"Burst" + std::to_wstring(kShown));
            for (int index = kShown - 1; index >= 1; --index)
                expected.push_back(L"Burst" + std::to_wstring(index) + L"Cancel");
            if (each.queued) {
                EXPECT_EQ(answers(), expected);
            }
        }

        host.journal().forget();
        const Usage after;
        EXPECT_EQ(countWindows(uiThread), windowsBefore);
        EXPECT_LE(after.gdiObjects, before.gdiObjects);
        EXPECT_LE(after.kernelHandles, before.kernelHandles);
        // Wine keeps a little of the dialogs that were shown; a few bytes for each alert past the
        // bound would be more.
        EXPECT_LE(after.heap.total() - before.heap.total(), 4096);
    }
}

// Each round is finalised with the pseudo progress running and a dialog open.
SCENARIO_F(Leaks, Endurance, TheAppletCanLiveAgainAndAgain) {
    businessLogic.setSignedIn(true);
    const auto signIns = countSent(L"any.qlnc.app.SignedIn");
    // The host keeps the command line of each start of the service.
    expectFlat({.bytesPerRound = 512, .ownBytesPerRound = 512}, [&] {
        const int before = *signIns;
        host.initialize();
        window = launch();
        await(L"the sign-in", [&] { return *signIns > before; });
        settle();
        EXPECT_FALSE(before > 0 && IsWindowVisible(window))
            << "the first sign-in holds it back for good";

        call(L"SelfUpdateMessage", kInstallationStart);
        call(L"ShowAlertWithList", alert(L"Tell", kList));
        auto reply = callOnOtherThread(L"ShowAlertWithList", alert(L"Ask"));
        awaitAlert();
        host.finalize();
        replyOf(reply);
        EXPECT_FALSE(IsWindow(window));
    });
}

SCENARIO(Endurance, FinalizeInTheAcknowledgementWaitAndInARecovery) {
    commandCenter.service().setSilent(true);
    start();
    awaitLogged(30, L"LoadTimeLogs: Inside threadWaitingForKRVAck...");
    host.finalize();
    EXPECT_EQ(countLogged(10, L"ApplicationContext: Destructed..."), 1u) << "no thread holds it";
    ServiceLink::killAll();

    start();
    await(L"the service to start", ServiceLink::isRunning);
    await(L"the recovery to kill it", [] { return !ServiceLink::isRunning(); });
    host.finalize();
    EXPECT_EQ(countLogged(10, L"ApplicationContext: Destructed..."), 2u);
    EXPECT_FALSE(ServiceLink::isRunning());
}

}  // namespace
}  // namespace vantix::test
