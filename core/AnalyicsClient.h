#pragma once

#include "core/AnalyticsEvent.h"
#include "core/BaseContext.h"
#include "support/XMLParser.h"

namespace vantix {

// The values that some event codes take as parameters.
struct AnalyticsEventParams {
    std::wstring errorCode{};
    std::wstring errorType{};
    std::wstring syncAction{};
    std::wstring actionTriggeredFrom{};
    std::wstring signInActionTaken{};
    std::wstring actionAtUpdatePrompt{};
    std::wstring installMode{};
    std::wstring productId{};
    std::wstring whfVersion{};
    std::wstring versionDownloading{};
    std::wstring versionOnMachine{};
};

// Talks to the analytics applet. Made on the stack for a few sends; answers are dropped.
class AnalyicsClient {
public:
    static constexpr wchar_t kNoSubCode[] = L"NULL_SUB_CODE";

    explicit AnalyicsClient(const BaseContext& context) : context_(context) {}

    void sendEvent(const std::wstring& eventCode, const AnalyticsEventParams& params = {},
                   const TextMap& extras = {}, const std::wstring& subCode = kNoSubCode,
                   const std::wstring& userGuid = {});

    void setWHFInstallerWorkflowID(const std::wstring& id) const;
    void setQLNVersion(const std::wstring& version) const;

private:
    AnalyticsEvent::Params paramsFor(const std::wstring& code, const AnalyticsEventParams& values);
    void sendMessageToACE(const std::wstring& message, const std::wstring& xmlData,
                          bool synchronous) const;

    const BaseContext& context_;
    std::wstring productId_;  // set by a launch event, sent with every event
};

}  // namespace vantix
