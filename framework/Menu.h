#pragma once

#include <windows.h>

#include "framework/Handles.h"

namespace vantix {

// A menu from the module's resources; null when there is none.
UniqueMenu loadMenu(UINT resourceId);

// Takes every item out of a menu. Its sub-menus are left to whoever owns them.
void removeMenuItems(HMENU menu);

}  // namespace vantix
