#include "support/ProcessUtils.h"

#include <lmcons.h>
#include <shellapi.h>
#include <shlobj.h>
#include <shlwapi.h>
#include <tlhelp32.h>

#include <cstdio>
#include <memory>

#include "framework/Handles.h"
#include "support/FileUtils.h"
#include "support/Log.h"
#include "support/StringUtils.h"

namespace vantix::ProcessUtils {
namespace {

constexpr Logger logger = utilsLogger(L"ProcessUtils");

constexpr DWORD kInspectRights = SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_VM_READ;
constexpr UINT kKilledExitCode = 9;
constexpr DWORD kKillWaitMs = 5000;

std::vector<PROCESSENTRY32W> runningProcesses() {
    std::vector<PROCESSENTRY32W> processes;
    const UniqueHandle snapshot = adoptHandle(CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0));
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (bool found = snapshot && Process32FirstW(snapshot.get(), &entry); found;
         found = Process32NextW(snapshot.get(), &entry))
        processes.push_back(entry);
    return processes;
}

// A process whose path cannot be read counts as under the prefix.
bool isUnderPrefix(HANDLE process, const wchar_t* prefix) {
    wchar_t image[MAX_PATH] = {};
    DWORD size = MAX_PATH;
    if (!QueryFullProcessImageNameW(process, 0, image, &size))
        return true;

    const std::size_t length = std::wcslen(prefix);
    wchar_t resolved[MAX_PATH] = {};
    StringUtils::StrCpy(resolved, prefix, length);
    // Not every version of the shell exports it by name.
    const FARPROC resolve = GetProcAddress(GetModuleHandleW(L"shell32"), MAKEINTRESOURCEA(51));
    if (resolve)
        reinterpret_cast<decltype(&PathResolve)>(reinterpret_cast<void*>(resolve))(
            resolved, nullptr, PRF_REQUIREABSOLUTE);
    return _wcsnicmp(image, resolved, length) == 0;
}

}  // namespace

std::wstring QuotePath(const std::wstring& path) {
    if (path.starts_with(L'"') || path.find(L' ') == std::wstring::npos)
        return path;
    return L'"' + path + L'"';
}

std::wstring QuoteArgument(const std::wstring& argument) {
    if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos)
        return argument;

    // Backslashes are special only before a quote, the closing one included.
    std::wstring quoted = L"\"";
    std::size_t backslashes = 0;
    for (const wchar_t character : argument) {
        if (character == L'"')
            quoted.append(backslashes + 1, L'\\');
        backslashes = character == L'\\' ? backslashes + 1 : 0;
        quoted += character;
    }
    return quoted.append(backslashes, L'\\') + L'"';
}

bool LaunchProcess(const std::wstring& executable, const std::vector<std::wstring>& arguments,
                   DWORD& errorCode, DWORD creationFlags) {
    std::wstring commandLine = QuotePath(executable);
    for (const std::wstring& argument : arguments)
        commandLine += L' ' + QuoteArgument(argument);

    std::wstring folder = executable;
    if (!FileUtils::RemoveFileSpec(folder)) {
        errorCode = GetLastError();
        return false;
    }

    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, creationFlags,
                        nullptr, folder.c_str(), &startup, &started)) {
        errorCode = GetLastError();
        logger.error(L"CreateProcess failed! Error: %u", errorCode);
        return false;
    }
    const UniqueHandle process(started.hProcess);
    const UniqueHandle thread(started.hThread);
    AllowSetForegroundWindow(started.dwProcessId);
    errorCode = 0;
    return true;
}

std::wstring WithTrackingQuery(std::wstring url) {
    const std::size_t query = url.find(L'?');
    if (query == std::wstring::npos)
        url += L'?';
    else if (query + 1 != url.size())
        url += L'&';
    return url + L"mv=product&mv2=qlnc";
}

bool OpenURLInBrowser(const std::wstring& url) {
    if (url.empty() || !UrlIsW(url.c_str(), URLIS_URL))
        return false;
    // Without the shell's own error box, which would block the calling handler.
    const std::wstring target = WithTrackingQuery(url);
    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof request;
    request.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOASYNC;
    request.lpVerb = L"open";
    request.lpFile = target.c_str();
    request.nShow = SW_SHOWNORMAL;
    return ShellExecuteExW(&request);
}

bool GetCurrentUserName(std::wstring& name) {
    wchar_t buffer[UNLEN + 1] = {};
    DWORD size = std::size(buffer);
    if (!GetUserNameW(buffer, &size))
        return false;
    name = buffer;
    return true;
}

