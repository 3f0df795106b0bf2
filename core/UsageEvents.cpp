// The context's events that reach the analytics applet through the business-logic applet.
#include "core/AnalyticsEvent.h"
#include "core/ApplicationContext.h"
#include "support/StringUtils.h"

namespace vantix {
namespace {

struct TabVisit {
    const wchar_t* idPart;
    const wchar_t* eventCode;
    bool isSubTab;  // of the assets tab, and named by `idPart`
};

// The first row that matches decides.
constexpr TabVisit kTabVisits[] = {
    {L"Apps", event::kAppsVisit, false},       {L"Assets", event::kAssetsVisit, false},
    {L"Vistano", event::kVistanoVisit, false}, {L"SPanel", event::kPixoraVisit, false},
    {L"Files", event::kFilesVisit, true},      {L"Fonts", event::kFontsVisit, true},
    {L"Tradan", event::kTradanVisit, true},
};

bool contains(const std::wstring& text, const wchar_t* part) {
    return text.find(part) != std::wstring::npos;
}

// The event travels as the text of `eventXml`, with the message that the business-logic applet is
// to pass it on under.
void sendAnalyticsEvent(const BusinessLogicClient& businessLogic, const AnalyticsEvent& event) {
    businessLogic.sendMessage(bl::kSendAnalyticsForVorn,
                              buildXml(L"<data/>", {{L"eventXml", event.toXml()},
                                                    {L"eventMessage", event::kSendMessage}}));
}

}  // namespace

void ApplicationContext::sendAnalyticsForVorn(const AnalyticsEvent& event) const {
    sendAnalyticsEvent(businessLogic, event);
}

void ApplicationContext::sendAppIconClickedAnalytics(const wchar_t* stateName) const {
    AnalyticsEvent click{.eventCode = event::kIconClicked};
    click.addParam(L"State", stateName);
    click.addParam(L"Badging_Enabled", StringUtils::BoolToString(badgingEnabled).c_str());
    sendAnalyticsForVorn(click);
}

void ApplicationContext::trackTabClick(const std::wstring& tabSourceId,
                                       const std::wstring& switchType) const {
    const auto* const tab = std::ranges::find_if(
        kTabVisits, [&](const TabVisit& row) { return contains(tabSourceId, row.idPart); });
    if (tab == std::end(kTabVisits))
        return;

    AnalyticsEvent visit{.eventCode = tab->eventCode};
    visit.addParam(L"QLNC_VISIT_TYPE",
                   contains(switchType, L"TabClick") ? L"Userinitiated" : L"Automatic");
    if (tab->isSubTab)
        visit.addParam(L"QLNC_ASSETS_SUBTAB_CLICK_PVALUE", tab->idPart);
    sendAnalyticsEvent(businessLogic, visit);
    if (tab->isSubTab)
        sendAnalyticsEvent(businessLogic, {.params = {visit.params.back()},
                                           .eventCode = event::kAssetsSubTabClick});
}

}  // namespace vantix
