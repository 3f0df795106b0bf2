// The UIManager's native pop-up menu. Its commands come back through the main dialog.
#include "core/ApplicationContext.h"
#include "framework/Menu.h"
#include "native/AlertManager.h"
#include "native/UIContainerMainWindow.h"
#include "support/StringUtils.h"
#include "uimanager/UIManager.h"
#include "uimanager/UniversalSettingsMenuHandler.h"

namespace vantix {
namespace {

void destroyMenuItems(HMENU menu) {
    while (DeleteMenu(menu, 0, MF_BYPOSITION)) {
    }
}

void appendMenuItem(HMENU menu, const PanelMenuItem& item) {
    const wchar_t* const label = item.displayText.c_str();
    if (item.displayText == menuSeparatorKeyword) {
        AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    } else if (item.children.empty()) {
        AppendMenuW(menu, MF_STRING | (item.enabled ? MF_ENABLED : MF_GRAYED), item.id, label);
    } else {
        UniqueMenu subMenu(CreatePopupMenu());
        for (const PanelMenuItem& child : item.children)
            appendMenuItem(subMenu.get(), child);
        if (AppendMenuW(menu, MF_POPUP, reinterpret_cast<UINT_PTR>(subMenu.get()), label))
            std::ignore = subMenu.release();  // its parent's now
    }
}

}  // namespace

UIManager::PopupScope::PopupScope(HWND owner)
    : owner_(owner), first_(!getInstance().popupOpen_.exchange(true)) {}

UIManager::PopupScope::~PopupScope() {
    if (!first_)
        return;
    // The chosen command was posted. It must be handled before another menu renumbers the entries.
    MSG command;
    while (owner_ && PeekMessageW(&command, owner_, WM_COMMAND, WM_COMMAND, PM_REMOVE)) {
        if (command.message == WM_QUIT) {  // passes every filter
            PostQuitMessage(static_cast<int>(command.wParam));
            break;
        }
        DispatchMessageW(&command);
    }
    getInstance().popupOpen_ = false;
}

HMENU UIManager::buildTrayMenu() {
    if (!popupMenu_)
        popupMenu_.reset(CreatePopupMenu());
    destroyMenuItems(popupMenu_.get());

    const ApplicationContext& context = appContext();
    const UniversalSettingsMenuHandler::Items items = context.menuHandler->refreshPanelMenuLists();
    context.menuHandler->setShownItems(items);
    if (!context.alertManager->alertShowing) {
        for (const PanelMenuItem& item : items->items)
            appendMenuItem(popupMenu_.get(), item);
    }
    return popupMenu_.get();
}

void UIManager::showSettingsMenu(const std::wstring& payload) {
    const XMLParser click(payload);
    std::wstring x;
    std::wstring y;
    if (!click || !click.stringValueForXQuery(L"//xpos", x) ||
        !click.stringValueForXQuery(L"//ypos", y))
        return;

    const HWND window = appContext().mainWindow->getMainWindowHandle();
    const PopupScope popup(window);
    if (!popup)
        return;
    const HMENU menu = buildTrayMenu();
    POINT at{StringUtils::DecimalToInt(x), StringUtils::DecimalToInt(y)};
    if (ClientToScreen(window, &at))
        trackPopupMenu(menu, TPM_RIGHTBUTTON, at, window);
}

}  // namespace vantix
