#include "tests/scenarios/Scenario.h"

#include <atomic>

#include "framework/Guard.h"
#include "framework/Handles.h"

namespace vantix::test {
namespace {

struct WindowCloser {
    void operator()(HWND window) const { DestroyWindow(window); }
};
using OwnedWindow = Unique<HWND, WindowCloser>;

// A hidden stand-in for a dialog: a title, and controls with ids and texts.
OwnedWindow makeDialog(const wchar_t* title,
                       std::initializer_list<std::pair<int, const wchar_t*>> controls) {
    OwnedWindow dialog(CreateWindowExW(0, L"Static", title, WS_POPUP, 0, 0, 100, 100, nullptr,
                                       nullptr, nullptr, nullptr));
    for (const auto& [id, text] : controls)
        CreateWindowExW(0, L"Static", text, WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, dialog.get(),
                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), nullptr, nullptr);
    return dialog;
}

// Ids repeat from one dialog to another: 2047 is the list alert's list and the prompt's Cancel.
TEST(Desktop, AWaitNamesTheControlAndItsDialog) {
    const OwnedWindow listAlert =
        makeDialog(L"Quillon", {{IDC_LIST_HEADER, L"Help"}, {IDC_LIST_MESSAGES, L""}});
    const OwnedWindow prompt = makeDialog(
        L"Sign in", {{IDC_CREDENTIALS_PASSWORD, L""}, {IDC_CREDENTIALS_DESCRIPTION, L"Asks"}});
    const OwnedWindow alert = makeDialog(L"Quillon", {{IDC_ALERT_TEXT, L"Quit now?"}});
    const OwnedWindow picker = makeDialog(L"Open", {});
    const HWND gone = makeDialog(L"Gone", {{IDC_ALERT_TEXT, L"Bye"}}).get();

    const struct {
        HWND dialog;
        int control;
        const wchar_t* expected;
    } cases[] = {
        {listAlert.get(), IDC_LIST_MESSAGES,
         L"the list of messages (2047) of the list alert \"Help\""},
        {listAlert.get(), IDC_LIST_CLOSE, L"the close button (2049) of the list alert \"Help\""},
        {prompt.get(), IDC_CREDENTIALS_CANCEL,
         L"the Cancel button (2047) of the credential prompt \"Asks\""},
        {alert.get(), IDCANCEL, L"the Cancel button (2) of the modal alert \"Quit now?\""},
        {alert.get(), 77, L"control 77 of the modal alert \"Quit now?\""},
        {picker.get(), IDOK, L"the OK button (1) of the dialog \"Open\""},
        {gone, IDOK, L"the OK button (1) of a dialog that has gone"},
    };
    for (const auto& each : cases)
        EXPECT_EQ(describeControl(each.dialog, each.control), each.expected);

    EXPECT_EQ(describeDialog(IDC_LIST_HEADER, L"Help"), L"a list alert that shows \"Help\"");
    EXPECT_EQ(describeDialog(IDCANCEL), L"a dialog with the Cancel button (2)");
    EXPECT_EQ(describeDialog(IDC_ALERT_TEXT, std::wstring(70, L'a')),
              L"a modal alert that shows \"" + std::wstring(60, L'a') + L"...\"");
}

// Dialogs opened inside one another's loops: the outer alert stays visible once cancelled, and the
// pickers inside it must be cancelled too, whichever of them is on top.
TEST(Desktop, EveryVisibleDialogIsCancelled) {
    const OwnedWindow alert =
        makeDialog(L"Quillon", {{IDC_ALERT_TEXT, L"Quit now?"}, {IDCANCEL, L"No"}});
    const OwnedWindow outerPicker = makeDialog(L"Outer picker", {{IDCANCEL, L"Cancel"}});
    const OwnedWindow innerPicker = makeDialog(L"Inner picker", {{IDCANCEL, L"Cancel"}});
    const OwnedWindow hidden = makeDialog(L"Hidden", {{IDCANCEL, L"Cancel"}});
    for (const HWND shown : {innerPicker.get(), outerPicker.get(), alert.get()})
        ShowWindow(shown, SW_SHOWNA);

    for (int call = 0; call < 2; ++call)
        cancelDialogs();
    for (const auto& [dialog, expected] : {std::pair{alert.get(), 2},
                                           {outerPicker.get(), 2},
                                           {innerPicker.get(), 2},
                                           {hidden.get(), 0}}) {
        int cancels = 0;
        for (MSG message; PeekMessageW(&message, dialog, WM_COMMAND, WM_COMMAND, PM_REMOVE);)
            cancels += message.wParam == IDCANCEL;
        EXPECT_EQ(cancels, expected) << toUtf8(windowText(dialog));
    }
}

void showOnTop(HWND dialog) {
    SetWindowPos(dialog, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

// A window above the one sought, whose thread runs no loop and so answers nothing.
TEST(Desktop, ASearchLooksPastAWindowWhoseThreadRunsNoLoop) {
    const OwnedWindow wanted = makeDialog(L"Quillon", {{IDC_LIST_HEADER, L"Wanted"}});
    showOnTop(wanted.get());
    const UniqueHandle release(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    std::atomic<HWND> stuck = nullptr;
    std::atomic<bool> resting = true;
    std::thread thread([&] {
        const OwnedWindow dialog = makeDialog(L"Quillon", {{IDC_LIST_HEADER, L"Stuck"}});
        showOnTop(dialog.get());
        stuck = dialog.get();
        WaitForSingleObject(release.get(), 20000);
        resting = false;
    });
    const ScopeExit joined([&] {
        SetEvent(release.get());
        thread.join();
    });
    await(L"the window of a thread that runs no loop", [&] { return stuck.load(); });
    bool above = false;
    for (HWND window = stuck; window && !above; window = GetWindow(window, GW_HWNDNEXT))
        above = window == wanted.get();
    ASSERT_TRUE(above);

    EXPECT_EQ(findDialog(IDC_LIST_HEADER, L"Wanted"), wanted.get());
    EXPECT_TRUE(resting) << "the search waited for the thread that runs no loop";
    EXPECT_EQ(findDialog(IDC_LIST_HEADER, L"Stuck"), nullptr);
}

}  // namespace
}  // namespace vantix::test
