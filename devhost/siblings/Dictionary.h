#pragma once

#include <string_view>

namespace vantix::devhost {

// The text for a key; empty when there is none. Only the texts of the native dialogs and menus are
// there in Japanese, the others come in English.
std::wstring_view lookUp(std::wstring_view key, bool japanese);

}  // namespace vantix::devhost
