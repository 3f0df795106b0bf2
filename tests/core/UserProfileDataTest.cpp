#include "core/UserProfileData.h"

#include "tests/common/TestSupport.h"

namespace vantix::test {
namespace {

bool give(UserProfileData& profile, const std::wstring& fields) {
    return profile.setProfileDataFromUI(L"<profileData>" + fields + L"</profileData>");
}

TEST(UserProfileData, IsUpdatedFieldByFieldAndWrittenInItsOwnOrder) {
    UserProfileData profile;
    EXPECT_TRUE(give(profile,
                     L"<AccessToken>t</AccessToken><UserID>a@b@c</UserID><Email>e</Email>"
                     L"<JIVGuid>ignored</JIVGuid><OrgIDs><OrgID>old</OrgID></OrgIDs>"));
    EXPECT_TRUE(give(profile, L"<UserID>plain</UserID><OrgIDs><OrgID/><OrgID>o</OrgID></OrgIDs>"));
    EXPECT_FALSE(give(profile, L"<"));

    std::wstring xml;
    EXPECT_TRUE(profile.getProfileData(xml));
    EXPECT_THAT(xml,
                IsXml(L"<profileData><Name/><Email>e</Email><UserID>plain</UserID><JIVGuid/>"
                      L"<UserGuid>a@b</UserGuid><FirstName/><LastName/><DisplayName/><CountryCode/>"
                      L"<MrktPermEmail/><MrktPerm/><AccessToken>t</AccessToken><RefreshToken/>"
                      L"<DeviceID/><DeviceName/><AccountType/><MachineID/>"
                      L"<OrgIDs><OrgID>o</OrgID></OrgIDs></profileData>"));
}

TEST(UserProfileData, ASignOutKeepsOnlyTheDevice) {
    UserProfileData profile;
    give(profile, L"<Email>e</Email><AccessToken>t</AccessToken><DeviceID>d</DeviceID>");
    EXPECT_TRUE(profile.isSignedIn());
    profile.clear();

    std::wstring xml;
    EXPECT_FALSE(profile.getProfileData(xml));
    EXPECT_FALSE(profile.isSignedIn());
    EXPECT_EQ(profile.get().DeviceID, L"d");
}

}  // namespace
}  // namespace vantix::test
