#pragma once

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>

#include "core/AppletLog.h"
#include "core/Command.h"
#include "core/FlowEnd.h"
#include "framework/Guarded.h"
#include "framework/Handles.h"
#include "uimanager/AppletTree.h"

namespace vantix {

// Drives the HTML views that sibling applets render inside the native windows. There is one for the
// life of the process. Any thread, except for what opens a window or a menu.
class UIManager {
public:
    enum class Recipient { UICore, ContainerUI };

    static UIManager& getInstance();

    // UIManager.cpp: the main view.

    // Learns the applet tree, has the UI applets loaded and the main view created. Returns the
    // <OutXMLData> with the window's handle, or "<error/>". Here and below, a step that finds its
    // caller's flow at an end goes no further.
    std::wstring createView(bool initAfter, const FlowEnd& ends = {});

    // For two seconds at most, and no longer than the caller's flow goes on.
    void waitForDom(const FlowEnd* ends = nullptr) const;

    // One synchronous message, with the payload's root element after the main view's GUID.
    std::wstring sendMessageToUI(const std::wstring& message, const std::wstring& payload = {},
                                 Recipient recipient = Recipient::UICore) const;
    void showWaitingSpinner(bool visible) const;
    void showDeprecationBanner(bool visible) const;
    void pinToMenu(bool pin) const;

    // The <applets> to register with the business-logic applet.
    std::wstring getLoadedAppletsXml() const;

    // ViewInitialization.cpp

    void InitView(bool reload, const FlowEnd& ends = {});
    void sendMessageToSubPanels(const std::wstring& message, const std::wstring& xml,
                                const FlowEnd& ends = {}) const;
    static std::wstring getDefaultPanel(const FlowEnd& ends = {});

    // BrowserViews.cpp: the sign-in views, and the layout that they share with the main view.

    static std::wstring sendMessageToZIVView(const std::wstring& message,
                                             const std::wstring& payload,
                                             const std::wstring& viewGuid, bool mainThread = false);
    std::wstring CreateSignInView();
    std::wstring CreateType3SignInView(const std::wstring& url, const std::wstring& title);
    void detachMainView() const;
    void detachSignInView() const;
    void detachType3View() const;
    void showSignInView(bool show);
    void showType3SignInView(bool show) const;
    void resizeViews() const;
    std::wstring getSignInUrl() const { return signInUrl.get(); }

    // AssetDrive.cpp: the asset server's sign-in panel.

    void createOXAView() const;
    void updateOXAView(const std::wstring& errorType) const;
    void showOXAView(bool show) const;

    // PreferencesPage.cpp. The first two return "Success" or why not.

    static std::wstring HandleMessgeFromGeneralPrefView(const std::wstring& xmlData);
    static std::wstring HandleMessagesFromSelfUpdateDeprecatedBanner(const std::wstring& xmlData);
    void notifyPreferencesPage(const std::wstring& messageName) const;

    // PopupMenus.cpp. The settings button and the tray icon share one menu.

    // Lives while that menu is built and shown; only one does at a time.
    class PopupScope {
    public:
        explicit PopupScope(HWND owner);
        PopupScope(const PopupScope&) = delete;
        PopupScope& operator=(const PopupScope&) = delete;
        ~PopupScope();

        // False while the menu is already open.
        explicit operator bool() const { return first_; }

    private:
        HWND owner_;
        bool first_;
    };

    void showSettingsMenu(const std::wstring& payload);

    // Inside a PopupScope. The menu stays the manager's, and its handle never changes.
    HMENU buildTrayMenu();

    // Whether this life has created the main view, and no sign-out has let go of it since. A view
    // that an earlier life created, before finalize, is not this one's.
    bool viewCreated() const;
    void forgetView();  // at a sign-out

    std::atomic<bool> domReady = false;  // of the view created last
    std::atomic<bool> docReady = false;  // cleared while the render process is lost
    std::atomic<bool> m_isSignInViewShown = true;
    Guarded<std::wstring> signInUrl;

private:
    static constexpr Logger logger = appletLogger(L"UIManager");

    // The view created last, in whichever life: the next "CreateView" names it as the one to
    // replace.
    struct MainView {
        std::wstring guid;
        std::uint64_t life = 0;  // that created it
        bool created = false;    // and has not let go of it at a sign-out

        // An initialisation asked for inside a creation on its own thread, or before a life had
        // its window: the next view of that life is initialised for it, unless all who asked
        // have ended by then.
        std::optional<FlowEnd> owedInit;
        std::uint64_t owedLife = 0;
    };

    UIManager() = default;

    std::wstring mainViewGuid() const {
        return mainView_.with([](const MainView& view) { return view.guid; });
    }
    bool hasViewOfThisLife() const;
    void oweInitView(const FlowEnd& ends);
    std::optional<FlowEnd> takeOwedInitView();

    // The views know this applet by its fixed id, whatever the start-up arguments say.
    static Command commandTo(const AppletIdentity& target, const std::wstring& message,
                             const std::wstring& xmlData);
    static std::wstring wrapForView(const std::wstring& guid, const std::wstring& payload);

    // Up to the "CreateView" answer. The window's handle as a text, or empty when there is no
    // window, which `windowless` then tells, or the flow has ended.
    std::wstring requestMainView(const FlowEnd& ends, bool& windowless);

    static void initializeHiddenPanelList();
    static void loadApplet(const AppletIdentity& applet, const std::wstring& description);
    static void loadUICoreApplet();
    static bool loadUIApplets(const AppletTree& tree, const FlowEnd& ends);  // false when cut short
    std::wstring describeMainView(const AppletCatalog& catalog, const AppletTree& tree,
                                  const std::wstring& windowText) const;
    HWND prepareSignInView() const;
    void initOXAView() const;

    Guarded<AppletTree> appletTree_;
    Guarded<MainView> mainView_;
    Guarded<std::wstring> signInViewGuid_;
    Guarded<std::wstring> type3ViewGuid_;
    UniqueMenu popupMenu_;
    std::atomic<bool> popupOpen_ = false;

    // While a createView waits for the view's GUID: its thread.
    std::atomic<DWORD> creatingThread_ = 0;
};

// The reply that names the main window.
std::wstring mainWindowReply(const std::wstring& windowText);

}  // namespace vantix
