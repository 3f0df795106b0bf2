#include "native/CAlertDlg.h"

#include <commctrl.h>

#include "core/ApplicationContext.h"
#include "framework/DeviceContext.h"
#include "framework/Geometry.h"
#include "native/AlertLayout.h"
#include "native/ResourceHelper.h"
#include "native/WindowLayout.h"
#include "native/controls/StyleAppliers.h"
#include "resources/Resource.h"
#include "support/StringUtils.h"

namespace vantix {
namespace {

constexpr DWORD kVisibleChild = WS_CHILD | WS_VISIBLE;
constexpr int kIconSide = 32;
constexpr wchar_t kButtonSection[] = L"[ButtonAlertModal]";

// No menu, the default class, no title and no controls.
struct alignas(DWORD) EmptyTemplate {
    DLGTEMPLATE header;
    WORD absent[3];
};

// A message without a heading still takes its line.
std::wstring bodyOf(const AlertWithList& alert) {
    std::vector<std::wstring> lines{alert.heading, alert.subHeading};
    std::erase(lines, L"");
    for (const AlertListMessage& message : alert.messages)
        lines.push_back(message.heading);
    return StringUtils::Join(lines, L"\n");
}

}  // namespace

void CAlertDlg::addButton(int id, const std::wstring& text, Role role) {
    buttons_.emplace_back(id, text);
    if (role == Role::Default)
        defaultButtonId_ = id;
    else if (role == Role::Cancel)
        cancelButtonId_ = id;
}

int CAlertDlg::showModal(const AlertWithList& alert) {
    alert_ = alert;
    EmptyTemplate dialog{};
    dialog.header.style = WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    dialog.header.cx = static_cast<short>(screenDpi().scaleX(200));  // until the layout
    dialog.header.cy = static_cast<short>(screenDpi().scaleY(200));
    return runModal(dialog.header, owner_);
}

void CAlertDlg::dismiss() {
    endDialog(IDCANCEL);
    hide();
}

bool CAlertDlg::OnInitDialog() {
    const IStylesManager* const styles = getStylesManager(appContext().appletDir.get());
    setText(alert_.title.empty() ? appContext().productName : alert_.title);
    pickDefaultButton();
    Window& icon = createIcon();
    createText(alertTextWidthLimit(widthOf(icon.windowRect()), screenDpi()), styles);
    layout(icon, createButtons(styles));

    if (styleFlags_ & MB_SYSTEMMODAL)
        modifyStyle(0, DS_SYSMODAL);
    if (styleFlags_ & MB_SETFOREGROUND)
        SetForegroundWindow(handle());
    if (styleFlags_ & MB_TOPMOST)
        SetWindowPos(handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (cancelButtonId_ == kNoButton)
        EnableMenuItem(GetSystemMenu(handle(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);

    if (defaultButtonId_ == kNoButton) {
        // Not left to the dialog manager, which would choose the link.
        SetFocus(buttons_.empty() ? handle() : buttons_.front().control.handle());
        return false;
    }
    SetFocus(item(defaultButtonId_));
    SendMessageW(handle(), DM_SETDEFID, defaultButtonId_, 0);
    SendMessageW(item(defaultButtonId_), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    return false;
}

void CAlertDlg::pickDefaultButton() {
    const UINT field = styleFlags_ & MB_DEFMASK;
    const std::size_t index = field <= MB_DEFBUTTON4 ? field / MB_DEFBUTTON2 : 0;
    if (field != 0 && index < buttons_.size())
        defaultButtonId_ = std::next(buttons_.begin(), static_cast<int>(index))->id;
}

Window& CAlertDlg::createIcon() {
    constexpr DWORD kStyle = kVisibleChild | WS_DISABLED | SS_ICON;
    if (alert_.iconType == AlertWithList::Icon::App) {
        iconHandle_ = loadScaledIcon(IDI_APPLICATION_ICON, kIconSide);
        // The control takes the icon's size.
        iconControl_.create(WC_STATIC, {}, kStyle | SS_REALSIZEIMAGE, {}, handle(), IDC_ALERT_ICON);
        SendMessageW(iconControl_.handle(), STM_SETICON,
                     reinterpret_cast<WPARAM>(iconHandle_.get()), 0);
        return iconControl_;
    }
    pictureControl_.create(WC_STATIC, {}, kStyle, {}, handle(), IDC_ALERT_ICON);
    pictureControl_.setBounds(rectAt({}, screenDpi().size(kIconSide, kIconSide)));
    pictureControl_.setAspectFit(true);
    pictureControl_.setImage(IDB_ALERT, IDB_ALERT, L"PNG");
    return pictureControl_;
}

void CAlertDlg::createText(int widthLimit, const IStylesManager* styles) {
    // Whatever the style sheet says, or neither would have a size.
    const auto wrap = [&](CIconLinkCtrl& label, const std::wstring& text) {
        label.enableAutoResize(widthLimit);
        label.setMultiLine();
        label.setText(text);
    };

    textLabel_.create(WC_STATIC, {}, kVisibleChild | (styleFlags_ & MB_RIGHT ? SS_RIGHT : SS_LEFT),
                      {}, handle(), IDC_ALERT_TEXT);
    if (styleFlags_ & MB_RTLREADING)
        textLabel_.modifyExStyle(0, WS_EX_RTLREADING);
    textLabel_.applyStyle(styles, L"[LabelAlertText]");
    wrap(textLabel_, bodyOf(alert_));

    if (alert_.linkText.empty())
        return;
    linkLabel_.create(WC_LINK, {}, kVisibleChild, {}, handle(), IDC_ALERT_LINK);
    for (const wchar_t* section :
         {L"[LabelAlertLink]", L"[LabelAlertLinkAlignWRTBtn]", L"[LabelAlertLinkAlignWRTIcon]"})
        linkLabel_.applyStyle(styles, section);
    wrap(linkLabel_, alert_.linkText);
}

// Returns the size that they share.
SIZE CAlertDlg::createButtons(const IStylesManager* styles) {
    const ClientDC dc(handle());
    LOGFONTW buttonFont = unstyledFont();
    mergeStyleSections(kButtonSection, staticTextSection, styles, buttonFont);
    // Measured as they will be drawn: GDI may find other faces for the same text.
    CDWTextDrawer ruler;
    ruler.setFont(buttonFont);

    std::vector<SIZE> extents;
    for (Button& button : buttons_) {
        extents.push_back(ruler.measure(dc, button.text, 1, 1));
        button.control.create(WC_BUTTON, button.text, kVisibleChild | WS_TABSTOP, {}, handle(),
                              button.id);
        GenericControlStyleApplier().apply(styles, button.control, kButtonSection);
    }
    return alertButtonSize(extents, screenDpi());
}

void CAlertDlg::layout(Window& icon, SIZE buttonSize) {
    const int frameHeight = heightOf(windowRect()) - heightOf(clientRect());
    const AlertLayout places = layOutAlert(
        {.icon = sizeOf(icon.windowRect()),
         .text = sizeOf(textLabel_.windowRect()),
         .link = sizeOf(linkLabel_.windowRect()),
         .button = buttonSize,
         .buttonCount = static_cast<int>(buttons_.size())},
        screenMetricsFor(handle()).workAreaHeight.value_or(INT_MAX) - frameHeight, screenDpi());

    icon.setBounds(places.icon);
    textLabel_.setBounds(places.text);
    linkLabel_.setBounds(places.link);
    auto place = places.buttons.begin();
    for (Button& button : buttons_)
        button.control.setBounds(*place++);
    resizeClient(places.client);
    centerWindow();
}

bool CAlertDlg::OnCmdMsg(int id, int notification) {
    if (notification != BN_CLICKED || id == LOWORD(kNoButton))
        return false;
    if (id == IDC_ALERT_LINK)
        onLink_();
    else if (id != IDHELP)  // there is no help to show
        endDialog(id);
    return true;
}

bool CAlertDlg::PreTranslateMessage(MSG& message) {
    if (message.message != WM_KEYDOWN)
        return Dialog::PreTranslateMessage(message);

    if (message.wParam == VK_ESCAPE || message.wParam == VK_CANCEL) {
        cancelIfPossible();
        return true;
    }
    if (const HWND focus = GetFocus(); message.wParam == VK_RETURN && focus) {
        const auto focused = std::ranges::find_if(
            buttons_, [&](const Button& button) { return button.control.handle() == focus; });
        endDialog(focused == buttons_.end() ? defaultButtonId_ : focused->id);
        return true;
    }
    return Dialog::PreTranslateMessage(message);
}

LRESULT CAlertDlg::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_CLOSE)
        return Dialog::WindowProc(message, wParam, lParam);
    cancelIfPossible();
    return 0;
}

void CAlertDlg::cancelIfPossible() {
    if (cancelButtonId_ != kNoButton)
        endDialog(cancelButtonId_);
}

}  // namespace vantix
