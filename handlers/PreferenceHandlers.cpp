// Preferences, texts and versions that other applets ask for or set.
#include "handlers/Handlers.h"

namespace vantix {
namespace {

PrefScope scopeFor(bool global) {
    return global ? PrefScope::Global : PrefScope::User;
}

std::wstring getPreferenceValueForKey(const Command& command) {
    const XMLParser request(command.xmlData);
    if (!request)
        return {};
    const std::wstring key = request.textAt(L"/prefs/key");
    const std::wstring defaultValue = request.textAt(L"/prefs/default");
    return prefs().plainClient.getValue(
        {key.c_str(), defaultValue.c_str(), scopeFor(request.isTrueAt(L"/prefs/global"))});
}

std::wstring clearPrefCache(const Command& command) {
    const int global = StringUtils::DecimalToInt(payloadText(command, L"/message/global"));
    prefs().plainClient.clearPrefCache(scopeFor(global != 0));
    return kTrue;
}

std::wstring updateAlwaysUpToDateCheckBox(const Command& command) {
    handlerLog.trace(L"UI updateAlwaysUpToDateCheckBox entered with ...%s", command.xmlData);
    if (const XMLParser message(command.xmlData); message) {
        std::wstring state;
        if (message.stringValueForXQuery(L"/message/checkState", state)) {
            handlerLog.trace(L"updateAlwaysUpToDateCheckBox checkstate received ...%s",
                             command.xmlData);
            prefs().containerClient.setValue(pref::kAlwaysUpToDate, state);
            appContext().businessLogic.sendMessage(bl::kClearPrefCache,
                                                   buildXml(L"<message/>", {{L"global", kTrue}}));
        }
        if (message.stringValueForXQuery(L"/message/featureState", state))
            appContext().selfUpdateFeatureEnabled = state == L"enabled";
    }
    prefs().getPref(pref::kAlwaysUpToDate);
    ui().sendMessageToUI(L"UpdateAlwaysUpToDateCheckBox", command.xmlData);
    handlerLog.trace(L"UpdateAlwaysUpToDateCheckBox UI calling with xml...%s", command.xmlData);
    return kTrue;
}

std::wstring enablePreferences(const Command& command) {
    handlerLog.trace(L"EnablePreferences...%s", command.sourceID);
    --appContext().preferencesDisableCount;
    return kTrue;
}

std::wstring disablePreferences(const Command& command) {
    handlerLog.trace(L"DisablePreferences...%s", command.sourceID);
    ++appContext().preferencesDisableCount;
    return kTrue;
}

// Parsed outside the guard, because the parser may log.
std::wstring onNetworkPreferencesResponse(const Command& command) {
    NetworkPreferences network = appContext().networkPreferences.get();
    network.parseResponse(command.xmlData);
    appContext().networkPreferences.set(std::move(network));
    return kTrue;
}

std::wstring getNetworkPreferences(const Command&) {
    return prefs().getNetworkPreferencesXml();
}

std::wstring getPropertyValue(const Command& command) {
    const std::wstring name = payloadText(command, L"/property/name");
    if (name == L"isQuitEnabled")
        return StringUtils::BoolToString(appContext().isQuitEnabled());
    if (name == L"displayProductVersion")
        return appContext().displayProductVersion.get();
    return {};
}

std::wstring getLocalizedString(const Command& command) {
    const std::wstring key = payloadText(command, L"/localize/key");
    return key.empty() ? std::wstring() : appContext().localize(key);
}

std::wstring getOSLocale(const Command&) {
    std::wstring locale = appContext().localizationCache->getLocale();
    handlerLog.trace(L"GetOSLocale => %s", locale);
    return locale;
}

std::wstring getApplicationVersion(const Command&) {
    return buildXml(L"<data/>", {{L"version", appContext().applicationVersion.get()}});
}

constexpr HandlerEntry kHandlers[] = {
    {L"GetPreferenceValueForKey", getPreferenceValueForKey},
    {L"ClearPrefCache", clearPrefCache},
    {L"updateAlwaysUpToDateCheckBox", updateAlwaysUpToDateCheckBox},
    {L"EnablePreferences", enablePreferences},
    {L"DisablePreferences", disablePreferences},
    {L"onNetworkPreferencesResponse", onNetworkPreferencesResponse},
    {L"GetNetworkPreferences", getNetworkPreferences},
    {L"GetPropertyValue", getPropertyValue},
    {L"GetLocalizedString", getLocalizedString},
    {L"GetOSLocale", getOSLocale},
    {L"GetApplicationVersion", getApplicationVersion},
};

}  // namespace

HandlerTable preferenceHandlers() {
    return kHandlers;
}

}  // namespace vantix
