#pragma once

#include <map>

#include "core/AppletLog.h"
#include "core/ApplicationContext.h"
#include "tests/common/LogCapture.h"
#include "tests/common/TestSupport.h"

namespace vantix::test {

// A context in this process, connected to a host that records every message and answers by name.
class ContextFixture : public testing::Test {
protected:
    ContextFixture() {
        sent_.set({});
        replies_.set({});
        context().gateway->readCommandLineArguments(
            buildXml(L"<CommandLineArguments/>", {{L"appletID", kOwnIdentity.id},
                                                  {L"appletVersion", kOwnIdentity.version},
                                                  {L"appletInstanceID", kOwnIdentity.instanceId}}));
        context().gateway->connect(kHost);
    }
    ~ContextFixture() override { ApplicationContext::destroyInstance(); }

    static ApplicationContext& context() { return appContext(); }

    static void answer(const std::wstring& message, const std::wstring& reply) {
        replies_.with([&](TextMap& replies) { replies[message] = reply; });
    }

    // What has been sent since the last call.
    static std::vector<Command> takeSent() { return sent_.exchange({}); }

    static std::vector<std::wstring> takeSentNames() {
        std::vector<std::wstring> names;
        for (const Command& command : takeSent())
            names.push_back(command.message);
        return names;
    }

    int timesLogged(const std::wstring& part) const {
        return std::ranges::count_if(log_.lines(), [&](const std::wstring& line) {
            return line.find(part) != std::wstring::npos;
        });
    }

    static inline const AppletIdentity kOwnIdentity{L"Own", L"2.0", L"instance"};
    static const HostInterface kHost;
    LogCapture log_{appletLogFunction};

private:
    static const wchar_t* receive(const HostCommand* command, FreeReplyFunc* freeReply) {
        sent_.with([&](auto& sent) { sent.push_back(Command::fromHostCommand(*command)); });
        *freeReply = [](const wchar_t* reply) {
            std::free(const_cast<wchar_t*>(reply));
            return true;
        };
        return _wcsdup(replies_.get()[command->message].c_str());
    }

    static inline Guarded<std::vector<Command>> sent_;
    static inline Guarded<TextMap> replies_;
};

inline const HostInterface ContextFixture::kHost{nullptr, receive, nullptr, nullptr, nullptr};

}  // namespace vantix::test
