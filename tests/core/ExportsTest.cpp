#include <stdexcept>
#include <thread>

#include "core/MessageHandler.h"
#include "tests/core/ContextFixture.h"

namespace vantix::test {
namespace {

std::wstring failing(const Command&) {
    throw std::runtime_error("the handler failed");
}

std::wstring silent(const Command&) {
    return {};
}

using Exports = ContextFixture;

const wchar_t* send(const wchar_t* name, FreeReplyFunc& freeReply) {
    const Command command{.targetType = L"Applet", .message = name};
    const HostCommand block = command.toHostCommand();
    return processMessage(&block, &freeReply);
}

TEST_F(Exports, NoExceptionOfAHandlerLeavesProcessMessage) {
    context().messageHandler->registerHandler(L"Fails", failing);
    context().messageHandler->registerHandler(L"Silent", silent);
    FreeReplyFunc freeReply = nullptr;
    const wchar_t* const nothing = send(L"Silent", freeReply);
    EXPECT_STREQ(nothing, L"<undefined/>");
    ASSERT_NE(freeReply, nullptr);
    EXPECT_TRUE(freeReply(nothing));

    EXPECT_STREQ(send(L"Fails", freeReply), L"<error/>");
    EXPECT_EQ(freeReply, nullptr) << "a static reply is not to be freed";
}

std::wstring call(const wchar_t* name) {
    FreeReplyFunc freeReply = nullptr;
    const wchar_t* const text = send(name, freeReply);
    std::wstring reply = text;
    freeReply(text);
    return reply;
}

// As a host may do that restarts the applet from another thread, or from a message that it sends
// to the thread in finalize.
TEST_F(Exports, AnInitializeInsideFinalizeStartsAnApplicationThatStays) {
    initialize(L"<CommandLineArguments/>", &kHost);
    StopSignal hostReturns;
    context().startThread([&] { hostReturns.sleep(INFINITE); });  // a thread inside a host call
    std::jthread restart([&] {
        waitUntil([] { return ApplicationContext::existingInstance()->stopping.requested(); });
        initialize(L"<CommandLineArguments/>", &kHost);
        hostReturns.request();
    });
    finalize();
    restart.join();

    const auto started = ApplicationContext::existingInstance();
    ASSERT_NE(started, nullptr);
    EXPECT_FALSE(started->stopping.requested());
    EXPECT_NE(started->startThread([] {}), nullptr);
    takeSent();
    started->sendToCore(L"Alive");
    EXPECT_THAT(takeSentNames(), testing::ElementsAre(L"Alive"));
}

TEST_F(Exports, MessagesBetweenFinalizeAndInitializeFindNoApplication) {
    initialize(L"<CommandLineArguments/>", &kHost);
    finalize();
    EXPECT_EQ(call(L"IsQuitEnabled"), L"<undefined/>");
    EXPECT_EQ(ApplicationContext::existingInstance(), nullptr);
    initialize(L"<CommandLineArguments/>", &kHost);
    EXPECT_EQ(call(L"IsQuitEnabled"), L"false");
}

}  // namespace
}  // namespace vantix::test
