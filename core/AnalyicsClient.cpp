#include "core/AnalyicsClient.h"

#include <algorithm>

#include "core/AppletLog.h"
#include "core/ExternalGateway.h"
#include "core/UserProfileData.h"

namespace vantix {
namespace {

constexpr Logger logger = appletLogger(L"AnalyicsClient");

constexpr const wchar_t* kVisitEvents[] = {event::kAppsVisit,    event::kHomeVisit,
                                           event::kFilesVisit,   event::kFontsVisit,
                                           event::kVistanoVisit, event::kAssetsVisit};

const wchar_t* yesOrNo(bool value) {
    return value ? L"Yes" : L"No";
}

}  // namespace

void AnalyicsClient::sendEvent(const std::wstring& eventCode, const AnalyticsEventParams& params,
                               const TextMap& extras, const std::wstring& subCode,
                               const std::wstring& userGuid) {
    AnalyticsEvent event{.params = paramsFor(eventCode, params),
                         .eventCode = eventCode,
                         .eventSubCode = subCode,
                         .userGuid = userGuid};
    event.params.insert(event.params.end(), extras.begin(), extras.end());
    event.params.emplace_back(L"Product_ID", productId_);

    const std::wstring xml = event.toXml();
    logger.trace(L"Sending UVO request for %s ...", eventCode);
    sendMessageToACE(event::kSendMessage, xml, false);
}

AnalyticsEvent::Params AnalyicsClient::paramsFor(const std::wstring& code,
                                                 const AnalyticsEventParams& values) {
    const UserProfile profile = context_.getUserProfileData()->get();
    if (code == event::kSignInPrompt)
        return {{L"QUOB_Found_Token", yesOrNo(profile.foundToken)}};
    if (code == event::kEulaPrompt)
        return {{L"QUOB_User_EULA_Language", context_.eulaLanguage}};
    if (code == event::kDesktopAppLaunch || code == event::kHeadlessLaunch) {
        productId_ = values.productId;
        return {{L"QLNC_Machine_id", profile.MachineID}, {L"Product_Version", kProductVersion}};
    }
    if (code == event::kMarketingContext) {
        return {{L"Marketing_Context", context_.campaignContext},
                {L"Error_Type", values.errorType},
                {L"Error_Code", values.errorCode}};
    }
    if (code == event::kSyncActionAndState) {
        return {{L"QLNC_Sync_Action", values.syncAction},
                {L"QLNC_Action_Triggered_From", values.actionTriggeredFrom}};
    }
    if (code == event::kSignInAction) {
        return {{L"QLNC_Machine_id", profile.MachineID},
                {L"QLNC_Sign_In_Action_Taken", values.signInActionTaken}};
    }
    if (code == event::kSelfUpdateAction)
        return {{L"QLNC_ActionAtUpdatePrompt", values.actionAtUpdatePrompt}};
    if (std::ranges::find(kVisitEvents, code) != std::end(kVisitEvents))
        return {{L"QLNC_Uptodate", yesOrNo(context_.isUpToDate())}};
    if (code != event::kBootstrapStart && code != event::kBootstrapFatalError)
        return {};

    AnalyticsEvent::Params bootstrap{{L"QLNC_Install_Mode", values.installMode},
                                     {L"QLNC_WHF_Version", values.whfVersion},
                                     {L"QLNC_Version_Downloading", values.versionDownloading},
                                     {L"QLNC_Version_On_Machine", values.versionOnMachine}};
    if (code == event::kBootstrapFatalError)
        bootstrap.emplace_back(L"Error_Code", values.errorCode);
    return bootstrap;
}

void AnalyicsClient::setWHFInstallerWorkflowID(const std::wstring& id) const {
    sendMessageToACE(L"SetWHFInstallerWorkflowID", xmlElement(L"whfInstallerWorkflowID", id),
                     false);
}

void AnalyicsClient::setQLNVersion(const std::wstring& version) const {
    sendMessageToACE(L"SetQLNVersion", xmlElement(L"qlnVersion", version), true);
}

void AnalyicsClient::sendMessageToACE(const std::wstring& message, const std::wstring& xmlData,
                                      bool synchronous) const {
    logger.trace(L"sendMessageToACE => %ls", message);
    Command command = Command::toApplet(knownApplet(applet::kAnalytics), message, xmlData);
    command.isAsync = !synchronous;
    const std::wstring described = logger.isOn() ? command.toXml() : std::wstring();
    if (synchronous) {
        logger.trace(L"Sending Sync Message => %s", described);
        context_.getExternalGateway()->sendSyncMessageToApplet(command);
    } else {
        logger.trace(L"Sending ASync Message => %s", described);
        context_.getExternalGateway()->sendAsyncMessageToApplet(command);
    }
}

}  // namespace vantix
