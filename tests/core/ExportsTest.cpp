#include <stdexcept>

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

TEST_F(Exports, NoExceptionOfAHandlerLeavesProcessMessage) {
    context().messageHandler->registerHandler(L"Fails", failing);
    context().messageHandler->registerHandler(L"Silent", silent);
    const auto send = [](const wchar_t* name, FreeReplyFunc& freeReply) {
        const Command command{.targetType = L"Applet", .message = name};
        const HostCommand block = command.toHostCommand();
        return processMessage(&block, &freeReply);
    };

    FreeReplyFunc freeReply = nullptr;
    const wchar_t* const nothing = send(L"Silent", freeReply);
    EXPECT_STREQ(nothing, L"<undefined/>");
    ASSERT_NE(freeReply, nullptr);
    EXPECT_TRUE(freeReply(nothing));

    EXPECT_STREQ(send(L"Fails", freeReply), L"<error/>");
    EXPECT_EQ(freeReply, nullptr) << "a static reply is not to be freed";
}

}  // namespace
}  // namespace vantix::test
