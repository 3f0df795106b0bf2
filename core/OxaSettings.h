#pragma once

#include <string>

namespace vantix {

inline constexpr wchar_t kDefaultOxaHost[] = L"localhost";
inline constexpr wchar_t kDefaultDamRoot[] = L"/content/dam";

// Where the asset server is, and on which drive its content is mounted.
struct OxaSettings {
    std::wstring host{};
    std::wstring port{};
    std::wstring drive{};
    std::wstring usessl{};
    std::wstring damroot{};
};

}  // namespace vantix
