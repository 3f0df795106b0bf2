#include "core/Command.h"

#include "tests/core/ContextFixture.h"

namespace vantix::test {
namespace {

using testing::ElementsAre;

TEST(Command, TheRequestIdIsReadOnlyFromVersionTwoOn) {
    const Command original{.requestID = L"7"};
    HostCommand block = original.toHostCommand();
    EXPECT_EQ(Command::fromHostCommand(block).requestID, L"7");
    block.requestID = nullptr;
    EXPECT_EQ(Command::fromHostCommand(block).requestID, L"");
    block.version = 1;
    block.requestID = reinterpret_cast<const wchar_t*>(4);
    EXPECT_EQ(Command::fromHostCommand(block).requestID, L"");
}

TEST(Command, ItsXmlNestsAPayloadThatIsXmlAndEscapesAnyOther) {
    Command command =
        Command::toApplet({L"t", L"1", L"2"}, L"m", L"<a><b>c</b></a>", {L"s", L"3", L"4"});
    command.requestID = L"r";
    EXPECT_THAT(command.toXml(),
                IsXml(L"<command><requestID>r</requestID><targetType>Applet</targetType>"
                      L"<targetID>t</targetID><targetVersion>1</targetVersion>"
                      L"<targetInstanceID>2</targetInstanceID><sourceID>s</sourceID>"
                      L"<sourceVersion>3</sourceVersion><sourceInstanceID>4</sourceInstanceID>"
                      L"<message>m</message><isAsync>false</isAsync><enableLog>true</enableLog>"
                      L"<mainThread>false</mainThread><isMsgExternal>false</isMsgExternal>"
                      L"<xmlData><a><b>c</b></a></xmlData></command>"));
    command.xmlData = L"<";
    EXPECT_EQ(XMLParser(command.toXml()).textAt(L"/command/xmlData"), L"<");
    command.xmlData.clear();
    const XMLParser empty(command.toXml());
    EXPECT_TRUE(empty.nodeExistsXQuery(L"/command/xmlData"));
    EXPECT_FALSE(empty.nodeExistsXQuery(L"/command/xmlData/node()"));
}

using Senders = ContextFixture;

TEST_F(Senders, ATrayNotificationsReceiverIsCompletedFromTheSender) {
    const CommandSender sender(*context().gateway, {L"s", L"1", L"i"});
    EXPECT_FALSE(sender.broadcast(L"", L"dropped"));
    TrayNotificationData notification{.receiver = {.id = L"r"}};
    sender.sendTrayNotification(notification);

    const std::vector<Command> sent = takeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_TRUE(sent[0].isAsync);
    EXPECT_EQ(TrayNotificationData::fromXml(sent[0].xmlData).receiver,
              (AppletIdentity{L"r", L"1", L"i"}));
    EXPECT_EQ(notification.receiver, (AppletIdentity{L"r", L"1", L"i"}));
}

TEST_F(Senders, ASyncSendToAnAppletIsThePlainOneMadeSynchronous) {
    const LogCapture log(appletLogFunction);
    context().gateway->sendSyncMessageToApplet(
        {.targetID = L"t", .sourceID = L"someone", .message = L"Go", .isAsync = true});

    const std::vector<Command> sent = takeSent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].targetType, L"Applet");
    EXPECT_EQ(sent[0].source(), kOwnIdentity);
    EXPECT_FALSE(sent[0].isAsync);
    EXPECT_THAT(log.lines(),
                ElementsAre(L"10 sendSyncMessageToApplet...", L"10 sendMessageToApplet..."));
}

TEST_F(Senders, TheBusinessLogicClientReaddressesTheCallersCommand) {
    context().businessLogic.adoptIdentity({L"", L"", L"bl-1"});
    Command command{
        .targetID = L"elsewhere", .sourceID = L"someone", .message = L"Go", .isAsync = true};
    context().businessLogic.sendCommand(command);

    const AppletIdentity businessLogic{L"Q7Container_BL", L"1.0", L"bl-1"};
    const std::vector<Command> sent = takeSent();
    ASSERT_EQ(sent.size(), 1u);
    for (const Command& addressed : {sent[0], command}) {
        EXPECT_EQ(addressed.targetType, L"Applet");
        EXPECT_EQ((AppletIdentity{addressed.targetID, addressed.targetVersion,
                                  addressed.targetInstanceID}),
                  businessLogic);
        EXPECT_EQ(addressed.source(), kOwnIdentity);
        EXPECT_TRUE(addressed.isAsync);
    }
}

}  // namespace
}  // namespace vantix::test
