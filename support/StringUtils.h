#pragma once

#include <windows.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace vantix::StringUtils {

// Converts up to the first null. Invalid sequences become U+FFFD.
bool Utf8ToNative(const std::string& utf8, std::wstring& out);

std::wstring IntToString(int value);
std::wstring ToString(std::int64_t value);
std::wstring BoolToString(bool value);

// "0x%x": the form in which handles and addresses go to other applets.
std::wstring ToHexString(const void* value);

// Hexadecimal after "0x" or "0X", else decimal. StringToInt keeps the low 32 bits.
int StringToInt(const std::wstring& text);
std::int64_t StringToInt64(const std::wstring& text);

// The leading decimal number of a text, saturating; 0 when there is none.
int DecimalToInt(const std::wstring& text);

// A new GUID in the registry's form, braces included.
std::wstring CreateGuidString();

// Copies at most `count` characters into a buffer of MAX_PATH and terminates it.
bool StrCpy(wchar_t* destination, const wchar_t* source, std::size_t count);

// Inserted text is not searched again. An empty `search` changes nothing.
void ReplaceAll(std::wstring& text, std::wstring_view search, std::wstring_view replacement);

// False when the token is missing; an empty token counts as found and changes nothing.
bool replaceFirst(std::wstring& text, std::wstring_view token, std::wstring_view replacement);

// Keeps empty parts, but an empty text has none. An empty delimiter does not split.
std::vector<std::wstring> Split(std::wstring_view text, std::wstring_view delimiter);
std::wstring Join(const std::vector<std::wstring>& parts, std::wstring_view separator);
std::wstring Trim(std::wstring_view text, std::wstring_view characters);

// Changes only A to Z.
std::wstring ToLower(std::wstring text);

}  // namespace vantix::StringUtils
