#include "support/StringUtils.h"

#include <objbase.h>

#include <algorithm>
#include <cwchar>
#include <limits>

#include "support/Log.h"

namespace vantix::StringUtils {
namespace {

constexpr Logger logger = utilsLogger(L"StringUtils");

int digitValue(wchar_t character) {
    if (character >= L'0' && character <= L'9')
        return character - L'0';
    const int letter = character | 0x20;
    return letter >= L'a' && letter <= L'f' ? letter - L'a' + 10 : -1;
}

// The number that the leading digits make, but no more than `limit`.
std::uint64_t readDigits(std::wstring_view text, int base, std::uint64_t limit) {
    std::uint64_t value = 0;
    for (const wchar_t character : text) {
        const int digit = digitValue(character);
        if (digit < 0 || digit >= base)
            break;
        if (value > (limit - digit) / base)
            return limit;
        value = value * base + digit;
    }
    return value;
}

constexpr std::uint64_t kLargest = std::numeric_limits<std::int64_t>::max();

std::int64_t readDecimal(std::wstring_view text) {
    text.remove_prefix(std::min(text.find_first_not_of(L" \t\n\v\f\r"), text.size()));
    const bool negative = text.starts_with(L'-');
    if (negative || text.starts_with(L'+'))
        text.remove_prefix(1);
    const std::uint64_t magnitude = readDigits(text, 10, negative ? kLargest + 1 : kLargest);
    return static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
}

}  // namespace

bool Utf8ToNative(const std::string& utf8, std::wstring& out) {
    const int size = MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, nullptr, 0);
    std::wstring converted;
    try {
        converted.resize(size);
    } catch (const std::bad_alloc&) {
        logger.warning(L"Error allocating memory while converting UTF8 string to Native string");
        return false;
    }
    if (size == 0 || !MultiByteToWideChar(CP_UTF8, 0, utf8.c_str(), -1, converted.data(), size)) {
        logger.warning(L"Failed to convert MultiByteToWideChar. ErrorCode::%d", GetLastError());
        return false;
    }
    converted.pop_back();
    out = std::move(converted);
    return true;
}

std::wstring IntToString(int value) {
    return std::to_wstring(value);
}

std::wstring ToString(std::int64_t value) {
    return std::to_wstring(value);
}

std::wstring BoolToString(bool value) {
    return value ? L"true" : L"false";
}

std::wstring ToHexString(const void* value) {
    wchar_t text[16];
    std::swprintf(text, std::size(text), L"0x%x", reinterpret_cast<std::uintptr_t>(value));
    return text;
}

int StringToInt(const std::wstring& text) {
    return static_cast<int>(StringToInt64(text));
}

std::int64_t StringToInt64(const std::wstring& text) {
    if (text.starts_with(L"0x") || text.starts_with(L"0X"))
        return static_cast<std::int64_t>(
            readDigits(std::wstring_view(text).substr(2), 16, kLargest));
    return readDecimal(text);
}

int DecimalToInt(const std::wstring& text) {
    return static_cast<int>(std::clamp<std::int64_t>(readDecimal(text), INT_MIN, INT_MAX));
}

std::wstring CreateGuidString() {
    GUID guid{};
    CoCreateGuid(&guid);
    wchar_t text[39] = {};
    StringFromGUID2(guid, text, static_cast<int>(std::size(text)));
    return text;
}

bool StrCpy(wchar_t* destination, const wchar_t* source, std::size_t count) {
    if (!destination || !source) {
        logger.warning(L"srcPtr or dstPtr is foubd NULL in StringUtils::StrCpy");
        return false;
    }
    count = std::min<std::size_t>(count, MAX_PATH - 1);
    if (const int error = wcsncpy_s(destination, MAX_PATH, source, count)) {
        logger.warning(L"Failed to Copy SrcStr to DestStr error:%d", error);
        return false;
    }
    destination[count] = L'\0';
    return true;
}

void ReplaceAll(std::wstring& text, std::wstring_view search, std::wstring_view replacement) {
    text = Join(Split(text, search), replacement);
}

bool replaceFirst(std::wstring& text, std::wstring_view token, std::wstring_view replacement) {
    if (token.empty())
        return true;
    const std::size_t position = text.find(token);
    if (position == std::wstring::npos)
        return false;
    text.replace(position, token.size(), replacement);
    return true;
}

std::vector<std::wstring> Split(std::wstring_view text, std::wstring_view delimiter) {
    std::vector<std::wstring> parts;
    if (text.empty())
        return parts;
    while (!delimiter.empty()) {
        const std::size_t end = text.find(delimiter);
        if (end == std::wstring_view::npos)
            break;
        parts.emplace_back(text.substr(0, end));
        text.remove_prefix(end + delimiter.size());
    }
    parts.emplace_back(text);
    return parts;
}

std::wstring Join(const std::vector<std::wstring>& parts, std::wstring_view separator) {
    std::wstring text;
    for (const std::wstring& part : parts) {
        if (&part != parts.data())
            text += separator;
        text += part;
    }
    return text;
}

std::wstring Trim(std::wstring_view text, std::wstring_view characters) {
    const std::size_t first = text.find_first_not_of(characters);
    if (first == std::wstring_view::npos)
        return {};
    return std::wstring(text.substr(first, text.find_last_not_of(characters) - first + 1));
}

std::wstring ToLower(std::wstring text) {
    for (wchar_t& character : text) {
        if (character >= L'A' && character <= L'Z')
            character += L'a' - L'A';
    }
    return text;
}

}  // namespace vantix::StringUtils
