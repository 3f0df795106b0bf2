#include "core/BusinessLogicClient.h"

#include "support/StringUtils.h"
#include "support/XMLParser.h"

namespace vantix {
namespace {

constexpr wchar_t kProxyDocument[] = L"<proxy-preferences/>";

}  // namespace

void BusinessLogicClient::adoptIdentity(const AppletIdentity& sender) {
    identity_.with([&](AppletIdentity& known) { known = sender.completedFrom(known); });
}

void BusinessLogicClient::forgetInstance() {
    identity_.with([](AppletIdentity& known) { known.instanceId.clear(); });
}

Command BusinessLogicClient::commandFor(const std::wstring& message,
                                        const std::wstring& xmlData) const {
    return Command::toApplet(identity(), message, xmlData);
}

std::wstring BusinessLogicClient::sendCommand(Command& command) const {
    command.setTarget(identity());
    command.targetType = target::kApplet;
    command.setSource(gateway_.identity());
    return gateway_.sendMessageToApplet(command);
}

std::wstring BusinessLogicClient::sendMessage(const std::wstring& message,
                                              const std::wstring& xmlData,
                                              Delivery delivery) const {
    return sendCommand({.message = message, .xmlData = xmlData, .isAsync = delivery == kAsync});
}

void BusinessLogicClient::broadcastProxyData(const std::wstring& user, const std::wstring& password,
                                             bool save) const {
    post(bl::kProxyDataBroadcast,
         buildXml(kProxyDocument, {{L"proxy-user", user},
                                   {L"proxy-password", password},
                                   {L"fSaveProxyCredentials", StringUtils::BoolToString(save)}}));
}

void BusinessLogicClient::broadcastProxyScrimHidden() const {
    sendMessage(bl::kProxyScrimHiddenBroadcast, buildXml(kProxyDocument, {}));
}

}  // namespace vantix
