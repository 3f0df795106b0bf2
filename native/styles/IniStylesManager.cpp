#include "native/styles/IniStylesManager.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "framework/Application.h"
#include "framework/Handles.h"
#include "support/LocaleUtils.h"
#include "support/StringUtils.h"

namespace vantix {
namespace {

constexpr wchar_t kBlanks[] = L" \t\r\n";
constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";
constexpr DWORD kReadPiece = 1 << 16;

bool isUtf16(std::string_view bytes) {
    return bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF") ||
           (bytes[1] == 0 && bytes[3] == 0) || (bytes[0] == 0 && bytes[2] == 0);
}

// Negative, which to a LOGFONT means the height of the characters.
int fontPixels(int points, int dpi) {
    return static_cast<int>(std::ceil(MulDiv(points, dpi, 72) * -0.75));
}

}  // namespace

bool IniStylesManager::loadFile(const std::wstring& path) {
    if (path.empty())
        return false;
    const bool sheetRead = parseFile(path);
    const bool overlayRead = parseFile(path + L'.' + LocaleUtils::GetUILocale());
    return sheetRead || overlayRead;
}

bool IniStylesManager::loadResource(const wchar_t* name, const wchar_t* type, HMODULE module) {
    const auto bytes = resourceBytes(module ? module : moduleHandle, name, type);
    return parseIni({reinterpret_cast<const char*>(bytes.data()), bytes.size()});
}

bool IniStylesManager::parseFile(const std::wstring& path) {
    const UniqueHandle file =
        adoptHandle(CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr));
    if (!file)
        return false;
    // Whole, however long; its size is only a first guess, since the file may still be growing.
    std::string bytes;
    try {
        LARGE_INTEGER size{};
        if (GetFileSizeEx(file.get(), &size) && size.QuadPart < INT_MAX)
            bytes.reserve(static_cast<std::size_t>(size.QuadPart));
        std::string piece(kReadPiece, '\0');
        for (;;) {
            DWORD read = 0;
            if (!ReadFile(file.get(), piece.data(), kReadPiece, &read, nullptr))
                return false;
            if (read == 0)
                break;
            bytes.append(piece, 0, read);
        }
    } catch (const std::exception&) {
        return false;  // more than the process can hold
    }
    return parseIni(bytes);
}

bool IniStylesManager::parseText(std::string_view bytes) {
    return parseIni(bytes);
}

bool IniStylesManager::parseIni(std::string_view bytes) {
    if (bytes.size() < 4 || isUtf16(bytes))
        return false;
    if (bytes.starts_with(kUtf8Mark))
        bytes.remove_prefix(kUtf8Mark.size());

    Cursor cursor;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t length = std::min(bytes.find('\n', start), bytes.size()) - start;
        const std::string utf8(bytes.substr(start, length));
        if (std::wstring line; StringUtils::Utf8ToNative(utf8, line))
            parseLine(cursor, StringUtils::Trim(line, kBlanks));
        start += length + 1;
    }
    resolveReferences();
    return true;
}

void IniStylesManager::parseLine(Cursor& cursor, std::wstring line) {
    if (line.starts_with(L';'))
        return;
    const bool removal = line.starts_with(kRemovalMark);
    if (removal)
        line.erase(0, 1);
    if (line.starts_with(L'[')) {
        openSection(cursor, std::move(line), removal);
        return;
    }

    const std::size_t equals = line.find(L'=');
    std::wstring key = StringUtils::Trim(line.substr(0, equals), kBlanks);
    if (equals == std::wstring::npos || key.empty())
        return;
    std::wstring value = StringUtils::Trim(line.substr(equals + 1), kBlanks);
    if (removal)
        removeEntry(cursor, key, value);
    else
        addEntry(cursor, std::move(key), std::move(value));
}

void IniStylesManager::openSection(Cursor& cursor, std::wstring name, bool removal) {
    cursor.pending = !sections_.contains(name);
    if (cursor.pending)
        cursor.includes = 0;
    else if (removal)
        sections_.erase(name);
    cursor.section = std::move(name);
}

void IniStylesManager::addEntry(Cursor& cursor, std::wstring key, std::wstring value) {
    if (key.starts_with(L"FontHeight") || key.starts_with(L"FontWidth"))
        value = StringUtils::IntToString(fontPixels(StringUtils::DecimalToInt(value), dpiY_));
    else if (key == L"FontFace" && !defaultFontFace_.empty())
        value = defaultFontFace_;
    else if (key == kIncludeKey)
        key += StringUtils::IntToString(cursor.includes++);

    if (std::exchange(cursor.pending, false) || sections_.contains(cursor.section))
        sections_[cursor.section][std::move(key)] = std::move(value);
}

void IniStylesManager::removeEntry(const Cursor& cursor, const std::wstring& key,
                                   const std::wstring& value) {
    const auto section = sections_.find(cursor.section);
    if (section == sections_.end())
        return;
    StyleSection& entries = section->second;
    if (key != kIncludeKey) {
        entries.erase(key);
        entries[kRemovalMark + key].clear();
        return;
    }
    auto include = entries.lower_bound(key);
    while (include != entries.end() && include->first.starts_with(key))
        include = include->second == value ? entries.erase(include) : std::next(include);
}

}  // namespace vantix
