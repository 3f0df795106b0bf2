// Out-parameters are written only on success, unless a comment says otherwise.
#pragma once

#include <string>

namespace vantix::FileUtils {

// The folder of the host's executable.
bool GetProcessDirectory(std::wstring& out);
bool GetVendorCommonFilesDirectory(std::wstring& out);
bool GetProductDirectory(std::wstring& out);

// The folder above the host's, in which the suite's components stand side by side; empty when it
// cannot be had.
std::wstring GetInstallDirectory();

// The second place for components, shared by the vendor's products; empty when it cannot be had.
std::wstring GetSharedInstallDirectory();

// Drops trailing backslashes, then the last element.
bool RemoveFileSpec(std::wstring& path);

// Joins with one backslash. Fails for an empty part and for a result beyond MAX_PATH.
bool AppendPath(std::wstring& path, const std::wstring& more);

bool Exists(const std::wstring& path);

// Reads UTF-8 without its byte-order mark, with LF line ends. Clears `out` first.
bool ReadTextFile(const std::wstring& path, std::wstring& out);

}  // namespace vantix::FileUtils
