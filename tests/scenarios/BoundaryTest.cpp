#include <windows.h>

#include <tlhelp32.h>

#include <set>

#include "framework/Guarded.h"
#include "support/StringUtils.h"
#include "tests/scenarios/Gate.h"
#include "tests/scenarios/Payloads.h"

namespace vantix::test {
namespace {

// A part of a loaded module, by its relative address.
template <class T>
const T* at(HMODULE module, DWORD address) {
    return reinterpret_cast<const T*>(reinterpret_cast<const char*>(module) + address);
}

template <class T>
const T* directory(HMODULE module, int entry) {
    const auto* headers = at<IMAGE_NT_HEADERS>(module, at<IMAGE_DOS_HEADER>(module, 0)->e_lfanew);
    return at<T>(module, headers->OptionalHeader.DataDirectory[entry].VirtualAddress);
}

// Has the DLL call `replacement` where it imports `name`.
void redirectImport(HMODULE module, const char* name, const void* replacement) {
    for (const auto* import =
             directory<IMAGE_IMPORT_DESCRIPTOR>(module, IMAGE_DIRECTORY_ENTRY_IMPORT);
         import->Name; ++import) {
        const auto* names = at<IMAGE_THUNK_DATA>(module, import->OriginalFirstThunk);
        auto* slots =
            const_cast<IMAGE_THUNK_DATA*>(at<IMAGE_THUNK_DATA>(module, import->FirstThunk));
        for (; names->u1.AddressOfData; ++names, ++slots) {
            if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal) ||
                std::string_view(at<IMAGE_IMPORT_BY_NAME>(module, names->u1.AddressOfData)->Name) !=
                    name)
                continue;
            DWORD protection = 0;
            VirtualProtect(slots, sizeof *slots, PAGE_READWRITE, &protection);
            slots->u1.Function = reinterpret_cast<DWORD>(replacement);
            VirtualProtect(slots, sizeof *slots, protection, &protection);
            return;
        }
    }
    ADD_FAILURE() << "Vantix.dll does not import " << name;
}

// The fonts that the DLL has added to the process and not yet removed. Wine only pretends to remove
// a font, so this is the way to see it.
class FontLedger {
public:
    FontLedger() {
        const HMODULE dll = GetModuleHandleW(L"Vantix.dll");
        redirectImport(dll, "AddFontMemResourceEx", reinterpret_cast<const void*>(&add));
        redirectImport(dll, "RemoveFontMemResourceEx", reinterpret_cast<const void*>(&remove));
    }

    static std::size_t live() { return fonts().get().size(); }
    static int strays() { return strays_; }  // removed twice, or never added

private:
    static Guarded<std::set<HANDLE>>& fonts() {
        static Guarded<std::set<HANDLE>> fonts;
        return fonts;
    }

    static HANDLE WINAPI add(void* bytes, DWORD size, void* reserved, DWORD* count) {
        const HANDLE font = AddFontMemResourceEx(bytes, size, reserved, count);
        if (font)
            fonts().with([&](std::set<HANDLE>& live) { live.insert(font); });
        return font;
    }

    static BOOL WINAPI remove(HANDLE font) {
        if (!fonts().with([&](std::set<HANDLE>& live) { return live.erase(font); }))
            ++strays_;
        return RemoveFontMemResourceEx(font);
    }

    static inline std::atomic<int> strays_ = 0;
};

BOOL CALLBACK countIfOwn(HWND window, LPARAM count) {
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    *reinterpret_cast<int*>(count) += process == GetCurrentProcessId();
    return TRUE;
}

// What this process runs: its threads and its top-level windows, hidden ones too.
struct ProcessCensus {
    int threads = 0;
    int windows = 0;

    ProcessCensus() {
        const UniqueHandle snapshot = adoptHandle(CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0));
        THREADENTRY32 entry{};
        entry.dwSize = sizeof entry;
        for (BOOL more = Thread32First(snapshot.get(), &entry); more;
             more = Thread32Next(snapshot.get(), &entry))
            threads += entry.th32OwnerProcessID == GetCurrentProcessId();
        EnumWindows(countIfOwn, reinterpret_cast<LPARAM>(&windows));
    }

    bool operator==(const ProcessCensus&) const = default;
    friend void PrintTo(const ProcessCensus& census, std::ostream* out) {
        *out << census.threads << " threads, " << census.windows << " windows";
    }
};

