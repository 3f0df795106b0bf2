// The payloads that sibling applets and the HTML views exchange with this one. Element names, their
// order and the enumerations' texts are wire format.
//
// A reader never fails: a payload that is not XML gives the defaults, and a missing element an
// empty text, false, 0 or the enumeration's fallback.
#pragma once

#include <string>
#include <vector>

#include "core/Applets.h"

namespace vantix {

// The applet that is told when the user acts.
using ActionReceiverClientInfo = AppletIdentity;

// An alert or banner that the HTML view draws.
struct AlertData {
    enum class Visibility {
        Modal,
        HideModal,
        HideNoNetwork,
        NoNetwork,
        SignIn,
        Generic,
        RetryAfter
    };
    enum class Icon { Warn, Panel };

    Visibility visibilityState = Visibility::NoNetwork;
    bool showIcon = false;
    Icon iconType = Icon::Panel;
    std::wstring titleText{};  // written, but never read
    std::wstring alertText{};
    bool isModal = false;
    std::wstring onActionMessage{};
    std::wstring context{};
    std::wstring okText{};
    std::wstring cancelText{};
    ActionReceiverClientInfo receiver{};

    static AlertData fromXml(const std::wstring& xml);
    std::wstring toXml() const;
};

struct AlertListMessage {
    std::wstring heading{};
    std::wstring subHeading{};
    std::wstring linkText{};
    std::wstring context{};
    std::wstring onActionMessage{};
    bool showIcon = false;
};

// A native alert: a modal dialog, or the floating window with its list.
struct AlertWithList {
    enum class Type { Float, Modal, ModalNoTitle, ModalNoTitleFloat };
    enum class Icon { AppsError, FontsError, FilesError, Confirmation, App };

    Type type = Type::Modal;
    std::wstring title{};
    std::wstring heading{};
    std::wstring subHeading{};
    std::wstring picture{};
    Icon iconType = Icon::AppsError;
    std::wstring onActionMessage{};
    std::wstring context{};
    bool sendViaMainThread = false;
    std::wstring okText{};      // no button when empty
    std::wstring cancelText{};  // likewise
    std::wstring tertiaryButtonText{};
    std::wstring linkText{};
    ActionReceiverClientInfo receiver{};
    std::vector<AlertListMessage> messages{};

    static AlertWithList fromXml(const std::wstring& xml);
};

// The badge on the application's icon.
struct DockData {
    bool showCount = true;
    int count = 0;

    static DockData fromXml(const std::wstring& xml);
};

enum class TrayState { Syncing, SyncError, Badge, SyncPaused, Offline, Normal };

struct NotificationIconData {
    TrayState iconType = TrayState::Normal;
    bool showCount = false;
    int count = 0;

    static NotificationIconData fromXml(const std::wstring& xml);
};

struct StatusBarData {
    enum class Image { None, Spinner, Pause };
    enum class Action { None, Pause, Resume, Text };

    Image imageType = Image::None;
    std::wstring message{};
    std::wstring progress{};
    Action actionType = Action::None;
    std::wstring actionText{};
    ActionReceiverClientInfo receiver{};
    std::wstring onActionMessage{};
    std::wstring context{};

    static StatusBarData fromXml(const std::wstring& xml);
    std::wstring toXml() const;
};

struct TrayNotificationData {
    enum class Icon { Info, Warning, Error, App };

    Icon iconType = Icon::Info;
    std::wstring message{};
    std::wstring title{};
    std::wstring onActionMessage{};
    std::wstring context{};
    ActionReceiverClientInfo receiver{};
    bool contextHasLocalizationInfo = false;

    static TrayNotificationData fromXml(const std::wstring& xml);
    std::wstring toXml() const;
};

// The enumerations' texts, compared exactly. A text that matches no row reads as the fallback, and
// a value without a row of its own is written as the fallback's text.
AlertData::Visibility parseVisibilityState(const std::wstring& text);  // fallback "no_network"
std::wstring visibilityStateToString(AlertData::Visibility value);
std::wstring alertIconTypeToString(AlertData::Icon value);             // fallback "panel"
AlertWithList::Type parseAlertListType(const std::wstring& text);      // fallback Modal
AlertWithList::Icon parseAlertListIconType(const std::wstring& text);  // fallback AppsError
TrayState parseNotificationIconType(const std::wstring& text);         // fallback Normal
StatusBarData::Image parseStatusImageType(const std::wstring& text);   // fallback "none"
std::wstring statusImageTypeToString(StatusBarData::Image value);
StatusBarData::Action parseStatusActionType(const std::wstring& text);  // fallback "none"
std::wstring statusActionTypeToString(StatusBarData::Action value);
TrayNotificationData::Icon parseTrayIconType(const std::wstring& text);  // fallback "info"
std::wstring trayIconTypeToString(TrayNotificationData::Icon value);

}  // namespace vantix
