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
    buttonTexts_.emplace_back(id, text);
    if (role == Role::Default)
        defaultButtonId_ = id;
    else if (role == Role::Cancel)
        cancelButtonId_ = id;
}

int CAlertDlg::showModal(const AlertWithList& alert) {
    setCaption(alert.title);
    text_ = bodyOf(alert);
    linkText_ = alert.linkText;
    const bool isIcon = alert.iconType == AlertWithList::Icon::App;
    imageResourceId_ = isIcon ? IDI_APPLICATION_ICON : IDB_ALERT;
    imageResourceType_ = isIcon ? L"ICON" : L"PNG";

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

void CAlertDlg::setCaption(const std::wstring& title) {
    caption_ = title.empty() ? appContext().productName : title;
}

bool CAlertDlg::OnInitDialog() {
    const IStylesManager* const styles = getStylesManager(appContext().appletDir.get());
    setText(caption_);
    pickDefaultButton();
    Window& icon = createIcon();
    createText(styles);
    createButtons(styles);
    layout(icon);

    if (styleFlags_ & MB_SYSTEMMODAL)
        modifyStyle(0, DS_SYSMODAL);
    if (styleFlags_ & MB_SETFOREGROUND)
        SetForegroundWindow(handle());
    if (styleFlags_ & MB_TOPMOST)
        SetWindowPos(handle(), HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    if (cancelId() == kNoButton)
        EnableMenuItem(GetSystemMenu(handle(), FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);

    if (defaultButtonId_ == kNoButton) {
        // Not left to the dialog manager, which would choose the link.
        SetFocus(buttonControls_.empty() ? handle() : buttonControls_.front().handle());
        return false;
    }
    SetFocus(item(defaultButtonId_));
    SendMessageW(handle(), DM_SETDEFID, defaultButtonId_, 0);
    SendMessageW(item(defaultButtonId_), BM_SETSTYLE, BS_DEFPUSHBUTTON, TRUE);
    return false;
}

// The labels' look, and the font that the buttons are measured in.
void CAlertDlg::applyStyles(const IStylesManager* styles) {
    textLabel_.applyStyle(styles, L"[LabelAlertText]");
    if (linkLabel_.handle())
        for (const wchar_t* section :
             {L"[LabelAlertLink]", L"[LabelAlertLinkAlignWRTBtn]", L"[LabelAlertLinkAlignWRTIcon]"})
            linkLabel_.applyStyle(styles, section);
    if (!buttonFont_) {
        buttonFont_ = unstyledFont();
        mergeStyleSections(kButtonSection, staticTextSection, styles, *buttonFont_);
    }
}

void CAlertDlg::pickDefaultButton() {
    const UINT field = styleFlags_ & MB_DEFMASK;
    const std::size_t index = field <= MB_DEFBUTTON4 ? field / MB_DEFBUTTON2 : 0;
    if (field != 0 && index < buttonTexts_.size())
        defaultButtonId_ = buttonTexts_[index].first;
}

Window& CAlertDlg::createIcon() {
    constexpr DWORD kStyle = kVisibleChild | WS_DISABLED | SS_ICON;
    if (imageResourceType_ == std::wstring_view(L"ICON")) {
        iconHandle_ = loadScaledIcon(imageResourceId_, kIconSide);
        // The control takes the icon's size.
        iconControl_.create(WC_STATIC, {}, kStyle | SS_REALSIZEIMAGE, {}, handle(), IDC_ALERT_ICON);
        SendMessageW(iconControl_.handle(), STM_SETICON,
                     reinterpret_cast<WPARAM>(iconHandle_.get()), 0);
        iconSize_ = sizeOf(iconControl_.windowRect());
        return iconControl_;
    }
    pictureControl_.create(WC_STATIC, {}, kStyle, {}, handle(), IDC_ALERT_ICON);
    iconSize_ = screenDpi().size(kIconSide, kIconSide);
    pictureControl_.setBounds(rectAt({}, iconSize_));
    pictureControl_.setAspectFit(true);
    pictureControl_.setImage(imageResourceId_, imageResourceId_, imageResourceType_);
    return pictureControl_;
}

void CAlertDlg::createText(const IStylesManager* styles) {
    textLabel_.create(WC_STATIC, {}, kVisibleChild | (styleFlags_ & MB_RIGHT ? SS_RIGHT : SS_LEFT),
                      {}, handle(), IDC_ALERT_TEXT);
    if (styleFlags_ & MB_RTLREADING)
        textLabel_.modifyExStyle(0, WS_EX_RTLREADING);
    if (!linkText_.empty())
        linkLabel_.create(WC_LINK, {}, kVisibleChild, {}, handle(), IDC_ALERT_LINK);
    applyStyles(styles);

    // Whatever the style sheet says, or neither would have a size.
    const int widthLimit = alertTextWidthLimit(iconSize_.cx, screenDpi());
    const auto wrap = [&](CIconLinkCtrl& label, const std::wstring& text) {
        label.enableAutoResize(widthLimit);
        label.setMultiLine();
        label.setText(text);
    };
    wrap(textLabel_, text_);
    textSize_ = sizeOf(textLabel_.windowRect());
    if (linkLabel_.handle())
        wrap(linkLabel_, linkText_);
}

void CAlertDlg::createButtons(const IStylesManager* styles) {
    const ClientDC dc(handle());
    // Measured as they will be drawn: GDI may find other faces for the same text.
    CDWTextDrawer ruler;
    ruler.setFont(*buttonFont_);

    std::vector<SIZE> extents;
    for (const auto& [id, text] : buttonTexts_) {
        extents.push_back(ruler.measure(dc, text, 1, 1));
        CNativeButton& button = buttonControls_.emplace_back();
        button.create(WC_BUTTON, text, kVisibleChild | WS_TABSTOP, {}, handle(), id);
        GenericControlStyleApplier().apply(styles, button, kButtonSection);
    }
    buttonSize_ = alertButtonSize(extents, screenDpi());
}

void CAlertDlg::layout(Window& icon) {
    const int frameHeight = heightOf(windowRect()) - heightOf(clientRect());
    const AlertLayout places = layOutAlert(
        {.icon = iconSize_,
         .text = textSize_,
         .link = sizeOf(linkLabel_.windowRect()),
         .button = buttonSize_,
         .buttonCount = static_cast<int>(buttonControls_.size())},
        screenMetricsFor(handle()).workAreaHeight.value_or(INT_MAX) - frameHeight, screenDpi());

    icon.setBounds(places.icon);
    textLabel_.setBounds(places.text);
    linkLabel_.setBounds(places.link);
    auto place = places.buttons.begin();
    for (CNativeButton& button : buttonControls_)
        button.setBounds(*place++);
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
            buttonControls_, [&](const CNativeButton& button) { return button.handle() == focus; });
        endDialog(focused == buttonControls_.end() ? defaultButtonId_
                                                   : GetDlgCtrlID(focused->handle()));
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

// An alert without a single button would leave the user no way out: then the close box, Alt+F4
// and Escape cancel it.
int CAlertDlg::cancelId() const {
    return buttonTexts_.empty() ? IDCANCEL : cancelButtonId_;
}

void CAlertDlg::cancelIfPossible() {
    if (const int id = cancelId(); id != kNoButton)
        endDialog(id);
}

}  // namespace vantix
