#pragma once

#include <string>

namespace vantix {

class ExternalGateway;
class UserProfileData;

inline constexpr wchar_t kProductVersion[] = L"3.9.0.327";

// As much of a context as the analytics client needs.
class BaseContext {
public:
    virtual UserProfileData* getUserProfileData() const = 0;
    virtual ExternalGateway* getExternalGateway() const = 0;
    virtual bool isUpToDate() const { return false; }

    // Event parameters that this applet has no value for.
    const std::wstring eulaLanguage;
    const std::wstring campaignContext;

protected:
    ~BaseContext() = default;
};

}  // namespace vantix
