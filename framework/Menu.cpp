#include "framework/Menu.h"

#include "framework/Application.h"

namespace vantix {

UniqueMenu loadMenu(UINT resourceId) {
    return UniqueMenu(LoadMenuW(moduleHandle, MAKEINTRESOURCEW(resourceId)));
}

void removeMenuItems(HMENU menu) {
    for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position)
        RemoveMenu(menu, position, MF_BYPOSITION);
}

}  // namespace vantix
