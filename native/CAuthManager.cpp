#include "native/CAuthManager.h"

#include <algorithm>

#include "core/ApplicationContext.h"
#include "framework/DeviceContext.h"
#include "resources/Resource.h"
#include "support/StringUtils.h"
#include "support/XMLParser.h"

namespace vantix {
namespace {

struct ControlText {
    int id;
    const wchar_t* key;
};

constexpr ControlText kTexts[] = {
    {IDC_CREDENTIALS_OK, L"$$$/QLNC/AuthenticationPrompt/PrimaryButton"},
    {IDC_CREDENTIALS_TITLE, L"$$$/QLNC/AuthenticationPrompt/Title"},
    {IDC_CREDENTIALS_DESCRIPTION, L"$$$/QLNC/AuthenticationPrompt/Description"},
    {IDC_CREDENTIALS_CANCEL, L"$$$/QLNC/AuthenticationPrompt/SecondaryButton"},
    {IDC_CREDENTIALS_USER_LABEL, L"$$$/QLNC/AuthenticationPrompt/Username"},
    {IDC_CREDENTIALS_PASSWORD_LABEL, L"$$$/QLNC/AuthenticationPrompt/Password"},
};

}  // namespace

bool CAuthManager::ask() {
    if (!appContext().stopping.requested() && runModal(IDD_CREDENTIALS, nullptr) == IDOK)
        return true;
    userName.clear();
    password.clear();
    return false;
}

bool CAuthManager::OnInitDialog() {
    localize();
    image_.subclass(item(IDC_CREDENTIALS_PICTURE));
    image_.setImage(IDB_CREDENTIALS, 0, L"PNG");  // and takes its size
    centerWindow();
    return true;
}

void CAuthManager::localize() {
    host_ = hostFromUrl(host_);
    for (const ControlText& control : kTexts) {
        std::wstring text = appContext().localize(control.key);
        if (control.id == IDC_CREDENTIALS_DESCRIPTION)
            StringUtils::replaceFirst(text, L"{0}", host_);
        SetDlgItemTextW(handle(), control.id, text.c_str());
    }

    LOGFONTW bold = logFontOf(font());
    bold.lfWeight = FW_BOLD;
    titleFont_.reset(CreateFontIndirectW(&bold));
    SendDlgItemMessageW(handle(), IDC_CREDENTIALS_TITLE, WM_SETFONT,
                        reinterpret_cast<WPARAM>(titleFont_.get()), TRUE);
}

// Typing, pasting and a set text all end in EN_CHANGE. The reply is XML, which cannot carry some
// characters: a field that took one would answer with a name or a password other than the one
// shown.
void CAuthManager::keepOnlyXmlCharacters(int fieldId) {
    const HWND field = item(fieldId);
    const std::wstring text = windowText(field);
    const std::wstring kept = withoutNonXmlCharacters(text);
    if (kept == text)
        return;  // also ends the EN_CHANGE of the text set below

    DWORD caret = 0;
    SendMessageW(field, EM_GETSEL, 0, reinterpret_cast<LPARAM>(&caret));
    caret = std::min<DWORD>(caret, static_cast<DWORD>(text.size()));
    DWORD keptBeforeCaret = 0;
    for (DWORD index = 0; index < caret; ++index)
        keptBeforeCaret += isXmlCharacterAt(text, index);
    SetWindowTextW(field, kept.c_str());
    SendMessageW(field, EM_SETSEL, keptBeforeCaret, keptBeforeCaret);
}

bool CAuthManager::OnCmdMsg(int id, int notification) {
    if (notification == EN_CHANGE && (id == IDC_CREDENTIALS_USER || id == IDC_CREDENTIALS_PASSWORD))
        keepOnlyXmlCharacters(id);
    else if (notification == BN_CLICKED && id == IDC_CREDENTIALS_OK)
        onOk();
    else if (notification == BN_CLICKED && id == IDC_CREDENTIALS_CANCEL)
        OnCancel();
    else
        return Dialog::OnCmdMsg(id, notification);
    return true;
}

void CAuthManager::onOk() {
    password = windowText(item(IDC_CREDENTIALS_PASSWORD));
    userName = windowText(item(IDC_CREDENTIALS_USER));
    Dialog::OnOK();
}

void CAuthManager::OnCancel() {
    password.clear();
    userName.clear();
    Dialog::OnCancel();
}

}  // namespace vantix
