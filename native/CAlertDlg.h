#pragma once

#include <functional>
#include <list>
#include <optional>
#include <vector>

#include "core/MessageData.h"
#include "framework/Dialog.h"
#include "native/controls/CIconLinkCtrl.h"
#include "native/controls/CNativeButton.h"
#include "native/controls/CStaticImageCtrl.h"

namespace vantix {

// The applet's message box: a picture, a text, perhaps a link, and a row of buttons.
class CAlertDlg final : public Dialog {
public:
    enum class Role { Other, Default, Cancel };

    // A click on the link leaves the dialog open.
    CAlertDlg(HWND owner, std::function<void()> onLink)
        : owner_(owner), onLink_(std::move(onLink)) {}

    // MessageBox's flags for the default button, the foreground, the z-order and the text's
    // direction.
    void setStyleFlags(UINT flags) { styleFlags_ = flags; }

    // From left to right. Without a cancel button, Escape and the close box do nothing, unless
    // there is no button at all: then they cancel.
    void addButton(int id, const std::wstring& text, Role role);

    // Returns the id that the dialog ended with.
    int showModal(const AlertWithList& alert);

    // Any thread. The dialog leaves the screen now, though its loop may have to wait for others.
    void dismiss();

private:
    static constexpr int kNoButton = -1;

    bool OnInitDialog() override;
    bool OnCmdMsg(int id, int notification) override;
    bool PreTranslateMessage(MSG& message) override;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    int cancelId() const;
    void cancelIfPossible();

    void setCaption(const std::wstring& title);
    void applyStyles(const IStylesManager* styles);
    void pickDefaultButton();
    Window& createIcon();
    void createText(const IStylesManager* styles);
    void createButtons(const IStylesManager* styles);
    void layout(Window& icon);

    UINT imageResourceId_ = 0;
    const wchar_t* imageResourceType_ = L"PNG";
    std::wstring text_;
    std::wstring caption_;
    std::wstring linkText_;
    UINT styleFlags_ = 0;
    UniqueIcon iconHandle_;
    std::list<CNativeButton> buttonControls_;
    std::vector<std::pair<int, std::wstring>> buttonTexts_;  // in the order added
    int defaultButtonId_ = kNoButton;
    int cancelButtonId_ = kNoButton;
    CStaticImageCtrl pictureControl_;
    Window iconControl_;
    CIconLinkCtrl textLabel_;
    CIconLinkCtrl linkLabel_;
    HWND owner_;
    std::function<void()> onLink_;
    SIZE iconSize_{};
    SIZE textSize_{};
    SIZE buttonSize_{};
    std::optional<LOGFONTW> buttonFont_;  // for measuring their texts
};

}  // namespace vantix
