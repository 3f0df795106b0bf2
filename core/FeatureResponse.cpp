// What the context makes of the feature service's answer: badging, and the banner that says that
// self-update will end for this system.
#include "core/AppletLog.h"
#include "core/ApplicationContext.h"
#include "support/StringUtils.h"
#include "uimanager/UIManager.h"

namespace vantix {
namespace {

constexpr Logger logger = appletLogger(L"ApplicationContext");

constexpr wchar_t kBadgingFeature[] = L"com.morva.quob.qln.v1.homePanelBadging";
constexpr wchar_t kDeprecationFeature[] = L"com.morva.quob.qln.v1.selfUpdateDeprecateFeature";

void withdrawBanner(ApplicationContext& context) {
    context.selfUpdateDeprecatedState = false;
    if (context.signInComplete)
        UIManager::getInstance().showDeprecationBanner(false);
}

}  // namespace

bool ApplicationContext::processFeatureResponse(const std::wstring& xml) {
    const XMLParser response(xml);
    if (!response)
        return false;
    for (const XmlElement& entry : response.elementsAt(L"//feature-response/feature-entry")) {
        TextMap attributes = response.getAttrsMapOfNode(entry);
        const std::wstring& id = attributes[L"id"];
        const bool enabled = attributes[L"state"] == L"ENABLED";
        if (id == kBadgingFeature) {
            badgingEnabled = enabled;
        } else if (id == kDeprecationFeature && enabled) {
            logger.milestone(
                L"We got the selfUpdateDeprecateFeature enabled for user for deprecating support");
            // The details come as the text of the entry's data element.
            std::wstring entryXml;
            response.getXMLStringOfNode(entry, entryXml);
            updateSelfUpdateDeprecatedBanner(XMLParser(entryXml).textAt(L"//feature-entry/data"));
        } else if (id == kDeprecationFeature) {
            withdrawBanner(*this);
        }
    }
    return true;
}

void ApplicationContext::updateSelfUpdateDeprecatedBanner(const std::wstring& details) {
    const XMLParser document(details);
    selfUpdateDeprecatedState = false;

    std::wstring text = localizedStrings->text(L"$$$/QLNC/SelfUpdateDeprecatedText");
    StringUtils::replaceFirst(text, L"{0}", document.textAt(L"//details/os-name/win"));
    selfUpdateDeprecatedText.set(text);
    UIManager& ui = UIManager::getInstance();
    ui.sendMessageToUI(
        L"UpdateSelfUpdateDeprecatedBanner",
        buildXml(L"<data/>",
                 {{L"selfUpdateDeprecatedBannerText", text},
                  {L"selfUpdateDeprecatedBannerLearnMoreText",
                   localizedStrings->text(L"$$$/QLNC/SelfUpdateDeprecated_LearnMore_Text")}}));

    if (document.textAt(L"//details/type") != L"eol-notice") {
        withdrawBanner(*this);
        return;
    }
    logger.milestone(
        L"We got the type as eol-notice from KAF and therefore we should show warning message to "
        L"user for deprecating support");
    selfUpdateDeprecatedState = true;
    if (signInComplete && isDeprecationBannerDue())
        ui.showDeprecationBanner(true);
}

bool ApplicationContext::isDeprecationBannerDue() const {
    return selfUpdateDeprecatedState && prefsManager->cached(pref::kBannerDismissed) == L"false";
}

}  // namespace vantix
