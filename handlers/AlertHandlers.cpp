// Alerts and requests for credentials, in the view or as native dialogs. Nothing here is logged:
// the payloads may hold passwords.
#include "handlers/Handlers.h"
#include "native/AlertManager.h"
#include "native/CAuthManager.h"

namespace vantix {
namespace {

// Read and written again, so that the view gets every element.
std::wstring relayAlert(const Command& command) {
    ui().sendMessageToUI(command.message, AlertData::fromXml(command.xmlData).toXml());
    return kTrue;
}

std::wstring showAlertWithList(const Command& command) {
    const AlertWithList alert = AlertWithList::fromXml(command.xmlData);
    if (alert.type == AlertWithList::Type::Float)
        appContext().alertManager->showAlertWithList(alert);
    else
        appContext().alertManager->showAlert(alert);
    return kTrue;
}

std::wstring showProxyDialog(const Command&) {
    ui().sendMessageToUI(
        L"ShowProxy",
        buildXml(L"<data/>",
                 {{L"title", localized(L"$$$/QLNC/ProxyDialogTitle")},
                  {L"subTitle", localized(L"$$$/QLNC/ProxyDialogDesc")},
                  {L"btnText", localized(L"$$$/QLNC/authproxy/Sign in=Sign in")},
                  {L"userPlaceholder", localized(L"$$$/QLNC/ProxyDialogUsername")},
                  {L"passPlaceholder", localized(L"$$$/QLNC/ProxyDialogPassword")},
                  {L"rememberMeText", localized(L"$$$/QLNC/ProxyDialogRememberCheck")}}));
    return showContainerWindow({});
}

std::wstring onProxyDialogSubmit(const Command& command) {
    const XMLParser form(command.xmlData);
    const BusinessLogicClient& businessLogic = appContext().businessLogic;
    businessLogic.broadcastProxyData(form.textAt(L"//username"),
                                     XMLParser::untrimmedTextAt(command.xmlData, L"//password"),
                                     form.isTrueAt(L"//remember"));
    businessLogic.broadcastProxyScrimHidden();
    return kSuccess;
}

std::wstring showAuthenticationPrompt(const Command& command) {
    CAuthManager prompt(payloadText(command, L"//message/url"));
    const bool accepted = hasRoomForDialog(handlerLog, L"credential prompt") && prompt.ask();
    return buildXml(L"<data/>", {{L"status", accepted ? L"success" : L"failed"},
                                 {L"username", prompt.userName},
                                 {L"password", prompt.password}});
}

constexpr HandlerEntry kHandlers[] = {
    {L"ShowAlert", relayAlert},
    {L"ShowContinueOfflineBar", relayAlert},
    {L"ShowAlertWithList", showAlertWithList},
    {L"ShowProxyDialog", showProxyDialog},
    {L"ProxyDialogSubmitClick", onProxyDialogSubmit},
    {L"ShowAuthenticationPrompt", showAuthenticationPrompt},
};

}  // namespace

HandlerTable alertHandlers() {
    return kHandlers;
}

}  // namespace vantix
