/*
 * Drives the applet with simulated input and bus messages, and saves a numbered screenshot at each
 * stage. Each step makes a request, waits until a window or a journal entry proves that it took
 * effect, and only then takes its picture or clicks on. signIn() comes first because it sets the
 * main window that the tray menu steps use, and quit() ends the applet, so it comes last. A wait
 * or a check that fails throws, which ends the tour.
 */
#include "devhost/app/Tour.h"

#include "devhost/Await.h"
#include "devhost/Desktop.h"
#include "devhost/Picture.h"
#include "framework/Geometry.h"
#include "resources/Resource.h"

namespace vantix::devhost {
namespace {

using namespace desktop;

// The elements of an <AlertWithList>.
struct SampleAlert {
    // Serves twice: as the screenshot's name and as the message that the applet sends when the
    // alert is answered. It must be unique within the tour, because awaitSent() accepts earlier
    // messages too.
    const wchar_t* name;
    const wchar_t* english;
    const wchar_t* japanese;
};

constexpr SampleAlert kAlerts[] = {
    {L"alert-short", L"<heading>Syncing is paused.</heading><okText>OK</okText>",
     L"<heading>同期は一時停止中です。</heading><okText>OK</okText>"},
    {L"alert-long",
     L"<iconType>App</iconType><heading>Some files could not be synced.</heading>"
     L"<subHeading>The folder that holds them was moved or renamed while Quillon was not running. "
     L"Put it back, or let Quillon make a new folder and download your files again. Nothing in "
     L"your account is deleted either way.</subHeading>"
     L"<okText>Make a New Folder</okText><cancelText>Not Now</cancelText>",
     L"<iconType>App</iconType><heading>一部のファイルを同期できませんでした。</heading>"
     L"<subHeading>Quillon の停止中にフォルダーが移動されたか、名前が変更されました。"
     L"フォルダーを元に戻すか、新しいフォルダーを作成してください。"
     L"アカウント内のファイルは削除されません。</subHeading>"
     L"<okText>新しいフォルダーを作成</okText><cancelText>後で</cancelText>"},
    {L"alert-link",
     L"<heading>Your storage is almost full.</heading><linkText>See what takes the room</linkText>"
     L"<okText>OK</okText><cancelText>Cancel</cancelText>",
     L"<heading>ストレージの空きが少なくなっています。</heading><linkText>使用状況を確認</linkText>"
     L"<okText>OK</okText><cancelText>キャンセル</cancelText>"},
};

constexpr SampleAlert kListAlert = {
    L"list-alert",
    L"<heading>Two files could not be synced</heading><okText>Close</okText>"
    L"<subHeading>Quillon will try again when you have dealt with them.</subHeading><messages>"
    L"<message><iconType>FilesError</iconType><heading>Budget 2027.xlsx</heading>"
    L"<subHeading>The file is open in another program.</subHeading>"
    L"<linkText>Try again</linkText></message>"
    L"<message><iconType>FilesError</iconType><heading>Launch film.mov</heading>"
    L"<subHeading>The file is larger than the room that is left.</subHeading>"
    L"<linkText>Manage storage</linkText></message></messages>",
    L"<heading>2 個のファイルを同期できませんでした</heading><okText>閉じる</okText>"
    L"<subHeading>問題の解決後に再試行します。</subHeading><messages>"
    L"<message><iconType>FilesError</iconType><heading>予算 2027.xlsx</heading>"
    L"<subHeading>ファイルは別のプログラムで開かれています。</subHeading>"
    L"<linkText>再試行</linkText></message>"
    L"<message><iconType>FilesError</iconType><heading>紹介動画.mov</heading>"
    L"<subHeading>ストレージの空きが足りません。</subHeading>"
    L"<linkText>ストレージを管理</linkText></message></messages>"};

// Puts the alert's name in as onActionMessage, which is what lets the caller wait for the answer
// with awaitSent(alert.name). The texts are pasted in as they are, so they must already be
// well-formed XML.
std::wstring alertXml(const SampleAlert& alert, const wchar_t* type, bool japanese) {
    return L"<AlertWithList>" + xmlElement(L"type", type) +
           xmlElement(L"onActionMessage", alert.name) +
           (japanese ? alert.japanese : alert.english) + L"</AlertWithList>";
}

// The corner of the screen that holds the tray, in parts of the screen's size.
RECT trayCorner(int widthPercent, int heightPercent) {
    // The desktop window starts at 0,0, so right and bottom are the screen's size. On 1920 x 1080,
    // trayCorner(25, 25) gives left 1440 and top 810, and trayCorner(42, 86) gives left 1113 and
    // top 151, rounded down.
    const RECT screen = rectOf(GetDesktopWindow());
    return {screen.right * (100 - widthPercent) / 100, screen.bottom * (100 - heightPercent) / 100,
            screen.right, screen.bottom};
}

}  // namespace

void Tour::run() {
    try {
        signIn();
        showMenuAndPanel();
        showAlerts();
        showListAlert();
        showCredentialPrompt();
        showType3Window();
        quit();
    } catch (const std::exception&) {
        // The whole screen is taken, since the step that failed may have left no window to aim at.
        // The exception then goes on to wmain, which prints it.
        shoot(L"failure", rectOf(GetDesktopWindow()));
        throw;
    }
}

void Tour::signIn() {
    suite_.host.initialize();
    window_ = suite_.launch();
    if (!window_)
        throw std::runtime_error("The launch made no window");
    const HWND page =
        await(L"the sign-in page", [&] { return findView(window_, BusinessLogic::kSignInUrl); });
    awaitSent(L"any.qlnc.app.StartedUp");
    shoot(L"sign-in", rectOf(window_));

    // The click runs the page's action, which reports SignInSubmitted. BusinessLogic answers with
    // SignInComplete, and the journal shows SignedIn once the applet has followed. The tab is
    // awaited as well, so that the picture doesn't show a window still without its content.
    clickAction(page);
    awaitSent(L"any.qlnc.app.SignedIn");
    await(L"the first tab", [&] { return findView(window_, L"HomePanel_UI"); });
    shoot(L"window", rectOf(window_));
    shoot(L"desktop", rectOf(GetDesktopWindow()));
}

void Tour::showMenuAndPanel() {
    // Tells the two forms of the main window apart by its caption: the window has one, the panel
    // has not. WS_CAPTION is made of two style bits, one of them WS_BORDER, so the whole mask is
    // compared; a plain border would pass a test for non-zero.
    const auto awaitCaption = [&](bool wanted) {
        await(wanted ? L"the window" : L"the panel", [&] {
            const bool hasCaption = (GetWindowLongW(window_, GWL_STYLE) & WS_CAPTION) == WS_CAPTION;
            return hasCaption == wanted && IsWindowVisible(window_);
        });
    };
    RECT firstItem{};
    // With a null window, the rectangle of a popup menu's item comes back in screen coordinates,
    // the same ones that trayCorner() uses.
    GetMenuItemRect(nullptr, openTrayMenu(window_), 0, &firstItem);
    const RECT corner = trayCorner(25, 25);
    if (!PtInRect(&corner, centerOf(firstItem)))
        throw std::runtime_error("The menu is not by the tray icon");
    shoot(L"tray-menu", corner);
    // The open menu has to go before chooseInTrayMenu() opens the next one.
    dismissMenu();

    chooseInTrayMenu(L"$$$/QLNC/PinInTray");
    awaitCaption(false);
    shoot(L"panel", trayCorner(42, 86));
    chooseInTrayMenu(L"$$$/QLNC/OpenAsWindow");
    awaitCaption(true);
    // The picture is dropped. What counts is that the window has come to rest before the alerts
    // begin.
    Picture::captureSettled(rectOf(window_));
}

// One alert at a time: OK makes the applet send the alert's name, and only when that is in the
// journal does the next alert go out.
void Tour::showAlerts() {
    for (const SampleAlert& alert : kAlerts) {
        tell(L"ShowAlertWithList", alertXml(alert, L"modal", isJapanese()));
        const HWND dialog = awaitDialog(IDC_ALERT_TEXT);
        shoot(alert.name, rectOf(dialog));
        click(dialog, IDOK);
        awaitSent(alert.name);
    }
}

void Tour::showListAlert() {
    tell(L"ShowAlertWithList", alertXml(kListAlert, L"float", isJapanese()));
    const HWND dialog = awaitDialog(IDC_LIST_HEADER);
    shoot(kListAlert.name, rectOf(dialog));
    // The link reports the alert's name but leaves the dialog open, so it takes a second click, on
    // the close button, to end it.
    click(dialog, IDC_LIST_LINK);
    awaitSent(kListAlert.name);
    click(dialog, IDC_LIST_CLOSE);
    awaitHidden(dialog);
}

void Tour::showCredentialPrompt() {
    tell(L"ShowAuthenticationPrompt",
         L"<message><url>https://proxy.example.com:8080/</url></message>");
    const HWND dialog = awaitDialog(IDC_CREDENTIALS_PASSWORD);
    // Typed keys go to whatever has the focus. The click puts it in the user field, Tab moves it
    // to the password, and Return confirms the dialog, so these steps can't be reordered.
    click(dialog, IDC_CREDENTIALS_USER);
    type(L"robin");
    press(VK_TAB);
    type(L"a password");
    shoot(L"credentials", rectOf(dialog));
    press(VK_RETURN);
    awaitHidden(dialog);
}

void Tour::showType3Window() {
    const std::wstring url = L"https://login.example.org/quillon";
    // The same address is used to find the page below. The window around it is found by its title,
    // which depends on the language and so comes from the localization.
    suite_.host.call(L"CreateType3KdpView", buildXml(L"<KdpViewXml/>", {{L"KdpUrl", url}}));
    suite_.host.call(L"ShowType3KdpView");
    const HWND dialog = await(L"the second sign-in window", [&] {
        return findWindow(suite_.localization.text(L"$$$/QLNC/Type3Window/Title"));
    });
    await(L"its page", [&] { return findView(dialog, url); });
    shoot(L"type3-sign-in", rectOf(dialog));
    suite_.host.call(L"HideType3KdpView");
    awaitHidden(dialog);
}

void Tour::quit() {
    chooseInTrayMenu(L"$$$/QLNC/Quit");
    const HWND dialog = awaitDialog(IDC_ALERT_TEXT);
    shoot(L"quit", rectOf(dialog));
    click(dialog, IDOK);
    // Waits with the default limit, unlike the wait in runForPerson(), which has none.
    await(L"the quit", [&] { return suite_.host.uiThread().quitCount(); });
}

void Tour::tell(const wchar_t* name, const std::wstring& xml) {
    // Asynchronous, because the tour itself has to click the dialog that the message opens. A call
    // that waited for a modal alert to end would never get that far.
    suite_.host.route({.name = name, .xml = xml, .isAsync = true});
}

void Tour::awaitSent(const wchar_t* name) {
    // Looks through the whole journal, not only at what came after the call, so a name that was
    // sent before ends the wait at once.
    await(name, [&] { return !suite_.host.journal().messages(name).empty(); });
}

void Tour::chooseInTrayMenu(const wchar_t* key) {
    // The entry is picked by its caption in the current language, hence the lookup by key.
    choose(openTrayMenu(window_), suite_.localization.text(key));
}

void Tour::shoot(const wchar_t* name, const RECT& area) {
    ++shots_;
    // The zero keeps the files in order when sorted by name: the first is 01-sign-in, and the
    // tenth is 10-credentials.
    const std::wstring file = (shots_ < 10 ? L"0" : L"") + std::to_wstring(shots_) + L'-' + name;
    // A slow paint would pass for a screen at rest.
    suite_.host.uiThread().run([] {
        if (const HWND window = GetActiveWindow())
            RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
    });
    const Picture picture = Picture::captureSettled(area);
    // Saved before the check, so that a blank picture can still be looked at after the failure.
    picture.savePng(folder_ + L'/' + file + L".png");
    if (picture.isBlank())
        throw std::runtime_error("Nothing is to be seen in " + toUtf8(file));
    printLine(file);
}

}  // namespace vantix::devhost
