#include "framework/Menu.h"

#include "framework/Application.h"
#include "framework/ModalScope.h"

namespace vantix {

UniqueMenu loadMenu(UINT resourceId) {
    return UniqueMenu(LoadMenuW(moduleHandle, MAKEINTRESOURCEW(resourceId)));
}

void removeMenuItems(HMENU menu) {
    for (int position = GetMenuItemCount(menu) - 1; position >= 0; --position)
        RemoveMenu(menu, position, MF_BYPOSITION);
}

void trackPopupMenu(HMENU popup, UINT flags, POINT at, HWND owner) {
    const ModalScope scope(EndMenu);
    TrackPopupMenu(popup, flags, at.x, at.y, 0, owner, nullptr);
}

}  // namespace vantix
