#include "core/MessageData.h"

#include "tests/common/TestSupport.h"

namespace vantix::test {
namespace {

const std::wstring kReceiver =
    L"<ActionReceiverClientInfo><id>a</id><version>b</version><instanceId>c</instanceId>"
    L"</ActionReceiverClientInfo>";

TEST(MessageData, RecordsAreWrittenBackAsTheyCame) {
    const std::wstring alert =
        L"<AlertData><showIcon>true</showIcon><iconType>warn</iconType><titleText/>"
        L"<alertText>a&amp;b</alertText><isModal>true</isModal><onActionMessage>m</onActionMessage>"
        L"<context>c</context><okText>o</okText><cancelText>n</cancelText>"
        L"<visibilityState>no_network_retryafter</visibilityState>" +
        kReceiver + L"</AlertData>";
    EXPECT_THAT(AlertData::fromXml(alert).toXml(), IsXml(alert));

    const std::wstring bar =
        L"<StatusBar><message>m</message><progress>07</progress><actionText>t</actionText>"
        L"<imageType>pause</imageType><actionType>text</actionType>"
        L"<onActionMessage>a</onActionMessage><context>c</context>" +
        kReceiver + L"</StatusBar>";
    EXPECT_THAT(StatusBarData::fromXml(bar).toXml(), IsXml(bar));

    const std::wstring note =
        L"<TrayNotificationData><iconType>app</iconType><title>t</title><message>m</message>"
        L"<onActionMessage>a</onActionMessage><context>c</context>"
        L"<contextHasLocalizationInfo>true</contextHasLocalizationInfo>" +
        kReceiver + L"</TrayNotificationData>";
    EXPECT_THAT(TrayNotificationData::fromXml(note).toXml(), IsXml(note));
}

TEST(MessageData, UnknownTextsTakeTheFallbackAndTheTitleIsNotRead) {
    const AlertData alert = AlertData::fromXml(
        L"<AlertData><iconType>Warn</iconType><visibilityState>x</visibilityState>"
        L"<showIcon>TRUE</showIcon><titleText>t</titleText></AlertData>");
    EXPECT_EQ(alert.toXml(), AlertData().toXml());
    EXPECT_EQ(AlertWithList::fromXml(L"<AlertWithList><type>Float</type></AlertWithList>").type,
              AlertWithList::Type::Modal);
    EXPECT_EQ(NotificationIconData::fromXml(L"<NotificationIconData/>").iconType,
              TrayState::Normal);
}

TEST(MessageData, EveryEnumerationFallsBackInBothDirections) {
    EXPECT_EQ(parseVisibilityState(L"signin"), AlertData::Visibility::SignIn);
    EXPECT_EQ(parseVisibilityState(L"Signin"), AlertData::Visibility::NoNetwork);
    EXPECT_EQ(visibilityStateToString(AlertData::Visibility{9}), L"no_network");
    EXPECT_EQ(alertIconTypeToString(AlertData::Icon{7}), L"panel");
    EXPECT_EQ(parseAlertListType(L"modal_noTitle_float"), AlertWithList::Type::ModalNoTitleFloat);
    EXPECT_EQ(parseAlertListType(L"float "), AlertWithList::Type::Modal);
    EXPECT_EQ(parseAlertListIconType(L"FilesError"), AlertWithList::Icon::FilesError);
    EXPECT_EQ(parseAlertListIconType(L"Confirmation"), AlertWithList::Icon::AppsError);
    EXPECT_EQ(parseNotificationIconType(L"offline"), TrayState::Offline);
    EXPECT_EQ(parseNotificationIconType(L"Sync"), TrayState::Normal);
    EXPECT_EQ(parseStatusImageType(L"none"), StatusBarData::Image::None);
    EXPECT_EQ(statusImageTypeToString(StatusBarData::Image{5}), L"none");
    EXPECT_EQ(parseStatusActionType(L"resume"), StatusBarData::Action::Resume);
    EXPECT_EQ(statusActionTypeToString(StatusBarData::Action{5}), L"none");
    EXPECT_EQ(parseTrayIconType(L"error"), TrayNotificationData::Icon::Error);
    EXPECT_EQ(trayIconTypeToString(TrayNotificationData::Icon{9}), L"info");
}

TEST(MessageData, UnderAnotherRootOnlyTheReceiverIsFound) {
    const StatusBarData bar =
        StatusBarData::fromXml(L"<x><message>m</message>" + kReceiver + L"</x>");
    EXPECT_EQ(bar.message, L"");
    EXPECT_EQ(bar.receiver, (AppletIdentity{L"a", L"b", L"c"}));
}

TEST(MessageData, AMissingFlagIsFalseButAnUnreadablePayloadKeepsTheDefault) {
    const DockData dock = DockData::fromXml(L"<Dock><count>12x</count></Dock>");
    EXPECT_FALSE(dock.showCount);
    EXPECT_EQ(dock.count, 12);
    EXPECT_TRUE(DockData::fromXml(L"<Dock").showCount);
}

TEST(MessageData, AListKeepsItsMessagesInOrder) {
    const AlertWithList alert = AlertWithList::fromXml(
        L"<AlertWithList><type>float</type><iconType>App</iconType>"
        L"<tertiatyButtonText>3</tertiatyButtonText><messages>"
        L"<message><heading>one</heading><heading>again</heading><iconType>App</iconType></message>"
        L"<message><linkText>l</linkText><iconType>none</iconType></message>"
        L"<message><iconType/></message></messages></AlertWithList>");
    EXPECT_EQ(alert.type, AlertWithList::Type::Float);
    EXPECT_EQ(alert.iconType, AlertWithList::Icon::App);
    EXPECT_EQ(alert.tertiaryButtonText, L"3");
    ASSERT_EQ(alert.messages.size(), 3u);
    EXPECT_EQ(alert.messages[0].heading, L"one");
    EXPECT_EQ(alert.messages[1].linkText, L"l");
    EXPECT_TRUE(alert.messages[0].showIcon);
    EXPECT_FALSE(alert.messages[1].showIcon || alert.messages[2].showIcon);
}

}  // namespace
}  // namespace vantix::test
