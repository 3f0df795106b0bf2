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
// shown. A character beyond the first plane comes as two WM_CHAR, one half each, so a high half
// just before the caret may still be waiting for its partner: unless told otherwise, it stays.
void CAuthManager::keepOnlyXmlCharacters(int fieldId, bool keepWaitingHalf) {
    const HWND field = item(fieldId);
    const std::wstring text = windowText(field);
    DWORD start = 0;
    DWORD end = 0;
    SendMessageW(field, EM_GETSEL, reinterpret_cast<WPARAM>(&start),
                 reinterpret_cast<LPARAM>(&end));
    const std::size_t caret = std::min<std::size_t>(end, text.size());
    const bool halfWaits =
        keepWaitingHalf && start == end && caret > 0 && IS_HIGH_SURROGATE(text[caret - 1]);

    std::wstring kept;
    DWORD keptBeforeCaret = 0;
    for (std::size_t index = 0; index < text.size(); ++index) {
        if (isXmlCharacterAt(text, index) || (halfWaits && index == caret - 1)) {
            kept += text[index];
            keptBeforeCaret += index < caret;
        }
    }
    if (kept == text)
        return;  // also ends the EN_CHANGE of the text set below
    SetWindowTextW(field, kept.c_str());
    SendMessageW(field, EM_SETSEL, keptBeforeCaret, keptBeforeCaret);
}

bool CAuthManager::OnCmdMsg(int id, int notification) {
    if (notification == EN_CHANGE && (id == IDC_CREDENTIALS_USER || id == IDC_CREDENTIALS_PASSWORD))
        keepOnlyXmlCharacters(id, true);
    else if (notification == BN_CLICKED && id == IDC_CREDENTIALS_OK)
        onOk();
    else if (notification == BN_CLICKED && id == IDC_CREDENTIALS_CANCEL)
        OnCancel();
    else
        return Dialog::OnCmdMsg(id, notification);
    return true;
}

// A half that no partner joined goes from the field too, so the reply is what the fields show.
void CAuthManager::onOk() {
    keepOnlyXmlCharacters(IDC_CREDENTIALS_PASSWORD, false);
    keepOnlyXmlCharacters(IDC_CREDENTIALS_USER, false);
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
