#include "core/NetworkPreferences.h"

#include "support/StringUtils.h"
#include "support/XMLParser.h"

namespace vantix {

void NetworkPreferences::parseResponse(const std::wstring& xml) {
    const XMLParser response(xml);
    if (!response)
        return;
    passwordNeeded = false;
    const std::wstring code = response.textAt(L"/response/preferences/proxytype");
    if (code != L"2") {
        proxyType = code == L"1" ? ProxyType::AutoDetect : ProxyType::None;
        return;
    }

    proxyType = ProxyType::Manual;
    response.stringValueForXQuery(L"/response/preferences/proxyserver", proxyServer);
    response.stringValueForXQuery(L"/response/preferences/proxyport", proxyPort);
    passwordNeeded = response.isTrueAt(L"/response/preferences/passwordneeded");
    if (!passwordNeeded)
        return;

    response.stringValueForXQuery(L"/response/preferences/proxyuser", proxyUser);
    constexpr XmlPath kPassword = L"/response/preferences/proxypassword";
    if (response.nodeExistsXQuery(kPassword))
        proxyPassword = XMLParser::untrimmedTextAt(xml, kPassword);
}

std::wstring NetworkPreferences::toXml() const {
    XMLParser response(L"<response/>");
    const XmlElement preferences = response.addElement(response.root(), L"preferences");
    if (proxyType != ProxyType::Manual) {
        response.addFields(preferences,
                           {{L"proxytype", proxyType == ProxyType::AutoDetect ? L"1" : L"0"}});
        return response.xml();
    }

    response.addFields(preferences,
                       {{L"proxytype", L"2"},
                        {L"proxyserver", proxyServer},
                        {L"proxyport", proxyPort},
                        {L"passwordneeded", StringUtils::BoolToString(passwordNeeded)}});
    if (passwordNeeded)
        response.addFields(preferences,
                           {{L"proxyuser", proxyUser}, {L"proxypassword", proxyPassword}});
    return response.xml();
}

std::wstring hostFromUrl(std::wstring url) {
    constexpr std::wstring_view kSchemeEnd = L"://";
    if (const std::size_t scheme = url.find(kSchemeEnd); scheme != std::wstring::npos)
        url.erase(0, scheme + kSchemeEnd.size());
    return url.substr(0, url.find(L'/'));
}

}  // namespace vantix
