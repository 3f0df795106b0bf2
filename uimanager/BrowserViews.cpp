// The UIManager's views on the browser-view applet: the sign-in view, which leaves the main view a
// bar at the top of the main window, and the type-3 sign-in view in a window of its own.
#include "core/ApplicationContext.h"
#include "framework/Geometry.h"
#include "framework/Window.h"
#include "native/UIContainerMainWindow.h"
#include "native/WindowLayout.h"
#include "support/StringUtils.h"
#include "uimanager/UIManager.h"
#include "uimanager/ZIVController.h"

namespace vantix {
namespace {

using StringUtils::IntToString;
using StringUtils::ToHexString;

constexpr wchar_t kShown[] = L"<isvisible>1</isvisible>";
constexpr wchar_t kHidden[] = L"<isvisible>0</isvisible>";

std::wstring callbackAddress() {
    return ToHexString(reinterpret_cast<const void*>(&ZIVController::onBrowserMessage));
}

SIZE clientSizeOf(HWND window) {
    RECT client{};
    GetClientRect(window, &client);
    return sizeOf(client);
}

float getViewScaleFactor(HWND window) {
    return viewScale(screenMetricsFor(window));
}

std::wstring stripPayload(int height, int top) {
    return buildXml(L"<data/>", {{L"height", IntToString(height)}, {L"topY", IntToString(top)}});
}

void detachView(const std::wstring& guid) {
    UIManager::sendMessageToZIVView(L"detachParentWindow", {}, guid, true);
}

// The type-3 view is set up in the name of the container's HTML applet. False on "Failure".
bool sendAboutType3View(const wchar_t* message, const std::wstring& xmlData) {
    return appContext().gateway->sendViaHost(
               Command::toApplet(knownApplet(applet::kBrowserViews, L"1"), message, xmlData,
                                 knownApplet(applet::kContainerUI, L"1"))) != kFailure;
}

}  // namespace

std::wstring UIManager::sendMessageToZIVView(const std::wstring& message,
                                             const std::wstring& payload,
                                             const std::wstring& viewGuid, bool mainThread) {
    Command command =
        commandTo(knownApplet(applet::kBrowserViews), message, wrapForView(viewGuid, payload));
    command.mainThread = mainThread;
    return appContext().gateway->sendMessage(command);
}

// Returns the main window.
HWND UIManager::prepareSignInView() const {
    logger.milestone(L"CreateSignInView");
    sendMessageToZIVView(L"deleteCookies", {}, signInViewGuid_.get());
    return appContext().mainWindow->getMainWindowHandle();
}

std::wstring UIManager::CreateSignInView() {
    const HWND window = prepareSignInView();
    if (!window)
        return kErrorReply;

    XMLParser view(L"<xmldata/>");
    const XmlElement root = view.root();
    if (const std::wstring previous = signInViewGuid_.get(); !previous.empty())
        view.addFields(root, {{L"oldguid", previous}});
    view.addFields(root, {{L"parentViewPtr", ToHexString(window)},
                          {L"hostHTMLPath", getSignInUrl()},
                          {L"isLocal", L"false"},
                          {L"callbackFnPtr", callbackAddress()}});
    signInViewGuid_.set(appContext().gateway->sendMessage(
        commandTo(knownApplet(applet::kBrowserViews), L"CreateView", view.xml())));

    showSignInView(false);
    logger.milestone(L"SignIn View Created");
    return mainWindowReply(ToHexString(window));
}

std::wstring UIManager::CreateType3SignInView(const std::wstring& url, const std::wstring& title) {
    if (!prepareSignInView())
        return kErrorReply;

    UIContainerMainWindow& mainWindow = *appContext().mainWindow;
    mainWindow.createType3KdpDialog();
    const HWND dialog = mainWindow.getType3KdpDialogHandle();
    mainWindow.setType3KdpDialogTitle(title);
    if (!dialog)
        return kErrorReply;

    const std::wstring guid = StringUtils::CreateGuidString();
    if (!sendAboutType3View(L"attachParentWindow",
                            L"<xmlData>" + xmlElement(L"guid", guid) +
                                xmlElement(L"parentWindowPtr", ToHexString(dialog)) +
                                xmlElement(L"callbackFnPtr", callbackAddress()) + L"</xmlData>"))
        return kFailure;
    type3ViewGuid_.set(guid);

    const std::wstring page = buildXml(L"<xmldata></xmldata>", {{L"guid", guid}, {L"url", url}});
    return sendAboutType3View(L"processURL", page) ? kSuccess : kFailure;
}

void UIManager::detachMainView() const {
    detachView(mainViewGuid());
}

void UIManager::detachSignInView() const {
    detachView(signInViewGuid_.get());
}

void UIManager::detachType3View() const {
    detachView(type3ViewGuid_.get());
}

void UIManager::showSignInView(bool show) {
    const bool wasShown = m_isSignInViewShown.exchange(show);
    logger.trace(L"showSignInView: show:%d  m_isSignInViewShown:%d", show, wasShown);
    if (wasShown != show)
        resizeViews();

    if (show) {
        sendMessageToZIVView(L"ShowView",
                             L"<data><isvisible>1</isvisible><mode>signIn</mode></data>",
                             mainViewGuid());
        sendMessageToZIVView(L"ShowView", kShown, signInViewGuid_.get());
        return;
    }
    sendMessageToZIVView(L"ShowView", kHidden, signInViewGuid_.get());
    sendMessageToZIVView(L"ShowView", L"<data><isvisible>1</isvisible></data>", mainViewGuid());

    // A view is a chain of windows, one inside the other.
    const HWND window = appContext().mainWindow->getMainWindowHandle();
    if (!window || IsIconic(window))
        return;
    const SIZE client = clientSizeOf(window);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_CHILD))
        fillParent(child, client);
}

void UIManager::showType3SignInView(bool show) const {
    sendMessageToZIVView(L"ShowView", show ? kShown : kHidden, type3ViewGuid_.get());
    if (show)
        appContext().mainWindow->showType3KdpDialog();
    else
        appContext().mainWindow->destroyType3KdpDialog();
}

void UIManager::resizeViews() const {
    if (!m_isSignInViewShown) {
        sendMessageToZIVView(L"ResizeView", {}, mainViewGuid());
        return;
    }
    const HWND window = appContext().mainWindow->getMainWindowHandle();
    const int clientHeight = clientSizeOf(window).cy;
    if (clientHeight <= 0)
        return;
    const SignInSplit split = splitForSignIn(clientHeight, getViewScaleFactor(window));
    sendMessageToZIVView(L"ResizeView", stripPayload(split.barHeight, 0), mainViewGuid());
    sendMessageToZIVView(L"ResizeView", stripPayload(split.signInHeight, split.barHeight),
                         signInViewGuid_.get());
}

}  // namespace vantix
