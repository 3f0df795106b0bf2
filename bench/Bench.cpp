// Measures the release DLL, each figure beside a floor from the same run. Ratios carry over to
// other machines; the times do not. The output fits in 80 columns.
#include <windows.h>

#include <msxml2.h>
#include <wrl/client.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "bench/InstantHost.h"
#include "devhost/service/Protocol.h"
#include "support/ProcessUtils.h"
#include "tests/common/HeapInUse.h"
#include "tests/scenarios/MessageNames.h"

namespace vantix::bench {
namespace {

using Work = std::function<void()>;

constexpr wchar_t kAlert[] =
    L"<AlertData><visibilityState>generic</visibilityState><showIcon>true</showIcon>"
    L"<iconType>warn</iconType><alertText>The server cannot be reached.</alertText>"
    L"<isModal>true</isModal><onActionMessage>OnRetry</onActionMessage><context>sync</context>"
    L"<okText>Retry</okText><cancelText>Cancel</cancelText><ActionReceiverClientInfo>"
    L"<id>FilesPanel_BL</id><version>1.0</version><instanceId>1</instanceId>"
    L"</ActionReceiverClientInfo></AlertData>";

int rows = 0;
int missedTargets = 0;

double secondsFor(const Work& work, int times = 1) {
    const auto start = std::chrono::steady_clock::now();
    for (int done = 0; done < times; ++done)
        work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / times;
}

// A row is its name on a line of its own, then a line that fills with dots while it is measured
// and ends with the figure, its target and more detail.
const char* openRow = nullptr;

void announce(const char* name) {
    if (openRow == name)
        return;
    std::printf("%s\n  ", name);
    openRow = name;
}

void progress() {
    std::putchar('.');
}

std::string duration(double seconds) {
    char text[32];
    if (seconds >= 1)
        std::snprintf(text, sizeof text, "%.2f s", seconds);
    else if (seconds >= 1e-3)
        std::snprintf(text, sizeof text, "%.1f ms", seconds * 1e3);
    else
        std::snprintf(text, sizeof text, "%.1f us", seconds * 1e6);
    return text;
}

// Every target is a maximum.
void report(const char* name, double figure, double target, const char* unit,
            const std::string& detail = "") {
    announce(name);
    openRow = nullptr;
    ++rows;
    missedTargets += figure > target;
    std::printf(" %.2f %s, at most %g %s: %s%s\n", figure, unit, target, unit,
                figure > target ? "MISSED" : "met", detail.c_str());
}

// The two take turns and each keeps its best round, so that other load on the machine drops out.
// The name says what the work is measured against.
void compare(const char* name, double target, const std::function<double()>& work,
             const std::function<double()>& floor) {
    announce(name);
    double best = 1e9;
    double bestFloor = 1e9;
    for (int round = 0; round < 15; ++round) {
        best = std::min(best, work());
        bestFloor = std::min(bestFloor, floor());
        progress();
    }
    report(name, best / bestFloor, target, "x",
           " (" + duration(best) + " against " + duration(bestFloor) + ")");
}

void measureDispatch() {
    const HostCommand command = host::commandFor(L"IsQuitEnabled", L"");
    std::map<std::wstring, const wchar_t*> replies;
    for (const wchar_t* name : test::kMessageNames)
        replies.emplace(name, L"false");

    const auto floor = [&] {
        const std::wstring texts[] = {command.message,          command.targetType,
                                      command.targetID,         command.targetVersion,
                                      command.targetInstanceID, command.sourceID,
                                      command.sourceVersion,    command.sourceInstanceID,
                                      command.requestID,        command.xmlData};
        asm volatile("" : : "r"(texts) : "memory");  // or the copies are optimised away
        std::free(_wcsdup(replies.find(texts[0])->second));
    };
    compare(
        "IsQuitEnabled against copying its texts and looking up a reply", 2,
        [&] { return secondsFor([&] { host::send(command); }, 5000); },
        [&] { return secondsFor(floor, 5000); });
}

void measureRelay() {
    const auto floor = [] {
        CLSID documentClass{};
        Microsoft::WRL::ComPtr<IXMLDOMDocument> document;
        CLSIDFromProgID(L"MSXML2.DOMDocument.3.0", &documentClass);
        if (FAILED(CoCreateInstance(documentClass, nullptr, CLSCTX_ALL, IID_IXMLDOMDocument,
                                    &document)))
            throw std::runtime_error("There is no MSXML");
        const BSTR text = SysAllocString(kAlert);
        VARIANT_BOOL loaded = VARIANT_FALSE;
        document->loadXML(text, &loaded);
        SysFreeString(text);
    };
    compare(
        "ShowAlert relayed to the view against parsing its payload once", 9,
        [] { return secondsFor([] { host::send(L"ShowAlert", kAlert); }, 50); },
        [&] { return secondsFor(floor, 200); });
}

void measureViewCreation() {
    host::watchLogFor(L"Ping >>");
    host::send(L"PreQLNCStartedUp");
    host::awaitWatchedLine();

    // From the second on, each of the service's announcements creates the view again.
    host::send(L"any.plov.app.Launched");
    const auto createWith = [](int panels) {
        host::setPanelCount(panels);
        return secondsFor([] { host::send(L"any.plov.app.Launched"); }, 200 / panels);
    };
    compare(
        "createView, 100 panels against 10", 12, [&] { return createWith(100); },
        [&] { return createWith(10); });
}

// As a list alert usually reads: each entry a name, what went wrong, and what to do about it.
std::wstring listAlertOf(int entries) {
    std::wstring alert =
        L"<AlertWithList><type>float</type><heading>Some files did not sync"
        L"</heading><okText>Close</okText><messages>";
    for (int entry = 0; entry < entries; ++entry)
        alert += L"<message><heading>Report " + std::to_wstring(entry) +
                 L".pdf</heading><subHeading>The folder is full.</subHeading><linkText>Free up "
                 L"space</linkText></message>";
    return alert + L"</messages></AlertWithList>";
}

// Until it has been painted: the message, then what it left for the thread's loop.
double secondsToOpenListAlert(const std::wstring& alert) {
    return secondsFor([&] {
        host::send(L"ShowAlertWithList", alert.c_str());
        for (MSG message; PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE);)
            DispatchMessageW(&message);
    });
}

// Best of three: a round of 10,000 entries takes seconds.
void measureListAlert() {
    const char* name = "list alert, 10,000 entries against 1,000";
    announce(name);
    const auto bestOf = [](int entries) {
        const std::wstring alert = listAlertOf(entries);
        double best = 1e9;
        for (int round = 0; round < 3; ++round) {
            best = std::min(best, secondsToOpenListAlert(alert));
            progress();
        }
        return best;
    };
    const double small = bestOf(1000);
    const double large = bestOf(10000);
    report(name, large / small, 12, "x",
           " (" + duration(large) + " against " + duration(small) + ")");
}

// Each round in an applet of its own, whose list alert is new or has one of the same size to
// replace.
void measureReplacedListAlert() {
    const char* name = "list alert, 10,000 entries replacing 10,000, against a first one";
    announce(name);
    const std::wstring alert = listAlertOf(10000);
    const auto bestOf = [&](bool replacing) {
        double best = 1e9;
        for (int round = 0; round < 3; ++round) {
            host::initialize();
            if (replacing)
                secondsToOpenListAlert(alert);
            best = std::min(best, secondsToOpenListAlert(alert));
            host::finalize();
            progress();
        }
        return best;
    };
    const double first = bestOf(false);
    const double replacing = bestOf(true);
    report(name, replacing / first, 1.5, "x",
           " (" + duration(replacing) + " against " + duration(first) + ")");
}

void measureHeap() {
    const HostCommand mix[] = {
        host::commandFor(L"IsQuitEnabled", L""),
        host::commandFor(L"ShowAlert", kAlert),
        host::commandFor(L"GetPreferenceValueForKey", L"<prefs><key>k</key></prefs>"),
        host::commandFor(L"UpdateDock", L"<Dock><count>1</count></Dock>"),
        host::commandFor(L"ShowTab", L"<data><TabId>"),
        host::commandFor(L"NoSuchMessage", L""),
    };
    const char* name = "Heap growth over 100,000 messages";
    announce(name);
    std::int64_t early = 0;
    for (int sent = 0; sent < 100000; ++sent) {
        if (sent == 1000)
            early = test::heapInUse();
        if (sent % 10000 == 0)
            progress();
        host::send(mix[sent % std::size(mix)]);
    }
    report(name, static_cast<double>(test::heapInUse() - early) / 1024, 64, "KB");
}

void killService() {
    ProcessUtils::KillProcessesForCurrentUser(devhost::service::kServiceExecutable, nullptr);
    ProcessUtils::KillProcessesForCurrentUser(devhost::service::kBrokerExecutable, nullptr);
}

// `begin` leads to a wait, which the line announces. A handler that waits runs on another thread,
// and counts until it has returned.
void measureFinalize(
    const char* name, const wchar_t* line, const Work& begin, const Work& handler = [] {}) {
    killService();
    host::initialize();
    host::watchLogFor(line);
    begin();
    std::thread other(handler);
    host::awaitWatchedLine();
    report(name, secondsFor([&] {
               host::finalize();
               other.join();
           }),
           1, "s");
}

// The stand-in service finds no host here, so it never announces itself.
void measureFinalize() {
    const Work launch = [] { host::send(L"PreQLNCStartedUp"); };
    measureFinalize("finalize in the acknowledgement wait", L"Inside threadWaitingForKRVAck...",
                    launch);
    measureFinalize("finalize in a recovery", L"Killing Process", launch);
    measureFinalize("finalize in the pseudo progress", L"psuedo progress", [] {
        host::send(L"SelfUpdateMessage",
                   L"<data><IPCPackageInstallationStart>true</IPCPackageInstallationStart>"
                   L"<progressVal>1</progressVal></data>");
    });
    measureFinalize("finalize after a list alert of 10,000 entries", L"handle ~>",
                    [] { secondsToOpenListAlert(listAlertOf(10000)); });
    measureFinalize(
        "finalize in a hidden launch's wait", L"KRV is not running", [] {},
        [] {
            host::send(
                L"PreQLNCStartedUp",
                L"<CommandLineArguments><closeWindow>true</closeWindow></CommandLineArguments>");
        });
    killService();
}

// A tree of shared panels is walked once per name, not once per path: twice the levels cost next
// to nothing more, and the view is told of each panel once.
void measureSharedTreeLaunch() {
    struct Launch {
        double seconds = 1e9;
        std::size_t payload = 0;
    };
    const char* name = "launch, shared tree of 63 rows against 31";
    announce(name);
    const auto launchWith = [](int levels) {
        Launch best;
        for (int round = 0; round < 5; ++round) {
            killService();
            host::initialize();
            host::setSharedTree(levels);
            best.seconds =
                std::min(best.seconds, secondsFor([] { host::send(L"PreQLNCStartedUp"); }));
            best.payload = host::viewPayloadSize();
            host::finalize();
            progress();
        }
        return best;
    };
    const Launch small = launchWith(8);
    const Launch large = launchWith(16);
    report(name, large.seconds / small.seconds, 1.5, "x",
           " (" + duration(large.seconds) + " against " + duration(small.seconds) + ")");
    char detail[64];
    std::snprintf(detail, sizeof detail, " (31 rows: %.1f KB)",
                  static_cast<double>(small.payload * sizeof(wchar_t)) / 1024);
    report("CreateView, shared tree of 63 rows",
           static_cast<double>(large.payload * sizeof(wchar_t)) / 1024, 64, "KB", detail);
    killService();
}

int run() {
    std::printf(
        "Every target is a maximum. A ratio times the work against what its row\n"
        "names, in the same run: it carries over to other machines, the times do not.\n\n");
    CoInitialize(nullptr);  // as a host's UI thread has
    host::initialize();
    measureDispatch();
    measureRelay();
    measureViewCreation();
    measureListAlert();
    measureHeap();
    host::finalize();
    measureReplacedListAlert();
    measureSharedTreeLaunch();
    measureFinalize();
    if (missedTargets == 0)
        std::printf("\nAll %d targets were met.\n", rows);
    else
        std::printf("\n%d of the %d targets were missed.\n", missedTargets, rows);
    return missedTargets == 0 ? 0 : 1;
}

}  // namespace
}  // namespace vantix::bench

int main() try {
    std::setvbuf(stdout, nullptr, _IONBF, 0);
    return vantix::bench::run();
} catch (const std::exception& error) {
    std::printf("error: %s\n", error.what());
    return 1;
}
