#include "support/FileUtils.h"

#include <windows.h>

#include <shlobj.h>
#include <shlwapi.h>

#include <cstdio>
#include <memory>

#include "support/Log.h"

namespace vantix::FileUtils {
namespace {

constexpr Logger logger = utilsLogger(L"FileUtils");

bool getShellFolder(int folder, const wchar_t* suffix, std::wstring& out) {
    wchar_t path[MAX_PATH] = {};
    if (!SHGetSpecialFolderPathW(nullptr, path, folder, FALSE))
        return false;
    out = std::wstring(path) + suffix;
    return true;
}

}  // namespace

bool GetProcessDirectory(std::wstring& out) {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
    if (length == 0 || length == MAX_PATH || !PathRemoveFileSpecW(path))
        return false;
    out = path;
    return true;
}

bool GetVendorCommonFilesDirectory(std::wstring& out) {
    return getShellFolder(CSIDL_PROGRAM_FILES_COMMON, L"\\Morva", out);
}

bool GetProductDirectory(std::wstring& out) {
    return getShellFolder(CSIDL_PROGRAM_FILES, L"\\Morva\\Morva Quillon", out);
}

std::wstring GetInstallDirectory() {
    std::wstring folder;
    if (GetProcessDirectory(folder))
        RemoveFileSpec(folder);
    return folder;
}

std::wstring GetSharedInstallDirectory() {
    std::wstring folder;
    return GetVendorCommonFilesDirectory(folder) ? folder + L"\\Morva Desktop Common" : folder;
}

bool RemoveFileSpec(std::wstring& path) {
    if (path.empty())
        return false;
    std::wstring parent = path.substr(0, path.find_last_not_of(L'\\') + 1);
    const bool onlyBackslashes = parent.empty();
    parent.resize(parent.size() + MAX_PATH);  // the shell assumes a buffer of that size
    if (onlyBackslashes || !PathRemoveFileSpecW(parent.data())) {
        logger.error(L"Failed to remove file spec error: %d", GetLastError());
        return false;
    }
    path.assign(parent.data());
    return true;
}

bool AppendPath(std::wstring& path, const std::wstring& more) {
    wchar_t joined[MAX_PATH] = {};
    if (path.empty() || more.empty() || path.size() >= MAX_PATH)
        return false;
    path.copy(joined, path.size());
    if (!PathAppendW(joined, more.c_str()))
        return false;
    path = joined;
    return true;
}

bool Exists(const std::wstring& path) {
    return PathFileExistsW(path.c_str());
}

bool ReadTextFile(const std::wstring& path, std::wstring& out) {
    out.clear();
    const auto close = [](FILE* file) { std::fclose(file); };
    const std::unique_ptr<FILE, decltype(close)> file(_wfopen(path.c_str(), L"r, ccs=UTF-8"));
    if (!file)
        return false;
    wchar_t piece[1024];
    while (std::fgetws(piece, static_cast<int>(std::size(piece)), file.get()))
        out += piece;
    return true;
}

}  // namespace vantix::FileUtils
