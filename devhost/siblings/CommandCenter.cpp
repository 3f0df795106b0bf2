#include "devhost/siblings/CommandCenter.h"

#include "support/XMLParser.h"

namespace vantix::devhost {
namespace {

constexpr wchar_t kServiceId[] = L"PLOV";

}  // namespace

CommandCenter::CommandCenter(Host& host)
    : host_(host), service_([this](const wchar_t* name) { relay(name); }) {}

std::wstring CommandCenter::handle(const Message& message) {
    if (message.name == L"QLNC.CmdCntr.registerMsg") {
        const XMLParser request(message.xml);
        for (const XmlElement& type : request.elementsAt(L"/msgTypes/msgType"))
            registered_.with([&](auto& names) { names.insert(request.textOf(type)); });
    } else if (message.name == L"qlnc.app.PingRequest" && message.target.id == kServiceId) {
        service_.request(service::kPing);
    }
    return {};
}

void CommandCenter::relay(const wchar_t* name) {
    if (!registered_.get().contains(name))
        return;
    Message message{.name = name, .source = {kServiceId}, .isAsync = true};
    host_.route(message);
    // Second, since the applet forgets the sign-in when it hears of a new service.
    message.target = {kBusinessLogicId, L"1.0"};
    host_.route(message);
}

}  // namespace vantix::devhost
