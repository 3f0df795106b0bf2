#include "devhost/siblings/Localization.h"

#include "devhost/siblings/Dictionary.h"
#include "support/XMLParser.h"

namespace vantix::devhost {

std::wstring Localization::handle(const Message& message) {
    if (message.name == L"GetLocaleForApplet")
        return locale.get();

    const XMLParser request(message.xml);
    XMLParser reply(L"<localizedData/>");
    for (const XmlElement& asked : request.elementsAt(L"/localize/localizeData/data")) {
        const std::wstring key = request.textOf(asked);
        const std::wstring found = text(key);
        XmlElement data;
        if (found.empty())
            unknownKeys_.with([&](auto& keys) { keys.insert(key); });
        else if (reply.addChildToNode(L"data", found, reply.root(), &data))
            reply.addAttributeToNode(data, L"toLocalize", key);
    }
    return reply.xml();
}

std::wstring Localization::text(const std::wstring& key) const {
    return std::wstring(lookUp(key, locale.get() == L"ja_JP"));
}

}  // namespace vantix::devhost
