// Stands in for the background service. A second start only reports its command line. With no host
// to talk to, the service stays alive and silent.
#include <string>

#include "devhost/service/Protocol.h"
#include "support/FileUtils.h"
#include "support/ProcessUtils.h"

namespace vantix::devhost::service {
namespace {

// True only when a host exists and answers TRUE. The size is in bytes and leaves out the
// terminating zero, so the receiver has to go by cbData. SendMessageW returns after the host is
// done, which keeps `text` alive long enough.
bool report(Report kind, std::wstring text = {}) {
    const HWND host = findWindow(kHostWindowClass);
    COPYDATASTRUCT data{kind, static_cast<DWORD>(text.size() * sizeof(wchar_t)), text.data()};
    return host && SendMessageW(host, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&data));
}

bool startBroker() {
    std::wstring path;
    DWORD error = 0;
    return FileUtils::GetProcessDirectory(path) && FileUtils::AppendPath(path, kBrokerExecutable) &&
           ProcessUtils::LaunchProcess(path, {}, error, 0);
}

bool createWindow() {
    WNDCLASSW description{};
    description.lpfnWndProc = DefWindowProcW;
    description.lpszClassName = kServiceWindowClass;
    return RegisterClassW(&description) && CreateWindowW(kServiceWindowClass, L"", 0, 0, 0, 0, 0,
                                                         HWND_MESSAGE, nullptr, nullptr, nullptr);
}

int run() {
    const bool isFirst = claimName(kServiceWindowClass);
    // Comes before the check for a first start, because a second start has to report its command
    // line too.
    const bool speaks = report(kStarted, GetCommandLineW());
    if (!isFirst)
        return 0;
    if (!startBroker() || !createWindow())
        return 1;
    // Sent after createWindow(), so the host can already find the window and post requests to it.
    if (speaks)
        report(kLaunched);

    MSG message;
    // Requests are handled here and not dispatched. After kHang the loop never turns again, so
    // even kDie goes unread and the process has to be killed.
    while (GetMessageW(&message, nullptr, 0, 0) > 0 && message.message != kDie) {
        if (message.message == kPing && speaks)
            report(kPingAnswered);
        else if (message.message == kHang)
            Sleep(INFINITE);
    }
    return 0;
}

}  // namespace
}  // namespace vantix::devhost::service

int main() {
    return vantix::devhost::service::run();
}