SCENARIO(Boundary, HasFiveExportsAndImportsOnlyTheSystem) {
    const HMODULE dll = GetModuleHandleW(L"Vantix.dll");
    const auto* exports = directory<IMAGE_EXPORT_DIRECTORY>(dll, IMAGE_DIRECTORY_ENTRY_EXPORT);
    std::vector<std::string> names;
    for (DWORD index = 0; index < exports->NumberOfNames; ++index)
        names.emplace_back(at<char>(dll, at<DWORD>(dll, exports->AddressOfNames)[index]));
    EXPECT_THAT(names, ElementsAre("applyResourcesToProcess", "finalize", "initialize",
                                   "processMessage", "removeResourcesFromProcess"));
    EXPECT_EQ(exports->NumberOfFunctions, 5u);

    const auto* import = directory<IMAGE_IMPORT_DESCRIPTOR>(dll, IMAGE_DIRECTORY_ENTRY_IMPORT);
    ASSERT_NE(import->Name, 0u);
    for (; import->Name; ++import) {
        const char* const library = at<char>(dll, import->Name);
        const UniqueModule found(LoadLibraryExA(library, nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32));
        char path[MAX_PATH] = {};
        GetModuleFileNameA(found.get(), path, MAX_PATH);
        EXPECT_THAT(_strlwr(path), HasSubstr(":\\windows\\")) << library;
    }
}

SCENARIO(Boundary, RefusesNullTextsAndUnknownNames) {
    host.initialize();
    const Message message{.name = L"IsQuitEnabled"};
    const auto expectRefused = [&](const HostCommand* command) {
        FreeReplyFunc freeReply = [](const wchar_t*) { return true; };
        EXPECT_STREQ(host.exports().processMessage(command, &freeReply), L"InvalidArguments");
        EXPECT_EQ(freeReply, nullptr);
        EXPECT_STREQ(host.exports().processMessage(command, nullptr), L"InvalidArguments");
    };
    expectRefused(nullptr);
    for (const auto text :
         {&HostCommand::targetType, &HostCommand::targetID, &HostCommand::targetVersion,
          &HostCommand::targetInstanceID, &HostCommand::sourceID, &HostCommand::sourceVersion,
          &HostCommand::sourceInstanceID, &HostCommand::message, &HostCommand::xmlData}) {
        HostCommand command = message.toCommand();
        command.*text = nullptr;
        expectRefused(&command);
    }
    EXPECT_EQ(countLogged(10, L"handle ~> IsQuitEnabled"), 0u);

    // The request id may be null, and in a record of version 1 it is not there at all.
    for (const auto& [version, requestId] : {std::pair{2, 0}, std::pair{1, 1}}) {
        HostCommand command = message.toCommand();
        command.version = version;
        command.requestID = reinterpret_cast<const wchar_t*>(requestId);
        FreeReplyFunc freeReply = nullptr;
        const wchar_t* const reply = host.exports().processMessage(&command, &freeReply);
        EXPECT_STREQ(reply, L"false");
        EXPECT_TRUE(freeReply(reply));
        EXPECT_FALSE(freeReply(nullptr));
    }

    for (const wchar_t* name : {L"", L"isquitenabled", L"IsQuitEnabled ", L"%s%s%n"})
        EXPECT_EQ(call(name), L"MethodNotFoundError");
    EXPECT_EQ(countLogged(10, L"handle ~> %s%s%n"), 1u);
}

