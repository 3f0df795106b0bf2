#pragma once

#include <functional>
#include <string>
#include <vector>

#include "framework/Guarded.h"

namespace vantix {

// The fields bear the names of their elements in <profileData>.
struct UserProfile {
    std::wstring Name{};
    std::wstring Email{};
    std::wstring UserID{};
    std::wstring JIVGuid{};
    std::wstring UserGuid{};  // UserID up to its last at sign
    std::wstring FirstName{};
    std::wstring LastName{};
    std::wstring DisplayName{};
    std::wstring CountryCode{};
    std::wstring MrktPermEmail{};
    std::wstring MrktPerm{};
    std::wstring AccessToken{};
    std::wstring RefreshToken{};
    std::wstring AccountType{};
    std::vector<std::wstring> OrgIDs{};

    // These outlast a sign-out.
    std::wstring DeviceID{};
    std::wstring DeviceName{};
    std::wstring MachineID{};
    bool foundToken = false;
};

// The signed-in user's profile, as the business-logic applet delivers it. Any thread.
class UserProfileData {
public:
    UserProfile get() const { return profile_.get(); }
    bool isSignedIn() const;

    // Answers true when a change comes too late: the host has delivered a sign-in or a sign-out
    // after the one that makes it. Asked under the profile's lock, as the change is made.
    using Stale = std::function<bool()>;

    // A missing element leaves its field. False, with nothing changed, for a text that is not XML
    // or a stale one.
    bool setProfileDataFromUI(const std::wstring& xml, const Stale& stale = {});

    // False, with `xml` untouched, while there is no access token.
    bool getProfileData(std::wstring& xml) const;

    // False, with nothing changed, when stale.
    bool clear(const Stale& stale = {});

private:
    Guarded<UserProfile> profile_;
};

}  // namespace vantix
