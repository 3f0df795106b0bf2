// The main view's tabs, spinner and bars, and the states that it reports.
#include "handlers/Handlers.h"
#include "uimanager/StatusBarManager.h"

namespace vantix {
namespace {

std::wstring showTab(const Command& command) {
    handlerLog.trace(L"ShowTab");
    ui().sendMessageToUI(command.message, command.xmlData);
    return kTrue;
}

std::wstring switchTab(const Command& command) {
    handlerLog.trace(L"SwitchTab");
    const XMLParser payload(command.xmlData);
    std::wstring tab = payload.textAt(L"//switchToObj/sourceID");
    appContext().trackTabClick(tab, payload.textAt(L"//switchType"));
    if (const std::wstring child = payload.textAt(L"//childObj/sourceID"); !child.empty())
        appContext().trackTabClick(child, L"ShowTabFromBL");

    StringUtils::ReplaceAll(tab, L"BL", L"UI");
    prefs().plainClient.setValue(pref::kLastTabVisited, tab);
    return kTrue;
}

template <bool kShown>
std::wstring relayBottomBar(const Command& command) {
    if constexpr (kShown)
        handlerLog.trace(L"Inside: ShowBottomBarWithClose");
    else
        handlerLog.trace(L"Inside: RemoveBottomBarWithClose");
    ui().sendMessageToUI(command.message, command.xmlData);
    return kTrue;
}

std::wstring applyStageRedirectedColour(const Command& command) {
    handlerLog.milestone(L"ApplyStageRedirectedColour");
    appContext().stageRedirectedColourApplied = true;
    ui().sendMessageToUI(command.message);
    return kTrue;
}

std::wstring showStatusBar(const Command& command) {
    appContext().statusBarManager->showStatusBar(StatusBarData::fromXml(command.xmlData));
    return kTrue;
}

std::wstring hideStatusBar(const Command&) {
    StatusBarManager::hideStatusBar();
    return kTrue;
}

std::wstring onStatusBarEvent(const Command&) {
    appContext().statusBarManager->onStatusBarActionClicked();
    return kTrue;
}

std::wstring goOffline(const Command& command) {
    handlerLog.trace(L"GoOffline");
    appContext().connectivityState =
        StringUtils::DecimalToInt(payloadText(command, L"//ConnectivityState"));
    return kTrue;
}

std::wstring filesEnabled(const Command& command) {
    handlerLog.trace(L"FilesEnabled");
    appContext().filesEnabled = payloadText(command, L"//value") == kTrue;
    return kTrue;
}

std::wstring setActiveContainer(const Command& command) {
    handlerLog.milestone(L"Inside ActiveContainer");
    const std::wstring name = payloadText(command, L"//activeContainer");
    appContext().activeContainer = name == L"modal"         ? ActiveContainer::Modal
                                   : name == L"fsContainer" ? ActiveContainer::FullScreen
                                                            : ActiveContainer::None;
    return kTrue;
}

std::wstring isModalAlertVisible(const Command&) {
    return StringUtils::BoolToString(appContext().activeContainer == ActiveContainer::Modal);
}

std::wstring shouldEnableUR(const Command&) {
    return StringUtils::BoolToString(appContext().activeContainer == ActiveContainer::None);
}

constexpr HandlerEntry kHandlers[] = {
    {L"ShowTab", showTab},
    {L"SwitchTab", switchTab},
    {L"ShowWaitingSpinner", showWaitingSpinner},
    {L"HideWaitingSpinner", hideWaitingSpinner},
    {L"HideWaitingSpinner2", hideWaitingSpinner},
    {L"ShowBottomBarWithClose", relayBottomBar<true>},
    {L"RemoveBottomBarWithClose", relayBottomBar<false>},
    {L"ApplyStageRedirectedColour", applyStageRedirectedColour},
    {L"ShowStatusBar", showStatusBar},
    {L"HideStatusBar", hideStatusBar},
    {L"StatusBarEventHandler", onStatusBarEvent},
    {L"GoOffline", goOffline},
    {L"FilesEnabled", filesEnabled},
    {L"ActiveContainer", setActiveContainer},
    {L"IsModalAlertVisible", isModalAlertVisible},
    {L"ShouldEnableUR", shouldEnableUR},
};

}  // namespace

HandlerTable viewHandlers() {
    return kHandlers;
}

std::wstring showWaitingSpinner(const Command&) {
    handlerLog.trace(L"ShowWaitingSpinner");
    ui().showWaitingSpinner(true);
    return kTrue;
}

std::wstring hideWaitingSpinner(const Command&) {
    handlerLog.trace(L"HideWaitingSpinner");
    ui().showWaitingSpinner(false);
    return kTrue;
}

}  // namespace vantix