SCENARIO(Boundary, ExportsMayBeCalledInAnyOrder) {
    const Host::Exports& dll = host.exports();
    const HostInterface noCallbacks{};
    host.uiThread().run([&] {
        EXPECT_EQ(dll.finalize(), 0);
        EXPECT_EQ(dll.removeResourcesFromProcess(), 0);
        EXPECT_EQ(dll.initialize(nullptr, &noCallbacks), 0);
        EXPECT_EQ(dll.initialize(L"<CommandLineArguments/>", nullptr), 0);
    });
    EXPECT_EQ(call(L"EnableQuit"), L"true");
    EXPECT_EQ(call(L"GetOSLocale"), L"en_US");
    EXPECT_THAT(host.journal().log(), IsEmpty());

    host.initialize();
    EXPECT_EQ(call(L"IsQuitEnabled"), L"true") << "initialize keeps the context that it finds";
    host.finalize();
    host.finalize();
    EXPECT_EQ(countLogged(10, L"ApplicationContext: Destructed..."), 1u);

    startSignedIn();
    EXPECT_TRUE(findView(window, L"HomePanel_UI"));
}

SCENARIO(Boundary, LogsItsStartAndItsEnd) {
    host.initialize();
    EXPECT_EQ(call(L"IsQuitEnabled"), L"false");
    host.finalize();

    Texts lines;
    for (const LogLine& line : host.journal().log()) {
        lines.push_back(std::to_wstring(line.level) + L' ' + line.component + L'/' + line.classTag +
                        L": " + line.text);
    }
    // No service was launched, so there is no launch event to destroy.
    EXPECT_THAT(
        lines,
        ElementsAre(L"10 q7vantix/ApplicationContext: Begin constructor...",
                    L"10 q7vantix/ExternalGateway: Constructor...",
                    L"10 q7vantix/ApplicationContext: End constructor...",
                    L"10 q7vantix/q7vantixexternal: intialization complete",
                    L"10 q7vantix/q7vantixexternal: begin processMessage",
                    L"10 q7vantix/MessageHandler: handle ~> IsQuitEnabled",
                    L"10 q7vantix/q7vantixexternal: finalize...",
                    L"10 q7vantix/ExternalGateway: Destructor...",
                    L"50 QUOBUtils/QUOBEvents: NULL QUOB_Event_t object passed in DestroyEvent ",
                    L"10 q7vantix/ApplicationContext: ApplicationContext: Destructed..."));
}

SCENARIO(Boundary, TheResourceExportsAddTheFontsOnceAndTakeThemAway) {
    const FontLedger fonts;
    const Host::Exports& dll = host.exports();
    EXPECT_EQ(dll.applyResourcesToProcess(), 0);
    const std::size_t embedded = fonts.live();
    EXPECT_EQ(embedded, 16u);
    dll.applyResourcesToProcess();
    EXPECT_EQ(fonts.live(), embedded) << "the second call keeps no fonts of the first";
    EXPECT_EQ(dll.removeResourcesFromProcess(), 0);
    EXPECT_EQ(fonts.live(), 0u);
    dll.removeResourcesFromProcess();
    EXPECT_EQ(fonts.strays(), 0);
    EXPECT_THAT(host.journal().log(), IsEmpty()) << "nothing is logged before initialize";
}

SCENARIO(Boundary, FinalizeRemovesTheWindowTheTrayIconAndTheFonts) {
    const FontLedger fonts;
    startSignedIn();
    EXPECT_TRUE(hasTrayIcon(window));
    host.exports().removeResourcesFromProcess();  // those that the host had added
    EXPECT_EQ(fonts.live(), 16u) << "the main window's";
    EXPECT_THAT(localization.unknownKeys(), IsEmpty());
    host.finalize();
    EXPECT_FALSE(IsWindow(window));
    EXPECT_FALSE(hasTrayIcon(window));
    EXPECT_EQ(countLogged(50, L"NULL QUOB_Event_t object passed in DestroyEvent "), 0u)
        << "the launch of the service left an event";
    EXPECT_EQ(fonts.live(), 0u);
    EXPECT_EQ(fonts.strays(), 0);
}

