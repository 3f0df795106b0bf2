// The sign-in pages' views, and the dialog for a sign-in that has failed.
#include "handlers/Handlers.h"

namespace vantix {
namespace {

std::wstring readSignInUrl(const Command& command) {
    std::wstring url = payloadText(command, L"//KdpViewXml/KdpUrl");
    handlerLog.trace(L"kdpUrl = %s", url);
    return url;
}

std::wstring createKdpView(const Command& command) {
    handlerLog.trace(L"CreateKdpView");
    ui().signInUrl.set(readSignInUrl(command));
    handlerLog.trace(L"ShowWaitingSpinner called from CreateKdpView");
    showWaitingSpinner(command);
    ui().CreateSignInView();
    return kTrue;
}

std::wstring destroyKdpView(const Command&) {
    handlerLog.trace(L"DestroyKdpView");
    ui().signInUrl.set({});
    ui().detachSignInView();
    return kTrue;
}

std::wstring showKdpView(const Command& command) {
    handlerLog.trace(L"ShowKdpView");
    ui().showSignInView(true);
    appContext().signInViewShown = true;
    return hideWaitingSpinner(command);
}

std::wstring hideKdpView(const Command& command) {
    handlerLog.trace(L"HideKdpView");
    if (!appContext().signInComplete) {
        handlerLog.trace(L"ShowWaitingSpinner called from HideKdpView. Sign In Complete is false");
        showWaitingSpinner(command);
    }
    ui().showSignInView(false);
    appContext().signInViewShown = false;
    return kTrue;
}

std::wstring createType3KdpView(const Command& command) {
    handlerLog.trace(L"CreateType3KdpView");
    const std::wstring url = readSignInUrl(command);
    ui().CreateType3SignInView(url, appContext().localize(L"$$$/QLNC/Type3Window/Title"));
    return kTrue;
}

std::wstring showType3KdpView(const Command&) {
    handlerLog.trace(L"ShowType3KdpView");
    ui().showType3SignInView(true);
    return kTrue;
}

std::wstring hideType3KdpView(const Command&) {
    handlerLog.trace(L"HideType3KdpView");
    ui().showType3SignInView(false);
    return kTrue;
}

// The alert's context names the error.
std::wstring showKdpErrorDialog(const Command& command) {
    AlertData alert = AlertData::fromXml(command.xmlData);
    alert.okText = localized(L"$$$/QLNC/lumo/Btn_SignIn");
    if (alert.context == L"KdpErrorQMJInvalid") {
        alert.titleText = localized(L"$$$/QLNC/KdpErrorQMJTitle");
        alert.alertText = localized(L"$$$/QLNC/KdpErrorQMJInvalid") + L' ' +
                          appContext().userProfile->get().Email;
    } else if (alert.context == L"KdpErrorAccountUpdate") {
        alert.titleText = localized(L"$$$/QLNC/KdpErrorAccountUpdateTitle");
        alert.alertText = localized(L"$$$/QLNC/KdpErrorAccountUpdate");
        alert.okText = localized(L"$$$/QLNC/KdpErrorContinue");
    } else {  // "KdpErrorAccessDenied" among them
        alert.titleText = localized(L"$$$/QLNC/KdpErrorSignedOutTitle");
        alert.alertText = localized(L"$$$/QLNC/KdpErrorContinueText");
    }
    alert.onActionMessage = bl::kKdpErrorRetry;
    ui().sendMessageToUI(L"ShowKdpErrorDialog", alert.toXml());
    return kTrue;
}

std::wstring retrySignIn(const Command& command) {
    return appContext().businessLogic.sendCommand(command);
}

constexpr HandlerEntry kHandlers[] = {
    {L"CreateKdpView", createKdpView},
    {L"DestroyKdpView", destroyKdpView},
    {L"ShowKdpView", showKdpView},
    {L"HideKdpView", hideKdpView},
    {L"CreateType3KdpView", createType3KdpView},
    {L"ShowType3KdpView", showType3KdpView},
    {L"HideType3KdpView", hideType3KdpView},
    {L"ShowKdpErrorDialog", showKdpErrorDialog},
    {bl::kKdpErrorRetry, retrySignIn},
};

}  // namespace

HandlerTable signInViewHandlers() {
    return kHandlers;
}

}  // namespace vantix