bool GetTokenUserAndDomain(HANDLE token, std::wstring& user, std::wstring& domain) {
    user.clear();
    domain.clear();
    DWORD size = 0;
    if (!token || (!GetTokenInformation(token, TokenUser, nullptr, 0, &size) &&
                   GetLastError() != ERROR_INSUFFICIENT_BUFFER))
        return false;
    // From the process heap, so that a failed allocation is an answer and not an exception.
    const auto free = [](void* block) { HeapFree(GetProcessHeap(), 0, block); };
    const std::unique_ptr<void, decltype(free)> record(
        HeapAlloc(GetProcessHeap(), HEAP_ZERO_MEMORY, size), free);
    if (!record || !GetTokenInformation(token, TokenUser, record.get(), size, &size))
        return false;

    wchar_t userName[UNLEN + 1] = {};
    wchar_t domainName[UNLEN + 1] = {};
    DWORD userSize = std::size(userName);
    DWORD domainSize = std::size(domainName);
    SID_NAME_USE use{};
    if (!LookupAccountSidW(nullptr, static_cast<TOKEN_USER*>(record.get())->User.Sid, userName,
                           &userSize, domainName, &domainSize, &use)) {
        if (const unsigned error = GetLastError(); error != ERROR_NONE_MAPPED) {
            logger.error(L"LookupAccountSid Error %u\n", error);
            std::printf("LookupAccountSid Error %u\n", error);
        }
        return false;
    }
    user = userName;
    domain = domainName;
    return true;
}

bool IsProcessOwnedByUser(DWORD processId, const std::wstring& user) {
    if (user.empty())
        return true;
    const UniqueHandle process(OpenProcess(PROCESS_QUERY_INFORMATION, FALSE, processId));
    UniqueHandle token;
    if (!process || !OpenProcessToken(process.get(), TOKEN_QUERY, Out(token)))
        return false;
    std::wstring owner;
    std::wstring domain;
    return GetTokenUserAndDomain(token.get(), owner, domain) && owner == user;
}

int CountProcessesForUser(const std::wstring& executable, const std::wstring& user) {
    int count = 0;
    for (const PROCESSENTRY32W& process : runningProcesses()) {
        if (_wcsicmp(process.szExeFile, executable.c_str()) == 0 &&
            IsProcessOwnedByUser(process.th32ProcessID, user))
            ++count;
    }
    return count;
}

int CountProcessesForCurrentUser(const std::wstring& executable) {
    std::wstring user;
    GetCurrentUserName(user);
    return CountProcessesForUser(executable, user);
}

int KillProcessesForUser(const std::wstring& executable, const wchar_t* pathPrefix,
                         const std::wstring& user, const StopSignal& stop) {
    int ended = 0;
    bool failed = false;
    for (const PROCESSENTRY32W& entry : runningProcesses()) {
        if (entry.szExeFile != executable)
            continue;
        if (stop.requested())
            return -1;

        EnableDebugPrivilege();
        const DWORD id = entry.th32ProcessID;
        UniqueHandle process(OpenProcess(kInspectRights, FALSE, id));
        if (!process || (pathPrefix && !isUnderPrefix(process.get(), pathPrefix)) ||
            !IsProcessOwnedByUser(id, user))
            continue;

        // Opened while the first handle still keeps the id from being used again.
        const UniqueHandle victim(OpenProcess(kInspectRights | PROCESS_TERMINATE, FALSE, id));
        if (!victim) {
            logger.error(L"Not able to kill process: %s Error: %u", executable, GetLastError());
            continue;
        }
        process.reset();

        if (!TerminateProcess(victim.get(), kKilledExitCode))
            failed = true;
        const DWORD waited = stop.waitFor(victim.get(), kKillWaitMs);
        if (waited == WAIT_FAILED || waited == WAIT_TIMEOUT)
            failed = true;
        else
            ++ended;
        logger.milestone(L"Killing Process:%s Error: %u", executable, GetLastError());
    }
    return failed ? -1 : ended;
}

int KillProcessesForCurrentUser(const std::wstring& executable, const wchar_t* pathPrefix,
                                const StopSignal& stop) {
    std::wstring user;
    if (!GetCurrentUserName(user) || user.empty())
        return -1;
    return KillProcessesForUser(executable, pathPrefix, user, stop);
}

bool EnableDebugPrivilege() {
    UniqueHandle token;
    if (!OpenProcessToken(GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES, Out(token)))
        return false;
    TOKEN_PRIVILEGES privileges{};
    privileges.PrivilegeCount = 1;
    privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
    return LookupPrivilegeValueW(nullptr, L"SeDebugPrivilege", &privileges.Privileges[0].Luid) &&
           AdjustTokenPrivileges(token.get(), FALSE, &privileges, 0, nullptr, nullptr);
}

}  // namespace vantix::ProcessUtils
