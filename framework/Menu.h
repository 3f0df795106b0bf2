#pragma once

#include <windows.h>

#include "framework/Handles.h"

namespace vantix {

// A menu from the module's resources; null when there is none.
UniqueMenu loadMenu(UINT resourceId);

// Takes every item out of a menu. Its sub-menus are left to whoever owns them.
void removeMenuItems(HMENU menu);

// Shows a pop-up until it closes or the module shuts down. The owner is posted the chosen command.
void trackPopupMenu(HMENU popup, UINT flags, POINT at, HWND owner);

}  // namespace vantix
