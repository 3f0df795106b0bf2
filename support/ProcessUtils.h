#pragma once

#include <windows.h>

#include <string>
#include <vector>

#include "support/StopSignal.h"

namespace vantix::ProcessUtils {

// Wraps a path with a blank in quotes, unless it starts with one.
std::wstring QuotePath(const std::wstring& path);

// The form in which a text reaches a child process unchanged, as exactly one argument.
std::wstring QuoteArgument(const std::wstring& argument);

// Starts an executable in its own folder and does not wait for it.
bool LaunchProcess(const std::wstring& executable, const std::vector<std::wstring>& arguments,
                   DWORD& errorCode, DWORD creationFlags);

// The URL with the product's tracking query added.
std::wstring WithTrackingQuery(std::wstring url);

// False for a text that is no URL, and when the shell cannot open it.
bool OpenURLInBrowser(const std::wstring& url);

bool GetCurrentUserName(std::wstring& name);
bool GetTokenUserAndDomain(HANDLE token, std::wstring& user, std::wstring& domain);

// Here and below, an empty user name stands for every user.
bool IsProcessOwnedByUser(DWORD processId, const std::wstring& user);

// The executable's name matches in any case.
int CountProcessesForUser(const std::wstring& executable, const std::wstring& user);
int CountProcessesForCurrentUser(const std::wstring& executable);

// Ends the processes of exactly this name whose image path starts with `pathPrefix`, if one is
// given, and waits for each. Returns how many ended, or -1 when one did not or a stop came.
int KillProcessesForUser(const std::wstring& executable, const wchar_t* pathPrefix,
                         const std::wstring& user, const StopSignal& stop = StopSignal::never());

// Ends nothing and returns -1 when the user's name cannot be had.
int KillProcessesForCurrentUser(const std::wstring& executable, const wchar_t* pathPrefix,
                                const StopSignal& stop = StopSignal::never());

bool EnableDebugPrivilege();

}  // namespace vantix::ProcessUtils
