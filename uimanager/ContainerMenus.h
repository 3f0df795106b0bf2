#pragma once

#include <string>

namespace vantix {

inline constexpr wchar_t kQuitMenuContext[] = L"QUIT_Q7";

// The container's own three lists, as <PanelMenus>: account and help, the window mode, and quit.
// The business-logic applet carries all of them out.
std::wstring buildContainerPanelMenus(bool withAccountEntries);

}  // namespace vantix
