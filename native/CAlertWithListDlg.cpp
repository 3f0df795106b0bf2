#include "native/CAlertWithListDlg.h"

#include "framework/Geometry.h"
#include "native/AlertManager.h"
#include "native/Dpi.h"
#include "resources/Resource.h"

namespace vantix {

CAlertWithListDlg::CAlertWithListDlg(ApplicationContext& context, std::function<void()> showQueued)
    : AppletDialog(context, OutlivesContext{}),
      messageList_(
          [this](const ErrorListItem& item) { sendAction(item.onActionMessage, item.context); }),
      showQueued_(std::move(showQueued)) {}

bool CAlertWithListDlg::OnInitDialog() {
    const IStylesManager* const styles = getStylesManager(context_.appletDir.get());
    messageList_.subclass(item(IDC_LIST_MESSAGES));
    messageList_.loadFonts(styles);
    closeButton_.subclass(item(IDC_LIST_CLOSE));
    closeButton_.applyStyle(styles, L"[ButtonAlertList]");
    picture_.subclass(item(IDC_LIST_PICTURE));
    picture_.setAspectFit(true);

    // A label wraps at the width that the template gives it.
    const auto takeOver = [&](CIconLinkCtrl& label, int id, const wchar_t* section) {
        label.subclass(item(id));
        label.enableAutoResize();
        label.applyStyle(styles, section);
        label.setMultiLine();
    };
    takeOver(headerLabel_, IDC_LIST_HEADER, L"[LabelAlertListHeader]");
    takeOver(subHeaderLabel_, IDC_LIST_SUB_HEADER, L"[LabelAlertListSubHeader]");
    takeOver(subHeaderLink_, IDC_LIST_LINK, L"[LabelAlertListSubHeaderLink]");

    centerWindow();
    hookKeyboard();
    return true;
}

void CAlertWithListDlg::showAlert(const AlertWithList& alert) {
    if (!handle())
        return;
    setText(context_.productName);
    // Laid out while hidden: now and then, placing the children of a list window that has just
    // been shown was seen to wait for ever inside the display driver.
    setData(alert);
    show();
}

LRESULT CAlertWithListDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_SHOW_QUEUED)
        return AppletDialog::OnMessage(message, wParam, lParam);
    showQueued_();
    return 0;
}

void CAlertWithListDlg::setData(const AlertWithList& alert) {
    const std::wstring link = alert.linkText.empty()
                                  ? context_.localizedStrings->text(L"$$$/QLNC/GetHelp")
                                  : alert.linkText;
    actionMessage_ = alert.onActionMessage;
    actionContext_ = alert.context;
    headerLabel_.setText(alert.heading);
    subHeaderLabel_.setText(alert.subHeading);
    subHeaderLink_.setText(link);
    closeButton_.setText(alert.okText);
    picture_.setImage(IDB_LIST_ALERT, 0, L"PNG");
    layout();
    messageList_.setItems(alert.messages);
    invalidate();
}

// Everything under the headings moves down with them. The labels keep their sizes.
void CAlertWithListDlg::layout() {
    const Dpi dpi = screenDpi();
    const auto place = [](Window& label, POINT at) {
        const RECT bounds = rectAt(at, sizeOf(label.windowRect()));
        label.setBounds(bounds);
        return bounds;
    };

    const RECT picture = rectAt(dpi.point(35, 24), dpi.size(54, 51));
    picture_.setBounds(picture);
    const RECT header = place(headerLabel_, {picture.right + dpi.scaleX(20), dpi.scaleY(26)});
    const RECT subHeader = place(subHeaderLabel_, {header.left, header.bottom + dpi.scaleY(7)});

    const RECT list =
        rectAt({dpi.scaleX(15), subHeader.bottom + dpi.scaleY(42)}, dpi.size(444, 215));
    messageList_.setBounds(list);
    const RECT link = place(subHeaderLink_, {dpi.scaleX(16), list.bottom + dpi.scaleY(21)});
    const int width = dpi.scaleX(474);
    closeButton_.setBounds(
        rectAt({width - dpi.scaleX(90), list.bottom + dpi.scaleY(15)}, dpi.size(75, 23)));
    resizeClient({width, std::max(list.bottom + dpi.scaleY(53), link.bottom + dpi.scaleY(8))});
}

bool CAlertWithListDlg::OnCmdMsg(int id, int notification) {
    if (notification == BN_CLICKED && id == IDC_LIST_CLOSE)
        hide();
    else if (notification == BN_CLICKED && id == IDC_LIST_LINK)
        onSubHeaderLink();
    else
        return AppletDialog::OnCmdMsg(id, notification);
    return true;
}

void CAlertWithListDlg::onSubHeaderLink() {
    sendAction(actionMessage_, actionContext_);
}

// With a lease of its own, because the list's clicks do not pass through this window.
void CAlertWithListDlg::sendAction(const std::wstring& message, const std::wstring& data) {
    if (const ApplicationContext::Lease context(liveContext()); context)
        context->alertManager->sendListAction(message, data);
}

}  // namespace vantix
