// How the stand-in for the background service and the development host talk: each has a
// message-only window that the other finds by its class.
#pragma once

#include <windows.h>

namespace vantix::devhost::service {

inline constexpr wchar_t kServiceExecutable[] = L"Morva Desktop Service.exe";
inline constexpr wchar_t kBrokerExecutable[] = L"MorvaIPCBroker.exe";

inline constexpr wchar_t kServiceWindowClass[] = L"Vantix.DevHost.Service";
inline constexpr wchar_t kHostWindowClass[] = L"Vantix.DevHost.ServiceLink";

// Posted to the service.
enum Request : UINT { kPing = WM_APP, kHang, kDie };

// Sent to the host as the `dwData` of a WM_COPYDATA.
enum Report : ULONG_PTR {
    kStarted,  // with the command line; unless the host answers TRUE, the service stays silent
    kLaunched,
    kPingAnswered,
};

inline HWND findWindow(const wchar_t* windowClass) {
    return FindWindowExW(HWND_MESSAGE, nullptr, windowClass, nullptr);
}

// Takes a name for the life of the process; false when another process has it.
inline bool claimName(const wchar_t* name) {
    return CreateMutexW(nullptr, FALSE, name) && GetLastError() != ERROR_ALREADY_EXISTS;
}

}  // namespace vantix::devhost::service