// Here and below, the host counts whatever is sent after finalize as a fault.
SCENARIO(Boundary, FinalizeLetsARunningHandlerEnd) {
    startSignedIn();
    Gate gate(host, L"GetValue");
    auto reply = callOnOtherThread(L"CreateGeneralPrefsView");
    gate.awaitReached();
    host.finalize();
    gate.open();
    EXPECT_EQ(replyOf(reply), L"<undefined/>");
}

SCENARIO(Boundary, FinalizeEndsOpenDialogsAndMenus) {
    const std::pair<const wchar_t*, std::wstring> openers[] = {
        {L"ShowAlertWithList", alert(L"Ask")},
        {L"ShowAuthenticationPrompt", L""},
        {L"ShowFileOpenDialog", L""},
        {L"HandleSettingsClick", L"<data><xpos>9</xpos><ypos>9</ypos></data>"},
    };
    // On the UI thread, as the host is asked to, finalize comes inside the window's own loop.
    for (const bool onUiThread : {false, true}) {
        for (const auto& [name, xml] : openers) {
            SCOPED_TRACE(toUtf8(name) + (onUiThread ? " on the UI thread" : ""));
            host.journal().forgetMessages();
            start();
            std::future<std::wstring> reply;
            if (onUiThread) {
                const auto answered = std::make_shared<std::promise<std::wstring>>();
                reply = answered->get_future();
                host.uiThread().post([this, answered, message = std::wstring(name), payload = xml] {
                    answered->set_value(call(message, payload));
                });
            } else {
                reply = callOnOtherThread(name, xml);
            }
            await(L"it to open", [] {
                return findDialog(IDCANCEL) || openMenu() || findDialog(IDC_CREDENTIALS_OK);
            });
            settle();
            host.finalize();
            EXPECT_NE(replyOf(reply), L"<error/>");
            await(L"the window to go", [&] { return !IsWindow(window); });
        }
    }
}

// A host that restarts the applet posts itself the step, which its own loop is to run once
// finalize has returned. Here finalize has a thread to wait for meanwhile, which only that step
// lets go.
SCENARIO(Boundary, ARestartPostedDuringFinalizeWaitsForItAndLivesWhole) {
    start();
    Gate progress(host, L"SelfUpdate");
    call(L"SelfUpdateMessage", installationStart(10));
    progress.awaitReached();
    std::atomic<bool> finalized = false;
    host.uiThread().run([&] {
        host.uiThread().post([&] {
            EXPECT_TRUE(finalized) << "the step ran inside finalize";
            progress.open();
            host.initialize();
        });
        host.finalize();
        finalized = true;
    });
    settle();
    forget();

    launchAndSettle();
    businessLogic.setSignedIn(true);
    call(L"SignInComplete");
    awaitSent(L"any.qlnc.app.SignedIn");
    settle();
    EXPECT_TRUE(findView(window, L"HomePanel_UI"));
}

SCENARIO(Boundary, MessagesBetweenFinalizeAndInitializeOpenNothingAndStartNothing) {
    start();
    host.finalize();
    settle();
    const ProcessCensus before;
    for (const auto& [name, xml] : {
             std::pair<std::wstring, std::wstring>{L"ShowAlertWithList",
                                                   L"<AlertWithList><type>0</type><heading>Late"
                                                   L"</heading></AlertWithList>"},
             {L"PreQLNCStartedUp", L"<CommandLineArguments/>"},
             {L"SelfUpdateMessage", installationStart(10)},
             {L"IsQuitEnabled", L""},
         })
        EXPECT_EQ(call(name, xml), L"<undefined/>") << toUtf8(name);
    settle();
    EXPECT_EQ(ProcessCensus(), before);
    EXPECT_EQ(countLogged(10, L"Begin constructor..."), 1u);

    startSignedIn();
    EXPECT_TRUE(findView(window, L"HomePanel_UI"));
}

