#include "core/LocalizationCache.h"

#include <optional>

#include "support/FileUtils.h"

namespace vantix {
namespace {

constexpr wchar_t kDictionary[] = L"\\QLN\\resource\\Dictionary";

}  // namespace

std::wstring LocalizationCache::getLocale() {
    if (locale_.get().empty())
        getLocaleForApplet();
    return locale_.get();
}

bool LocalizationCache::getLocaleForApplet() {
    // A host among the shared components has no dictionary beside it.
    std::wstring folder = FileUtils::GetInstallDirectory();
    if (!folder.empty() && folder == FileUtils::GetSharedInstallDirectory())
        FileUtils::GetProductDirectory(folder);

    const AppletIdentity own = gateway_.identity();
    const std::wstring reply = gateway_.sendSyncMessageToApplet(
        Command::toApplet(knownApplet(applet::kLocalization), L"GetLocaleForApplet",
                          buildXml(L"<localize/>", {{L"appletID", own.id},
                                                    {L"appletVersion", own.version},
                                                    {L"path", folder + kDictionary}})));
    // "<undefined/>" is what an applet answers when it has nothing to say: it names no locale.
    const bool answered = !reply.empty() && reply != kUndefinedReply;
    locale_.set(answered ? reply : L"en_US");
    return answered;
}

void LocalizationCache::localizeBatch(std::span<const std::wstring_view> keys) {
    const XMLParser reply(requestTexts(keys));
    if (!reply)
        return;
    for (const XmlElement& data : reply.elementsAt(L"//localizedData/data")) {
        const std::wstring key = reply.getAttrsMapOfNode(data)[L"toLocalize"];
        const std::wstring text = reply.textOf(data);
        texts_.with([&](TextMap& texts) { texts[key] = text; });
    }
}

std::wstring LocalizationCache::getLocalizedString(const std::wstring& key) const {
    const std::optional<std::wstring> known = texts_.with([&](const TextMap& texts) {
        const auto found = texts.find(key);
        return found == texts.end() ? std::nullopt : std::optional(found->second);
    });
    if (known)
        return *known;

    const std::wstring_view keys[] = {key};
    const XMLParser reply(requestTexts(keys));
    return reply ? reply.textAt(L"/localizedData/data") : std::wstring();
}

// The texts are filed under the business-logic applet, and asked for in the HTML applet's name.
std::wstring LocalizationCache::requestTexts(std::span<const std::wstring_view> keys) const {
    XMLParser request(L"<localize></localize>");
    const XmlElement root = request.root();
    request.addFields(root, {{L"appletID", applet::kBusinessLogic},
                             {L"appletVersion", applet::kVersion},
                             {L"path", FileUtils::GetInstallDirectory() + kDictionary}});
    const XmlElement list = request.addElement(root, L"localizeData");
    for (const std::wstring_view key : keys)
        request.addChildToNode(L"data", std::wstring(key), list);
    return gateway_.sendMessage(Command::toApplet(knownApplet(applet::kLocalization),
                                                  L"LocalizeData", request.xml(),
                                                  knownApplet(applet::kContainerUI)));
}

}  // namespace vantix
