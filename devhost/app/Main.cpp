// Usage: DevHost LOCALE [FOLDER]
//
// Runs the applet until a person quits it. With a folder, goes through it by itself and saves
// screenshots there.
#include <objbase.h>

#include <exception>

#include "devhost/Await.h"
#include "devhost/Suite.h"
#include "devhost/app/LanguagePreference.h"
#include "devhost/app/Tour.h"

namespace vantix::devhost {
namespace {

constexpr int kMilestoneLevel = 30;

void runForPerson(Suite& suite) {
    Journal& journal = suite.host.journal();
    // The journal is read back only by the tour, through Tour::awaitSent, so a run for a person
    // does without the record.
    journal.setRecording(false);
    journal.echoFrom(kMilestoneLevel);
    suite.host.initialize();
    if (!suite.launch())
        throw std::runtime_error("The launch made no window");
    printLine(L"Sign in, then try the menu of the tray icon. Quit from there when you are done.");
    await(
        L"the quit", [&] { return suite.host.uiThread().quitCount(); }, INFINITE);
}

int run(const std::wstring& locale, const wchar_t* screenshotFolder) {
    // Order matters here. The preference is written before Suite is built, and locals end in
    // reverse: the suite goes first, then killAll runs, and the old language is restored last.
    const LanguagePreference language(locale);
    const ScopeExit leaveNoProcess(ServiceLink::killAll);
    Suite suite;
    if (screenshotFolder)
        Tour(suite, screenshotFolder).run();
    else
        runForPerson(suite);

    suite.host.stop();
    // Read after the stop, so that a fault noted while stopping still turns the exit code into 1.
    const std::vector<std::wstring> faults = suite.host.faults();
    for (const std::wstring& fault : faults)
        printLine(L"error: " + fault);
    if (!faults.empty())
        return 1;
    printLine(L"The applet has quit and was finalised.");
    return 0;
}

}  // namespace
}  // namespace vantix::devhost

int wmain(int argc, wchar_t** argv) {
    // Has to come before any window or device context, or Windows would report 96 dpi and scaled
    // coordinates on a high-dpi screen.
    SetProcessDPIAware();
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    try {
        return vantix::devhost::run(argc > 1 ? argv[1] : L"en_US", argc > 2 ? argv[2] : nullptr);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "error: %s\n", error.what());
        return 1;
    }
}