// The UIManager outlives finalize, and so does the GUID of the last life's view, which the next
// "CreateView" names as the one to replace. A sign-in that comes before the new life has a view of
// its own, before the launch or inside it, has the view that the launch makes initialised instead;
// a request to initialise before then has no view to go to.
SCENARIO(Boundary, ASignInBeforeANewLifeHasItsViewInitialisesThatLifesViewOnly) {
    Guarded<Texts> created;  // the main views
    host.filterReplies([&](const Message& message, std::wstring reply) {
        if (message.name == L"CreateView" && message.receiver() == kUiCoreId)
            created.with([&](Texts& guids) { guids.push_back(reply); });
        return reply;
    });
    // Nobody is signed in by the time the start-up asks again, so only this sign-in initialises.
    const auto signIn = [this] {
        callFromLogic(L"SignInComplete");
        businessLogic.setSignedIn(false);
    };
    startSignedIn();
    for (const wchar_t* inside : {L"", L"GetAppletRelationshipInfo"}) {
        SCOPED_TRACE(*inside ? "inside the launch's " + toUtf8(inside) : "before the launch");
        const Texts earlier = created.get();
        host.finalize();
        forget();
        const std::size_t signInPages = countLogged(10, L"ShowKdpView");
        host.initialize();
        businessLogic.setSignedIn(true);
        if (*inside) {
            deliverInside(inside, signIn);
        } else {
            signIn();
            call(L"InitView");
        }
        window = launch();
        awaitLogged(10, L"ShowKdpView", signInPages + 1);
        settle();

        // The service's first announcement in a process that has seen one makes a view again.
        const Texts views = created.get();
        ASSERT_GT(views.size(), earlier.size());
        const std::wstring launchView = views[earlier.size()];
        EXPECT_EQ(textIn(awaitSent(L"CreateView"), L"/xmldata/oldguid"), earlier.back());
        Texts initialised;
        for (const Message& init : sent(L"INIT"))
            initialised.push_back(textIn(init, L"/xmldata/guid"));
        EXPECT_THAT(initialised, ElementsAre(launchView));
    }
}

// The host gives up its own reference on the DLL and the one that the DLL keeps on itself, while
// two threads of the applet are still inside its calls.
SCENARIO(Boundary, ThreadsInsideHostCallsShareOnePatienceAndKeepTheDllLoaded) {
    start();
    Gate first(host, L"SelfUpdate");
    call(L"SelfUpdateMessage", installationStart(10));
    first.awaitReached();
    call(L"SelfUpdateMessage", progress(50));  // stops the first thread, which stays in its call
    Gate second(host, L"SelfUpdate");
    call(L"SelfUpdateMessage", installationStart(60));
    second.awaitReached();

    const DWORD began = GetTickCount();
    host.finalize();
    EXPECT_LT(GetTickCount() - began, 15000u) << "the patience of 10 s is for all threads at once";

    const HMODULE dll = GetModuleHandleW(L"Vantix.dll");
    host.unload();
    FreeLibrary(dll);
    EXPECT_EQ(GetModuleHandleW(L"Vantix.dll"), dll) << "its threads hold it";
    first.open();
    second.open();
    await(L"the DLL to be unloaded", [] { return !GetModuleHandleW(L"Vantix.dll"); });
}

SCENARIO(Boundary, TheViewCallbackTakesAnyTextAtAnyTime) {
    startAtSignInPage();
    const auto callback = reinterpret_cast<int (*)(const wchar_t*, const wchar_t*)>(
        StringUtils::StringToInt(textIn(awaitSent(L"CreateView", 2), L"/xmldata/callbackFnPtr")));
    forget();

    EXPECT_EQ(callback(L"PageSays", kAwkward), 0);
    EXPECT_EQ(callback(nullptr, nullptr), 0);
    EXPECT_EQ(awaitSent(L"PageSays").source,
              (Identity{L"Q7Container_UI", L"1.0", kAppletInstance}));
    expectSent({{L"Q7Container_BL PageSays async",
                 L"<msgData><data>" + kAwkwardXml + L"</data></msgData>"},
                {L"Q7Container_BL  async", L"<msgData><data/></msgData>"}});

    host.finalize();
    EXPECT_EQ(callback(L"PageSays", L"late"), 0);
    EXPECT_EQ(countLogged(10, L"Begin constructor..."), 1u);
}

}  // namespace
}  // namespace vantix::test
