#include "core/MessageData.h"

#include "support/StringUtils.h"
#include "support/XMLParser.h"

namespace vantix {
namespace {

using StringUtils::BoolToString;
using StringUtils::DecimalToInt;

// In each table the first row is the fallback, for reading and for writing.
template <class Enum>
struct Spelling {
    Enum value;
    const wchar_t* text;
};

constexpr Spelling<AlertData::Visibility> kVisibilityStates[] = {
    {AlertData::Visibility::NoNetwork, L"no_network"},
    {AlertData::Visibility::Modal, L"modal"},
    {AlertData::Visibility::HideModal, L"hide_modal"},
    {AlertData::Visibility::HideNoNetwork, L"hide_no_network"},
    {AlertData::Visibility::SignIn, L"signin"},
    {AlertData::Visibility::Generic, L"generic"},
    {AlertData::Visibility::RetryAfter, L"no_network_retryafter"},
};

constexpr Spelling<AlertData::Icon> kAlertIcons[] = {
    {AlertData::Icon::Panel, L"panel"},
    {AlertData::Icon::Warn, L"warn"},
};

constexpr Spelling<AlertWithList::Type> kAlertListTypes[] = {
    {AlertWithList::Type::Modal, L""},
    {AlertWithList::Type::Float, L"float"},
    {AlertWithList::Type::ModalNoTitle, L"modal_noTitle"},
    {AlertWithList::Type::ModalNoTitleFloat, L"modal_noTitle_float"},
};

constexpr Spelling<AlertWithList::Icon> kAlertListIcons[] = {
    {AlertWithList::Icon::AppsError, L"AppsError"},
    {AlertWithList::Icon::FontsError, L"FontsError"},
    {AlertWithList::Icon::FilesError, L"FilesError"},
    {AlertWithList::Icon::App, L"App"},
};

constexpr Spelling<TrayState> kTrayStates[] = {
    {TrayState::Normal, L""},
    {TrayState::Syncing, L"sync"},
    {TrayState::SyncError, L"syncerror"},
    {TrayState::Badge, L"badge"},
    {TrayState::SyncPaused, L"syncpaused"},
    {TrayState::Offline, L"offline"},
};

constexpr Spelling<StatusBarData::Image> kStatusImages[] = {
    {StatusBarData::Image::None, L"none"},
    {StatusBarData::Image::Spinner, L"spinner"},
    {StatusBarData::Image::Pause, L"pause"},
};

constexpr Spelling<StatusBarData::Action> kStatusActions[] = {
    {StatusBarData::Action::None, L"none"},
    {StatusBarData::Action::Pause, L"pause"},
    {StatusBarData::Action::Resume, L"resume"},
    {StatusBarData::Action::Text, L"text"},
};

constexpr Spelling<TrayNotificationData::Icon> kTrayIcons[] = {
    {TrayNotificationData::Icon::Info, L"info"},
    {TrayNotificationData::Icon::Warning, L"warning"},
    {TrayNotificationData::Icon::Error, L"error"},
    {TrayNotificationData::Icon::App, L"app"},
};

template <class Enum, std::size_t N>
Enum parse(const Spelling<Enum> (&table)[N], const std::wstring& text) {
    for (const Spelling<Enum>& row : table) {
        if (text == row.text)
            return row.value;
    }
    return table[0].value;
}

template <class Enum, std::size_t N>
const wchar_t* spell(const Spelling<Enum> (&table)[N], Enum value) {
    for (const Spelling<Enum>& row : table) {
        if (value == row.value)
            return row.text;
    }
    return table[0].text;
}

ActionReceiverClientInfo readReceiver(const XMLParser& payload) {
    return {payload.textAt(L"//ActionReceiverClientInfo/id"),
            payload.textAt(L"//ActionReceiverClientInfo/version"),
            payload.textAt(L"//ActionReceiverClientInfo/instanceId")};
}

std::wstring writeRecord(const wchar_t* emptyDocument, XmlFields fields,
                         const ActionReceiverClientInfo& receiver) {
    XMLParser document(emptyDocument);
    const XmlElement root = document.root();
    document.addFields(root, fields);
    document.addElement(root, L"ActionReceiverClientInfo",
                        {{L"id", receiver.id},
                         {L"version", receiver.version},
                         {L"instanceId", receiver.instanceId}});
    return document.xml();
}

std::vector<AlertListMessage> readMessages(const XMLParser& payload) {
    std::vector<AlertListMessage> messages;
    for (const XmlElement& message : payload.elementsAt(L"/AlertWithList/messages/message")) {
        TextMap texts = payload.getMapFromNode(message);
        const std::wstring& icon = texts[L"iconType"];
        messages.push_back({.heading = texts[L"heading"],
                            .subHeading = texts[L"subHeading"],
                            .linkText = texts[L"linkText"],
                            .context = texts[L"context"],
                            .onActionMessage = texts[L"onActionMessage"],
                            .showIcon = !icon.empty() && icon != L"none"});
    }
    return messages;
}

}  // namespace

AlertData::Visibility parseVisibilityState(const std::wstring& text) {
    return parse(kVisibilityStates, text);
}

std::wstring visibilityStateToString(AlertData::Visibility value) {
    return spell(kVisibilityStates, value);
}

std::wstring alertIconTypeToString(AlertData::Icon value) {
    return spell(kAlertIcons, value);
}

AlertWithList::Type parseAlertListType(const std::wstring& text) {
    return parse(kAlertListTypes, text);
}

AlertWithList::Icon parseAlertListIconType(const std::wstring& text) {
    return parse(kAlertListIcons, text);
}

TrayState parseNotificationIconType(const std::wstring& text) {
    return parse(kTrayStates, text);
}

StatusBarData::Image parseStatusImageType(const std::wstring& text) {
    return parse(kStatusImages, text);
}

std::wstring statusImageTypeToString(StatusBarData::Image value) {
    return spell(kStatusImages, value);
}

StatusBarData::Action parseStatusActionType(const std::wstring& text) {
    return parse(kStatusActions, text);
}

std::wstring statusActionTypeToString(StatusBarData::Action value) {
    return spell(kStatusActions, value);
}

TrayNotificationData::Icon parseTrayIconType(const std::wstring& text) {
    return parse(kTrayIcons, text);
}

std::wstring trayIconTypeToString(TrayNotificationData::Icon value) {
    return spell(kTrayIcons, value);
}

AlertData AlertData::fromXml(const std::wstring& xml) {
    const XMLParser payload(xml);
    if (!payload)
        return {};
    return {.visibilityState = parseVisibilityState(payload.textAt(L"/AlertData/visibilityState")),
            .showIcon = payload.isTrueAt(L"/AlertData/showIcon"),
            .iconType = parse(kAlertIcons, payload.textAt(L"/AlertData/iconType")),
            .alertText = payload.textAt(L"/AlertData/alertText"),
            .isModal = payload.isTrueAt(L"/AlertData/isModal"),
            .onActionMessage = payload.textAt(L"/AlertData/onActionMessage"),
            .context = payload.textAt(L"/AlertData/context"),
            .okText = payload.textAt(L"/AlertData/okText"),
            .cancelText = payload.textAt(L"/AlertData/cancelText"),
            .receiver = readReceiver(payload)};
}

std::wstring AlertData::toXml() const {
    return writeRecord(L"<AlertData/>",
                       {{L"showIcon", BoolToString(showIcon)},
                        {L"iconType", alertIconTypeToString(iconType)},
                        {L"titleText", titleText},
                        {L"alertText", alertText},
                        {L"isModal", BoolToString(isModal)},
                        {L"onActionMessage", onActionMessage},
                        {L"context", context},
                        {L"okText", okText},
                        {L"cancelText", cancelText},
                        {L"visibilityState", visibilityStateToString(visibilityState)}},
                       receiver);
}

AlertWithList AlertWithList::fromXml(const std::wstring& xml) {
    const XMLParser payload(xml);
    if (!payload)
        return {};
    return {.type = parseAlertListType(payload.textAt(L"/AlertWithList/type")),
            .title = payload.textAt(L"/AlertWithList/title"),
            .heading = payload.textAt(L"/AlertWithList/heading"),
            .subHeading = payload.textAt(L"/AlertWithList/subHeading"),
            .picture = payload.textAt(L"/AlertWithList/picture"),
            .iconType = parseAlertListIconType(payload.textAt(L"/AlertWithList/iconType")),
            .onActionMessage = payload.textAt(L"/AlertWithList/onActionMessage"),
            .context = payload.textAt(L"/AlertWithList/context"),
            .sendViaMainThread = payload.isTrueAt(L"/AlertWithList/sendViaMainThread"),
            .okText = payload.textAt(L"/AlertWithList/okText"),
            .cancelText = payload.textAt(L"/AlertWithList/cancelText"),
            // The senders spell it so.
            .tertiaryButtonText = payload.textAt(L"/AlertWithList/tertiatyButtonText"),
            .linkText = payload.textAt(L"/AlertWithList/linkText"),
            .receiver = readReceiver(payload),
            .messages = readMessages(payload)};
}

DockData DockData::fromXml(const std::wstring& xml) {
    const XMLParser payload(xml);
    if (!payload)
        return {};
    return {.showCount = payload.isTrueAt(L"/Dock/showCount"),
            .count = DecimalToInt(payload.textAt(L"/Dock/count"))};
}

NotificationIconData NotificationIconData::fromXml(const std::wstring& xml) {
    const XMLParser payload(xml);
    if (!payload)
        return {};
    return {
        .iconType = parseNotificationIconType(payload.textAt(L"/NotificationIconData/iconType")),
        .showCount = payload.isTrueAt(L"/NotificationIconData/showCount"),
        .count = DecimalToInt(payload.textAt(L"/NotificationIconData/count"))};
}

StatusBarData StatusBarData::fromXml(const std::wstring& xml) {
    const XMLParser payload(xml);
    if (!payload)
        return {};
    return {.imageType = parseStatusImageType(payload.textAt(L"/StatusBar/imageType")),
            .message = payload.textAt(L"/StatusBar/message"),
            .progress = payload.textAt(L"/StatusBar/progress"),
            .actionType = parseStatusActionType(payload.textAt(L"/StatusBar/actionType")),
            .actionText = payload.textAt(L"/StatusBar/actionText"),
            .receiver = readReceiver(payload),
            .onActionMessage = payload.textAt(L"/StatusBar/onActionMessage"),
            .context = payload.textAt(L"/StatusBar/context")};
}

std::wstring StatusBarData::toXml() const {
    return writeRecord(L"<StatusBar/>",
                       {{L"message", message},
                        {L"progress", progress},
                        {L"actionText", actionText},
                        {L"imageType", statusImageTypeToString(imageType)},
                        {L"actionType", statusActionTypeToString(actionType)},
                        {L"onActionMessage", onActionMessage},
                        {L"context", context}},
                       receiver);
}

TrayNotificationData TrayNotificationData::fromXml(const std::wstring& xml) {
    const XMLParser payload(xml);
    if (!payload)
        return {};
    return {.iconType = parseTrayIconType(payload.textAt(L"/TrayNotificationData/iconType")),
            .message = payload.textAt(L"/TrayNotificationData/message"),
            .title = payload.textAt(L"/TrayNotificationData/title"),
            .onActionMessage = payload.textAt(L"/TrayNotificationData/onActionMessage"),
            .context = payload.textAt(L"/TrayNotificationData/context"),
            .receiver = readReceiver(payload),
            .contextHasLocalizationInfo =
                payload.isTrueAt(L"/TrayNotificationData/contextHasLocalizationInfo")};
}

std::wstring TrayNotificationData::toXml() const {
    return writeRecord(L"<TrayNotificationData/>",
                       {{L"iconType", trayIconTypeToString(iconType)},
                        {L"title", title},
                        {L"message", message},
                        {L"onActionMessage", onActionMessage},
                        {L"context", context},
                        {L"contextHasLocalizationInfo", BoolToString(contextHasLocalizationInfo)}},
                       receiver);
}

}  // namespace vantix
