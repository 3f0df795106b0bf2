/*
 * Converts between the boundary's struct of raw pointers and a Message that owns its texts, and
 * holds the names that tie a message to the UI thread.
 */
#include "devhost/Message.h"

#include <algorithm>

namespace vantix::devhost {

// Copies every text it takes, so the message can outlive the sender's command, as an asynchronous
// one must. The request ID and the log and external flags are not kept; toCommand fills in fixed
// values for them.
Message Message::from(const HostCommand& command) {
    return {.name = command.message,
            .xml = command.xmlData,
            .source = {command.sourceID, command.sourceVersion, command.sourceInstanceID},
            .targetType = command.targetType,
            .target = {command.targetID, command.targetVersion, command.targetInstanceID},
            .isAsync = command.isAsync != 0,
            .mainThread = command.mainThread != 0};
}

// The pointers hold only while this message lives unchanged, so never call it on a temporary whose
// command is used later.
HostCommand Message::toCommand() const {
    return {.version = 2,
            .targetType = targetType.c_str(),
            .targetID = target.id.c_str(),
            .targetVersion = target.version.c_str(),
            .targetInstanceID = target.instance.c_str(),
            .sourceID = source.id.c_str(),
            .sourceVersion = source.version.c_str(),
            .sourceInstanceID = source.instance.c_str(),
            .message = name.c_str(),
            .xmlData = xml.c_str(),
            .isAsync = isAsync,
            .enableLog = true,
            .mainThread = mainThread,
            .requestID = L"",
            .isMsgExternal = false};
}

// The match is exact and minds case: "Quit" is found, "quit" is not. A name missing here is
// handled on whatever thread delivers it, unless its mainThread flag sends it to the UI thread.
bool needsUiThread(std::wstring_view name) {
    static constexpr std::wstring_view kNames[] = {
        L"CreateType3KdpView", L"HandleSettingsClick",
        L"HideType3KdpView",   L"OnFetchCredentialsFailed",
        L"OnMountFailed",      L"OnUnMountFailed",
        L"OnUriHandlerFailed", L"onSignOutClicked",
        L"PreQLNCStartedUp",   L"Quit",
        L"ShowAlertWithList",  L"ShowAuthenticationPrompt",
        L"ShowFileOpenDialog", L"ShowFileOpenDialogWithData",
        L"ShowQuitDialog",     L"ShowReLaunchDialog",
        L"ShowType3KdpView",   L"ShowUpdateDialog",
    };
    return std::ranges::find(kNames, name) != std::end(kNames);
}

}  // namespace vantix::devhost
