#pragma once

#include <algorithm>
#include <iterator>
#include <string_view>

namespace vantix {

// The texts that are loaded together, in the order of their request. In the "authproxy" keys the
// English text is part of the key.
inline constexpr std::wstring_view kLocalizedKeys[] = {
    L"$$$/QLNC/SettingsTab",
    L"$$$/QLNC/LaunchatinWin",
    L"$$$/QLNC/LaunchatinMac",
    L"$$$/QLNC/Shownotif",
    L"$$$/QLNC/AccountTab",
    L"$$$/QLNC/Version",
    L"$$$/QLNC/Version_str",
    L"$$$/QLNC/MorvaID",
    L"$$$/QLNC/Signout",
    L"$$$/QLNC/ManageAccount",
    L"$$$/QLNC/General",
    L"$$$/QLNC/AdvancedTab",
    L"$$$/QLNC/Proxysettings",
    L"$$$/QLNC/Noproxy",
    L"$$$/QLNC/Autodetect",
    L"$$$/QLNC/Manual",
    L"$$$/QLNC/Server",
    L"$$$/QLNC/Requirepass",
    L"$$$/QLNC/Username",
    L"$$$/QLNC/Password",
    L"$$$/QLNC/Showiconinmenu",
    L"$$$/QLNC/Showmacosnotif",
    L"$$$/QLNC/Attachwindow",
    L"$$$/QLNC/AttachwindowWin",
    L"$$$/QLNC/LoginToOxaAssets",
    L"$$$/QLNC/MountAssets",
    L"$$$/QLNC/UnMountAssets",
    L"$$$/QLNC/Mounting",
    L"$$$/QLNC/MountAssetsAtLogin",
    L"$$$/QLNC/CreateSideBarIcon",
    L"$$$/QLNC/OxaPreferenceString",
    L"$$$/QLNC/OxaSignoutString",
    L"$$$/QLNC/OxaHostName",
    L"$$$/QLNC/OxaPortNum",
    L"$$$/QLNC/OxaUseSsl",
    L"$$$/QLNC/OxaDriveLetter",
    L"$$$/QLNC/OxaSignoutWarning",
    L"$$$/QLNC/AutoSelfUpdate/PrefStringAdmin",
    L"$$$/QLNC/AutoSelfUpdate/PrefString",
    L"$$$/QLNC/AutoSelfUpdate/AdminString",
    L"$$$/QLNC/Notifcenterpref",
    L"$$$/QLNC/Cancel",
    L"$$$/QLNC/Update",
    L"$$$/QLNC/Save",
    L"$$$/QLNC/Help",
    L"$$$/QLNC/Done",
    L"$$$/QLNC/Close",
    L"$$$/QLNC/ProxyDialogTitle",
    L"$$$/QLNC/ProxyDialogDesc",
    L"$$$/QLNC/ProxyDialogUsername",
    L"$$$/QLNC/ProxyDialogPassword",
    L"$$$/QLNC/ProxyDialogRememberCheck",
    L"$$$/QLNC/PreferencesWindowTitle",
    L"$$$/QLNC/NoInternetText",
    L"$$$/QLNC/UnreachableText",
    L"$$$/QLNC/UnreachableTextShort",
    L"$$$/QLNC/ScrimRetry",
    L"$$$/QLNC/ScrimContinue",
    L"$$$/QLNC/lumo/Btn_SignIn",
    L"$$$/QLNC/KdpErrorTitle",
    L"$$$/QLNC/KdpErrorQMJTitle",
    L"$$$/QLNC/KdpErrorAccountUpdateTitle",
    L"$$$/QLNC/KdpErrorSignedOutTitle",
    L"$$$/QLNC/KdpErrorAccessDenied",
    L"$$$/QLNC/KdpErrorTimeout",
    L"$$$/QLNC/KdpErrorGeneral",
    L"$$$/QLNC/KdpErrorQMJInvalid",
    L"$$$/QLNC/KdpErrorAccountUpdate",
    L"$$$/QLNC/KdpErrorContinueText",
    L"$$$/QLNC/KdpErrorMoreInfoLink",
    L"$$$/QLNC/goSupportLink",
    L"$$$/QLNC/KdpErrorContinue",
    L"$$$/QLNC/goContactCustomerSupport",
    L"$$$/QLNC/GetHelp",
    L"$$$/QLNC/authproxy/Proxy Password=Proxy Password",
    L"$$$/QLNC/authproxy/Please provide your proxy server=Please provide your proxy server",
    L"$$$/QLNC/authproxy/username and password=username and password",
    L"$$$/QLNC/authproxy/User Name=User Name",
    L"$$$/QLNC/authproxy/Password=Password",
    L"$$$/QLNC/authproxy/Sign in=Sign in",
    L"$$$/QLNC/authproxy/Remember me=Remember me",
    L"$$$/QLNC/OxaAccessDenied",
    L"$$$/QLNC/OxaNetworkError",
    L"$$$/QLNC/OxaUnknownError",
    L"$$$/QLNC/OxaMountUnknownError",
    L"$$$/QLNC/OxaUnMountUnknownError",
    L"$$$/QLNC/OxaErrorTitle",
    L"$$$/QLNC/OxaInvalidHostName",
    L"$$$/QLNC/OxaInvalidPortNumber",
    L"$$$/QLNC/OxaInvalidUriPath",
    L"$$$/SignInApp/Title",
    L"$$$/SignInApp/UsernamePlaceHolder",
    L"$$$/SignInApp/PasswordPlaceHolder",
    L"$$$/SignInApp/SignInButtonText",
    L"$$$/SignInApp/CancelButtonText",
    L"$$$/SignInApp/errorAuthFailed",
    L"$$$/SignInApp/errorHttpSecureFailure",
    L"$$$/SignInApp/errorUnreachableServer",
    L"$$$/SignInApp/errorOffline",
    L"$$$/SignInApp/errorGeneric",
    L"$$$/SignInApp/errorProxyAuthRequired",
    L"$$$/QLNC/Ok",
    L"$$$/QLNC/SelfUpdateDeprecatedText",
    L"$$$/QLNC/SelfUpdateDeprecated_LearnMore_Text",
};

// The last two are asked for one by one.
inline constexpr std::size_t kBatchedKeyCount = std::size(kLocalizedKeys) - 2;

// One of the keys above. Any other text does not compile.
struct LocalizedKey {
    consteval LocalizedKey(const wchar_t* key)
        : index(std::ranges::find(kLocalizedKeys, key) - std::begin(kLocalizedKeys)) {
        if (index == std::size(kLocalizedKeys))
            throw "not in kLocalizedKeys";
    }

    std::size_t index;
};

}  // namespace vantix
