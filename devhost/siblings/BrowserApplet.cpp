/*
 * Answers the requests that create, attach, fill, show, size and remove browser views, each known
 * by its GUID. handle() may be called on any thread; it moves the work to the UI thread, where
 * handleOnUiThread() reads the XML and finds or makes the view. A new view gets a sign-in page at
 * once, whose button calls back through a function address from the request.
 */
#include "devhost/siblings/BrowserApplet.h"

#include "support/StringUtils.h"

namespace vantix::devhost {
namespace {

using ViewCallback = int (*)(const wchar_t* message, const wchar_t* data);

// Window handles and the callback's address travel as text. They mean something only inside the
// process that wrote them.
template <class Pointer>
Pointer fromHex(const std::wstring& text) {
    return reinterpret_cast<Pointer>(StringUtils::StringToInt(text));
}

}  // namespace

std::wstring BrowserApplet::handle(const Message& message) {
    std::wstring reply;
    // The lambda writes to a local of this function, so run() has to finish it before the reply is
    // returned.
    host_.uiThread().run([&] { reply = handleOnUiThread(message); });
    return reply;
}

std::wstring BrowserApplet::handleOnUiThread(const Message& message) {
    const XMLParser request(message.xml);
    const std::wstring callback = request.textAt(L"/*/callbackFnPtr");
    if (message.name == L"CreateView") {
        std::wstring guid = createView(request);
        makeSignInPage(*views_[guid], request.textAt(L"/*/hostHTMLPath"), callback);
        return guid;
    }

    const std::wstring guid = request.textAt(L"/*/guid");
    // Here the caller chooses the GUID, whereas CreateView makes one up. A view that already has
    // this GUID is replaced.
    if (message.name == L"attachParentWindow") {
        views_[guid] =
            std::make_unique<BrowserView>(fromHex<HWND>(request.textAt(L"/*/parentWindowPtr")));
        makeSignInPage(*views_[guid], L"", callback);
    }
    // A missing view ends the request with Failure. With a live view, a name that is not listed
    // below still gets Success.
    BrowserView* const view = find(guid);
    if (!view)
        return L"Failure";

    if (message.name == L"processURL")
        view->change([&](Page& page) { page.detail = request.textAt(L"/*/url"); });
    else if (message.name == L"ShowView")
        view->show(request.textAt(L"//isvisible") == L"1" ? SW_SHOWNA : SW_HIDE);
    else if (message.name == L"ResizeView")
        resize(*view, request);
    else if (message.name == L"detachParentWindow")
        views_.erase(guid);
    return L"Success";
}

std::wstring BrowserApplet::createView(const XMLParser& request) {
    // The view that is being replaced goes first. Erasing a GUID that isn't in the map does
    // nothing.
    views_.erase(request.textAt(L"/*/oldguid"));
    std::wstring guid = StringUtils::CreateGuidString();
    views_[guid] =
        std::make_unique<BrowserView>(fromHex<HWND>(request.textAt(L"/*/parentViewPtr")));
    return guid;
}

BrowserView* BrowserApplet::find(const std::wstring& guid) const {
    const auto found = views_.find(guid);
    // The entry can outlive its window, so a view without a handle counts as missing.
    return found != views_.end() && found->second->handle() ? found->second.get() : nullptr;
}

void BrowserApplet::makeSignInPage(BrowserView& view, const std::wstring& url,
                                   const std::wstring& callbackAddress) {
    view.change([&](Page& page) {
        page.heading = L"Welcome";
        page.detail = url;
        page.action = {L"Sign in", [callback = fromHex<ViewCallback>(callbackAddress)](POINT) {
                           callback(L"SignInSubmitted", L"");
                       }};
    });
}

// Fills the parent's client area unless a height is given; the width is the parent's either way.
// For topY 53 and height 500, the view spans 53 to 553.
void BrowserApplet::resize(BrowserView& view, const XMLParser& request) {
    RECT bounds{};
    GetClientRect(GetParent(view.handle()), &bounds);
    if (request.nodeExistsXQuery(L"//height")) {
        bounds.top = StringUtils::DecimalToInt(request.textAt(L"//topY"));
        bounds.bottom = bounds.top + StringUtils::DecimalToInt(request.textAt(L"//height"));
    }
    view.setBounds(bounds);
}

}  // namespace vantix::devhost
