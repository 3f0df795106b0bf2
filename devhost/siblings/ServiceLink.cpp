#include "devhost/siblings/ServiceLink.h"

#include "devhost/Await.h"
#include "support/FileUtils.h"
#include "support/ProcessUtils.h"

namespace vantix::devhost {

ServiceLink::ServiceLink(std::function<void(const wchar_t*)> relay) : relay_(std::move(relay)) {
    thread_.run([this] { adopt(createMessageWindow(service::kHostWindowClass, DefWindowProcW)); });
}

ServiceLink::~ServiceLink() {
    thread_.run([this] { destroy(); });
}

void ServiceLink::start() {
    const int before = announcements_;
    DWORD error = 0;
    ProcessUtils::LaunchProcess(
        FileUtils::GetInstallDirectory() + L"\\KRV\\" + service::kServiceExecutable, {}, error, 0);
    await(L"the service", [&] {
        return silent_ ? service::findWindow(service::kServiceWindowClass) != nullptr
                       : announcements_ > before;
    });
}

void ServiceLink::request(service::Request request) const {
    if (const HWND window = service::findWindow(service::kServiceWindowClass))
        PostMessageW(window, request, 0, 0);
}

bool ServiceLink::isRunning() {
    return ProcessUtils::CountProcessesForCurrentUser(service::kServiceExecutable) > 0;
}

void ServiceLink::killAll() {
    // The service first, or it could still start its broker.
    ProcessUtils::KillProcessesForCurrentUser(service::kServiceExecutable, nullptr);
    ProcessUtils::KillProcessesForCurrentUser(service::kBrokerExecutable, nullptr);
}

LRESULT ServiceLink::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COPYDATA)
        return Window::WindowProc(message, wParam, lParam);

    const auto& report = *reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    if (report.dwData == service::kStarted) {
        commandLines_.with([&](auto& lines) {
            lines.emplace_back(static_cast<const wchar_t*>(report.lpData),
                               report.cbData / sizeof(wchar_t));
        });
    } else if (report.dwData == service::kLaunched) {
        relay_(L"any.plov.app.Launched");
        ++announcements_;
    } else if (report.dwData == service::kPingAnswered) {
        relay_(L"qlui.app.PingResponse");
    }
    return !silent_;
}

}  // namespace vantix::devhost
