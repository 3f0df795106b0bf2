// Quit and relaunch. A signed-in user is asked to confirm each of them, until they have once.
#include <functional>
#include <optional>

#include "core/FlowEnd.h"
#include "handlers/Handlers.h"
#include "native/AlertManager.h"

namespace vantix {
namespace {

constexpr wchar_t kQuitConfirmed[] = L"OnUIQuitConfirmation";
constexpr wchar_t kRelaunchConfirmed[] = L"OnUIRelaunchConfirmation";
constexpr wchar_t kRelaunchRefusedAtQuit[] = L"Quit has begun So Ignoring Relaunch Trigger";

bool hasConfirmedBefore(const PrefRequest& pref) {
    return prefs().plainClient.getValue(pref) == L"1";
}

void rememberConfirmation(const PrefRequest& pref) {
    if (appContext().userProfile->isSignedIn())
        prefs().plainClient.setValue(pref, L"1");
}

// Its texts may be fetched through the host, and none is fetched once `refused` answers true: the
// confirmation is then not made. Its answer comes back through the host, perhaps before the alert's
// showing returns.
std::optional<AlertWithList> confirmation(const wchar_t* answer, const wchar_t* headingKey,
                                          const wchar_t* okKey, const wchar_t* cancelKey,
                                          const std::function<bool()>& refused) {
    const ApplicationContext& context = appContext();
    AlertWithList alert{
        .iconType = AlertWithList::Icon::Confirmation,
        .onActionMessage = answer,
        .sendViaMainThread = true,
        .receiver = knownApplet(applet::kSelf, context.gateway->appletInstanceID())};
    for (const auto& [text, key] :
         {std::pair{&AlertWithList::heading, headingKey}, std::pair{&AlertWithList::okText, okKey},
          std::pair{&AlertWithList::cancelText, cancelKey}}) {
        if (refused())
            return std::nullopt;
        alert.*text = context.localize(key);
    }
    if (refused())
        return std::nullopt;
    return alert;
}

std::wstring onQuitConfirmationDone(const Command&) {
    appContext().quitConfirmationDone = true;
    QUOBEvents::SetEvnt(appContext().quitEvent);
    return kTrue;
}

std::wstring onQuitConfirmed(const Command& command) {
    ApplicationContext& context = appContext();
    mainWindow().hideMainWindow();
    context.quitInProgress = true;
    onQuitConfirmationDone(command);
    if (context.quitDialogShown)
        rememberConfirmation(pref::kQuitShown);
    context.quitDialogShown = false;

    context.fontHandles.with(unloadEmbeddedFonts);
    unregisterApplets();
    handlerLog.milestone(L"UI Quit Confirmed. So releasing all the blocking threads");
    context.sendToCore(L"ReleaseWaitingRequests");
    context.sendToCore(L"ShuttingDown", kUndefinedReply);
    mainWindow().setTrayIconVisible(false);

    // With this text the host ends the process itself.
    if (payloadText(command, L"/data/quit") != L"applicationShouldTerminate")
        mainWindow().quitApplication();
    return kTrue;
}

std::wstring onQuitCancelled(const Command&) {
    appContext().quitInProgress = false;
    appContext().quitDialogShown = false;
    return kTrue;
}

std::wstring shouldShowQuitDialog(const Command&) {
    return StringUtils::BoolToString(appContext().userProfile->isSignedIn() &&
                                     !hasConfirmedBefore(pref::kQuitShown));
}

std::wstring showQuitDialog(const Command&) {
    if (appContext().quitDialogShown.exchange(true))
        return kFalse;
    // Even after a lone "OnQuitConfirmationDone": the user may still quit.
    appContext().alertManager->showAlert(
        *confirmation(kQuitConfirmed, L"$$$/QLNC/QuitConfirmationMini", L"$$$/QLNC/Quit",
                      L"$$$/QLNC/DontQuit", [] { return false; }));
    return kTrue;
}

bool suppressesDialog(const Command& command) {
    const XMLParser payload(command.xmlData);
    std::wstring value;
    if (!payload.stringValueForXQuery(L"//CommandLineArguments/noQuitDialog", value))
        value = payload.textAt(L"//data/noQuitDialog");
    return value == kTrue;
}

std::wstring quit(const Command& command) {
    handlerLog.trace(L"Quit");
    if (appContext().quitDialogShown) {
        handlerLog.milestone(L"Received Quit message when Quit dialog is shown - Message dropped ");
        return kFalse;
    }
    if (appContext().quitInProgress.exchange(true)) {
        handlerLog.milestone(
            L"Received Quit message when Quit is already in progress - Message dropped ");
        return kTrue;
    }
    if (suppressesDialog(command) || shouldShowQuitDialog(command) != kTrue)
        return onQuitConfirmed(command);
    showQuitDialog(command);
    return kFalse;
}

std::wstring setQuitConfirmationDone(const Command&) {
    appContext().alertManager->confirmNewestAlert();
    return {};
}

std::wstring showRelaunchDialog(const Command&) {
    ApplicationContext& context = appContext();
    const auto dropAsShown = [] {
        handlerLog.milestone(
            L"Received Relaunch message when Relaunch dialog is shown - Message dropped ");
        return kFalse;
    };
    // The user has quit: nothing is to start the application again. Looked at again before the
    // relaunch is asked for or confirmed, since the preference and the texts come through the
    // host, and so does the window's show for the confirmation.
    const auto refusedAtQuit = [&context] {
        if (!context.quitHasBegun())
            return false;
        handlerLog.warning(kRelaunchRefusedAtQuit);
        return true;
    };
    if (refusedAtQuit())
        return kFalse;
    if (context.relaunchDialogShown)
        return dropAsShown();
    if (!context.isQuitEnabled()) {
        handlerLog.warning(L"Quit is not enabled So Ignoring Relaunch Trigger");
        return kFalse;
    }
    if (context.signOutDisabled) {
        handlerLog.warning(L"Signout is disabled.Ignoring Relaunch Trigger");
        return kFalse;
    }

    const bool signedIn = context.userProfile->isSignedIn();
    if (!signedIn)
        handlerLog.milestone(
            L"User Profile is not there, so not showing Relaunch Dialog. Relaunching...");
    if (!signedIn || hasConfirmedBefore(pref::kRelaunchShown)) {
        if (refusedAtQuit())
            return kFalse;
        context.businessLogic.post(bl::kRelaunchConfirmationDone);
        return kTrue;
    }

    if (context.relaunchDialogShown.exchange(true))
        return dropAsShown();
    const std::optional<AlertWithList> alert =
        confirmation(kRelaunchConfirmed, L"$$$/QLNC/RelaunchConfirmation", L"$$$/QLNC/Relaunch",
                     L"$$$/QLNC/DontRelaunch", refusedAtQuit);
    if (!alert) {
        context.relaunchDialogShown = false;
        return kFalse;
    }
    const FlowEnd endsAtQuit;
    if (!context.alertManager->showAlert(*alert, &endsAtQuit)) {
        context.relaunchDialogShown = false;
        handlerLog.warning(kRelaunchRefusedAtQuit);
        return kFalse;
    }
    return kTrue;
}

std::wstring onRelaunchConfirmed(const Command&) {
    ApplicationContext& context = appContext();
    // A confirmation still open when the user quit, or a quit delivered while it is remembered.
    const auto endsAtQuit = [&context] {
        if (!context.quitHasBegun())
            return false;
        context.relaunchDialogShown = false;
        handlerLog.warning(L"Quit has begun So Ignoring Relaunch Confirmation");
        return true;
    };
    if (endsAtQuit())
        return kTrue;
    mainWindow().hideMainWindow();
    rememberConfirmation(pref::kRelaunchShown);
    if (endsAtQuit())
        return kTrue;
    context.relaunchDialogShown = false;
    context.businessLogic.post(bl::kRelaunchConfirmationDone);
    return kTrue;
}

std::wstring onRelaunchCancelled(const Command&) {
    appContext().relaunchDialogShown = false;
    return kTrue;
}

std::wstring relaunchWorkflow(const Command& command) {
    handlerLog.warning(L"RelaunchWorkflow Enter");
    appContext().launchXml.set(command.xmlData);
    appContext().businessLogic.sendCommand(command);
    return {};
}

constexpr HandlerEntry kHandlers[] = {
    {L"Quit", quit},
    {L"ShouldShowQuitDialog", shouldShowQuitDialog},
    {L"ShowQuitDialog", showQuitDialog},
    {kQuitConfirmed, onQuitConfirmed},
    {L"OnUIQuitConfirmationCancel", onQuitCancelled},
    {L"OnQuitConfirmationDone", onQuitConfirmationDone},
    {L"setQuitConfirmationDone", setQuitConfirmationDone},
    {L"ShowReLaunchDialog", showRelaunchDialog},
    {kRelaunchConfirmed, onRelaunchConfirmed},
    {L"OnUIRelaunchConfirmationCancel", onRelaunchCancelled},
    {bl::kRelaunchWorkflow, relaunchWorkflow},
};

}  // namespace

HandlerTable quitHandlers() {
    return kHandlers;
}

void quitWithoutDialog() {
    XMLParser arguments(appContext().launchXml.get());
    arguments.addFields(arguments.root(), {{L"noQuitDialog", kTrue}});
    quit({.xmlData = arguments.xml()});
}

}  // namespace vantix
