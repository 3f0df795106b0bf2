#include "core/UserProfileData.h"

#include <optional>

#include "core/AppletLog.h"
#include "support/XMLParser.h"

namespace vantix {
namespace {

constexpr Logger logger = appletLogger(L"UserProfileData");

struct ProfileField {
    const wchar_t* name;
    std::wstring UserProfile::*member;
    std::optional<XmlPath> path;  // none for a field that is only written
};

// In the order in which they are written.
constexpr ProfileField kFields[] = {
    {L"Name", &UserProfile::Name, XmlPath(L"//profileData/Name")},
    {L"Email", &UserProfile::Email, XmlPath(L"//profileData/Email")},
    {L"UserID", &UserProfile::UserID, XmlPath(L"//profileData/UserID")},
    {L"JIVGuid", &UserProfile::JIVGuid, std::nullopt},
    {L"UserGuid", &UserProfile::UserGuid, std::nullopt},
    {L"FirstName", &UserProfile::FirstName, XmlPath(L"//profileData/FirstName")},
    {L"LastName", &UserProfile::LastName, XmlPath(L"//profileData/LastName")},
    {L"DisplayName", &UserProfile::DisplayName, XmlPath(L"//profileData/DisplayName")},
    {L"CountryCode", &UserProfile::CountryCode, XmlPath(L"//profileData/CountryCode")},
    {L"MrktPermEmail", &UserProfile::MrktPermEmail, XmlPath(L"//profileData/MrktPermEmail")},
    {L"MrktPerm", &UserProfile::MrktPerm, XmlPath(L"//profileData/MrktPerm")},
    {L"AccessToken", &UserProfile::AccessToken, XmlPath(L"//profileData/AccessToken")},
    {L"RefreshToken", &UserProfile::RefreshToken, XmlPath(L"//profileData/RefreshToken")},
    {L"DeviceID", &UserProfile::DeviceID, XmlPath(L"//profileData/DeviceID")},
    {L"DeviceName", &UserProfile::DeviceName, XmlPath(L"//profileData/DeviceName")},
    {L"AccountType", &UserProfile::AccountType, XmlPath(L"//profileData/AccountType")},
    {L"MachineID", &UserProfile::MachineID, XmlPath(L"//profileData/MachineID")},
};

}  // namespace

bool UserProfileData::isSignedIn() const {
    return profile_.with([](const UserProfile& profile) { return !profile.Email.empty(); });
}

bool UserProfileData::setProfileDataFromUI(const std::wstring& xml, const Stale& stale) {
    logger.milestone(L"setProfileDataFromUI...");
    const XMLParser document(xml);
    if (!document) {
        logger.error(L"Failed while parsing response received - setProfileDataFromUI");
        return false;
    }

    // Read first: the parser may log, and so call the host.
    std::vector<std::pair<std::wstring UserProfile::*, std::wstring>> given;
    for (const ProfileField& field : kFields) {
        if (std::wstring text; field.path && document.stringValueForXQuery(*field.path, text))
            given.emplace_back(field.member, std::move(text));
    }
    std::vector<std::wstring> organisations;
    for (const XmlElement& element : document.elementsAt(L"//profileData/OrgIDs/OrgID")) {
        if (std::wstring id = document.textOf(element); !id.empty())
            organisations.push_back(std::move(id));
    }

    return profile_.with([&](UserProfile& profile) {
        if (stale && stale())
            return false;
        for (auto& [member, text] : given)
            profile.*member = std::move(text);
        profile.OrgIDs = std::move(organisations);
        if (const std::size_t at = profile.UserID.rfind(L'@'); at != std::wstring::npos)
            profile.UserGuid = profile.UserID.substr(0, at);
        return true;
    });
}

bool UserProfileData::getProfileData(std::wstring& xml) const {
    logger.milestone(L"Get Profile Data...");
    const UserProfile profile = get();
    if (profile.AccessToken.empty()) {
        logger.warning(L"User Profile Data not present!");
        return false;
    }

    XMLParser document(L"<profileData></profileData>");
    const XmlElement root = document.root();
    for (const ProfileField& field : kFields)
        document.addChildToNode(field.name, profile.*field.member, root);
    if (!profile.OrgIDs.empty()) {
        const XmlElement list = document.addElement(root, L"OrgIDs");
        for (const std::wstring& id : profile.OrgIDs)
            document.addChildToNode(L"OrgID", id, list);
    }
    return document.getXMLString(xml);
}

bool UserProfileData::clear(const Stale& stale) {
    return profile_.with([&](UserProfile& profile) {
        if (stale && stale())
            return false;
        profile = {.DeviceID = profile.DeviceID,
                   .DeviceName = profile.DeviceName,
                   .MachineID = profile.MachineID,
                   .foundToken = profile.foundToken};
        return true;
    });
}

}  // namespace vantix
