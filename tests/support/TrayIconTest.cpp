#include "support/TrayIcon.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <set>
#include <thread>
#include <vector>

#include "resources/Resource.h"
#include "tests/common/TestSupport.h"
#include "tests/common/TestWindow.h"

namespace vantix::test {
namespace {

using testing::ElementsAre;

constexpr UINT kId = IDR_TRAY_MENU;

// Stands in for the shell: keeps what it is told of one icon, in the order in which it is told, and
// can keep a request waiting on its way in or on its way back.
class StandInShell {
public:
    enum class Stop { OnTheWayIn, OnTheWayBack };

    CTrayIcon::Shell shell() {
        return [this](DWORD request, NOTIFYICONDATAW& record) { return take(request, record); };
    }

    // The next request, of `thread` or of any, stops there until it is let go. Returns the stop's
    // number.
    int stopNext(Stop where, std::thread::id thread = {}) {
        const std::lock_guard held(lock_);
        stops_.push_back({++lastStop_, where, thread});
        return lastStop_;
    }

    void awaitStopped(int stop) {
        std::unique_lock held(lock_);
        changed_.wait_for(held, kPatience, [&] { return stopped_.contains(stop); });
    }

    bool hasStopped(int stop) {
        const std::lock_guard held(lock_);
        return stopped_.contains(stop);
    }

    void letGo(int stop) {
        const std::lock_guard held(lock_);
        letGo_.insert(stop);
        changed_.notify_all();
    }

    // Runs before each request of `thread` arrives, without the shell's lock.
    void beforeEachOf(std::thread::id thread, std::function<void()> meanwhile) {
        const std::lock_guard held(lock_);
        meanwhileThread_ = thread;
        meanwhile_ = std::move(meanwhile);
    }

    // "add", "delete", "hidden" or "shown", as requests arrive.
    std::vector<std::wstring> told() {
        const std::lock_guard held(lock_);
        return told_;
    }

    bool present() {
        const std::lock_guard held(lock_);
        return present_;
    }

    bool hidden() {
        const std::lock_guard held(lock_);
        return hidden_;
    }

    HICON icon() {
        const std::lock_guard held(lock_);
        return icon_;
    }

private:
    // Long enough for any request that is not held back; a test whose request waits so long fails
    // on the order of what was told, and does not hang.
    static constexpr std::chrono::seconds kPatience{10};

    struct Planned {
        int number;
        Stop where;
        std::thread::id thread;
    };

    bool take(DWORD request, const NOTIFYICONDATAW& record) {
        std::unique_lock held(lock_);
        if (meanwhile_ && meanwhileThread_ == std::this_thread::get_id()) {
            const std::function<void()> meanwhile = meanwhile_;
            held.unlock();
            meanwhile();
            held.lock();
        }
        std::optional<Planned> stop;
        const auto planned = std::ranges::find_if(stops_, [](const Planned& each) {
            return each.thread == std::thread::id{} || each.thread == std::this_thread::get_id();
        });
        if (planned != stops_.end()) {
            stop = *planned;
            stops_.erase(planned);
        }
        if (stop && stop->where == Stop::OnTheWayIn)
            wait(held, stop->number);
        const bool taken = arrive(request, record);
        if (stop && stop->where == Stop::OnTheWayBack)
            wait(held, stop->number);
        return taken;
    }

    void wait(std::unique_lock<std::mutex>& held, int stop) {
        stopped_.insert(stop);
        changed_.notify_all();
        changed_.wait_for(held, kPatience, [&] { return letGo_.contains(stop); });
    }

    bool arrive(DWORD request, const NOTIFYICONDATAW& record) {
        if (request == NIM_SETVERSION)
            return present_;
        if ((request == NIM_ADD) == present_)
            return false;
        present_ = request != NIM_DELETE;
        if (request == NIM_DELETE) {
            told_.push_back(L"delete");
            return true;
        }
        if (request == NIM_ADD) {
            told_.push_back(L"add");
            hidden_ = false;
        }
        if (record.uFlags & NIF_ICON)
            icon_ = record.hIcon;
        if (record.uFlags & NIF_STATE) {
            hidden_ = record.dwState & record.dwStateMask & NIS_HIDDEN;
            if (request == NIM_MODIFY)
                told_.push_back(hidden_ ? L"hidden" : L"shown");
        }
        return true;
    }

    std::mutex lock_;
    std::condition_variable changed_;
    std::deque<Planned> stops_;
    std::set<int> stopped_;
    std::set<int> letGo_;
    int lastStop_ = 0;
    std::thread::id meanwhileThread_;
    std::function<void()> meanwhile_;
    bool present_ = false;
    bool hidden_ = false;
    HICON icon_ = nullptr;
    std::vector<std::wstring> told_;
};

// Lets a stopped request go on, and waits for its thread to end.
void letGoAndJoin(StandInShell& shell, int stop, std::thread& thread) {
    shell.letGo(stop);
    thread.join();
}

class TrayIconTest : public testing::Test {
protected:
    bool create(bool visible, UINT menuId = 0) {
        return icon_.Create(owner_, kId, std::wstring(200, L't'), picture_, WM_APP, menuId,
                            visible);
    }

    bool tellShell(DWORD request, HWND owner) const {
        NOTIFYICONDATAW record{};
        record.cbSize = sizeof record;
        record.hWnd = owner;
        record.uID = kId;
        return Shell_NotifyIconW(request, &record);
    }

    bool shellHasIcon() const { return shellHasIcon(owner_); }
    bool shellHasIcon(HWND owner) const { return tellShell(NIM_MODIFY, owner); }

    int ownerDrawRequests_ = 0;
    TestWindow window_{[this](UINT message) {
        if (message == WM_DRAWITEM)
            ++ownerDrawRequests_;
    }};
    const HWND owner_ = window_.handle();
    const HICON picture_ = LoadIconW(nullptr, IDI_INFORMATION);
    CTrayIcon icon_;

    // An icon of its own, in a stand-in shell.
    bool createInStandIn() {
        return standIn_.Create(owner_, kId, L"tip", picture_, WM_APP, 0, true);
    }
    StandInShell shell_;
    CTrayIcon standIn_{shell_.shell()};
};

TEST_F(TrayIconTest, NeedsAMenu) {
    EXPECT_FALSE(create(true, 1));
    EXPECT_FALSE(shellHasIcon());
    EXPECT_FALSE(icon_.SetIcon(picture_));
    EXPECT_TRUE(icon_.RemoveIcon());
}

TEST_F(TrayIconTest, ComesBackAsItWasWithTheTaskbarAndGoesWithItsOwner) {
    ASSERT_TRUE(create(false));
    for (const bool hidden : {true, false}) {
        ASSERT_TRUE(tellShell(NIM_DELETE, owner_));
        SendMessageW(owner_, RegisterWindowMessageW(L"TaskbarCreated"), 0, 0);
        EXPECT_TRUE(shellHasIcon());
        EXPECT_EQ(icon_.isHidden(), hidden);
        icon_.ShowIcon();
    }
    window_.destroy();
    EXPECT_FALSE(icon_.isAdded());
    EXPECT_FALSE(shellHasIcon());
}

TEST_F(TrayIconTest, ADoubleClickSendsTheFirstCommand) {
    ASSERT_TRUE(create(true));
    const HMENU popup = CreatePopupMenu();
    AppendMenuW(popup, MF_STRING, 41, L"First");
    AppendMenuW(popup, MF_STRING, 42, L"Second");
    UniqueMenu menu(CreateMenu());
    AppendMenuW(menu.get(), MF_POPUP, reinterpret_cast<UINT_PTR>(popup), L"");
    icon_.SetMenu(std::move(menu), 0);

    EXPECT_EQ(icon_.OnTrayNotification(kId + 1, WM_LBUTTONDBLCLK), 0);
    EXPECT_EQ(window_.lastCommand, 0u);
    EXPECT_EQ(icon_.OnTrayNotification(kId, WM_LBUTTONDBLCLK), 1);
    EXPECT_EQ(window_.lastCommand, 41u);
}

TEST_F(TrayIconTest, GoesWithItsMenusButLeavesItsPicture) {
    const HICON picture = CopyIcon(picture_);
    auto icon = std::make_unique<CTrayIcon>();
    ASSERT_TRUE(icon->Create(owner_, kId, L"tip", picture, WM_APP, 0, true));
    const HMENU first = CreateMenu();
    icon->SetMenu(UniqueMenu(first), 0);
    const HMENU second = CreateMenu();
    icon->SetMenu(UniqueMenu(second), 0);
    EXPECT_FALSE(IsMenu(first));
    EXPECT_TRUE(IsMenu(second));
    EXPECT_FALSE(icon->AddIcon(true)) << "the shell has it already";
    EXPECT_TRUE(icon->isAdded());

    icon.reset();
    EXPECT_FALSE(IsMenu(second));
    EXPECT_FALSE(shellHasIcon());
    ICONINFO info{};
    ASSERT_TRUE(GetIconInfo(picture, &info));
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    DestroyIcon(picture);
}

// Two threads' requests reach the shell in either order, and each returns some time after it has
// arrived. The older one arrives last here: whether the newer one has returned by then or not, the
// shell ends with the newer, and neither waited for the other.
TEST_F(TrayIconTest, AnOlderRequestThatArrivesLastIsFollowedByTheNewest) {
    using Stop = StandInShell::Stop;
    for (const bool newerHasReturned : {true, false}) {
        SCOPED_TRACE(newerHasReturned ? "the newer has returned" : "the newer is on its way back");
        StandInShell shell;
        CTrayIcon icon(shell.shell());
        ASSERT_TRUE(icon.Create(owner_, kId, L"tip", picture_, WM_APP, 0, true));

        const int older = shell.stopNext(Stop::OnTheWayIn);
        std::thread hiding([&] { icon.HideIcon(); });
        shell.awaitStopped(older);
        const int newer = newerHasReturned ? 0 : shell.stopNext(Stop::OnTheWayBack);
        std::thread showing([&] { icon.ShowIcon(); });
        if (newerHasReturned)
            showing.join();
        else
            shell.awaitStopped(newer);
        letGoAndJoin(shell, older, hiding);
        if (!newerHasReturned)
            letGoAndJoin(shell, newer, showing);

        EXPECT_THAT(shell.told(), ElementsAre(L"add", L"shown", L"hidden", L"shown"));
        EXPECT_FALSE(shell.hidden());
        EXPECT_FALSE(icon.isHidden());
    }
}

// Another thread's request that carries the same look may still be on its way.
TEST_F(TrayIconTest, ALookThatIsNoChangeHasReachedTheShellWhenItReturns) {
    ASSERT_TRUE(createInStandIn());
    const int first = shell_.stopNext(StandInShell::Stop::OnTheWayIn);
    std::thread hiding([&] { standIn_.HideIcon(); });
    shell_.awaitStopped(first);

    standIn_.ChangeLook([&] { return CTrayIcon::Look{picture_, true}; });
    EXPECT_THAT(shell_.told(), ElementsAre(L"add", L"hidden"));
    letGoAndJoin(shell_, first, hiding);
}

// A new taskbar takes the icon out of the old one and adds it to the new one. A request of another
// thread that returns in between, and has to tell the newest record again, must leave the icon
// where the owner's add puts it, whenever its own request gets there.
TEST_F(TrayIconTest, ARequestOfAnotherThreadNeverTakesTheIconFromANewTaskbar) {
    using Stop = StandInShell::Stop;
    ASSERT_TRUE(createInStandIn());

    const int older = shell_.stopNext(Stop::OnTheWayIn);
    std::thread hiding([&] { standIn_.HideIcon(); });
    shell_.awaitStopped(older);
    const int newer = shell_.stopNext(Stop::OnTheWayBack);
    std::atomic<bool> shown = false;
    std::thread showing([&] {
        standIn_.ShowIcon();
        shown = true;
    });
    shell_.awaitStopped(newer);
    // Stands in for the owner's thread, which has the message of the new taskbar.
    const int removed = shell_.stopNext(Stop::OnTheWayBack);
    bool added = false;
    std::thread owner([&] { added = standIn_.AddIconAgain(); });
    shell_.awaitStopped(removed);

    // The oldest request returns while both newer ones are on their way, so each may have been
    // undone and tells the shell again.
    const int toldAgain = shell_.stopNext(Stop::OnTheWayIn, showing.get_id());
    letGoAndJoin(shell_, older, hiding);
    shell_.letGo(newer);
    EXPECT_TRUE(waitUntil([&] { return shown || shell_.hasStopped(toldAgain); }));
    letGoAndJoin(shell_, removed, owner);
    EXPECT_TRUE(added);
    letGoAndJoin(shell_, toldAgain, showing);

    EXPECT_THAT(shell_.told(), ElementsAre(L"add", L"shown", L"delete", L"add"));
    EXPECT_TRUE(shell_.present());
    EXPECT_FALSE(shell_.hidden());
}

// While other threads keep changing the icon, each overtaking a request on its way, that request's
// thread tells the shell at most twice, and the owner's thread tells it the rest.
TEST_F(TrayIconTest, ARequestThatOthersKeepOvertakingEndsSoon) {
    ASSERT_TRUE(createInStandIn());
    const HICON pictures[] = {LoadIconW(nullptr, IDI_WARNING), LoadIconW(nullptr, IDI_ERROR)};

    int calls = 0;
    HICON newest = picture_;
    std::thread hiding([&] {
        shell_.beforeEachOf(std::this_thread::get_id(), [&] {
            if (++calls > 200)
                return;
            newest = pictures[calls % 2];
            std::thread([&] { standIn_.SetIcon(newest); }).join();
        });
        standIn_.HideIcon();
    });
    hiding.join();

    EXPECT_LE(calls, 2);
    EXPECT_TRUE(waitUntil([&] { return shell_.icon() == newest; }))
        << "the shell shows an older picture";
    EXPECT_TRUE(shell_.hidden());
    EXPECT_TRUE(shell_.present());
}

// Were the hook left on the window, a window that outlived the module would call into nothing.
TEST_F(TrayIconTest, GivesTheWindowBackItsOwnProcedureWhenItGoesFirst) {
    const PlainWindow owner;
    auto icon = std::make_unique<CTrayIcon>();
    ASSERT_TRUE(icon->Create(owner.handle(), kId, L"tip", picture_, WM_APP, 0, true));
    EXPECT_FALSE(owner.hasOwnProcedure());
    EXPECT_TRUE(shellHasIcon(owner.handle()));

    icon.reset();
    EXPECT_TRUE(owner.hasOwnProcedure());
    EXPECT_FALSE(shellHasIcon(owner.handle()));
}

// The owner's own procedure must see every message, owner-draw requests for its controls included.
TEST_F(TrayIconTest, TheOwnerStillGetsItsMessages) {
    struct Control : Window {
        void DrawItem(const DRAWITEMSTRUCT&) override { ++drawn; }
        int drawn = 0;
    } control;
    control.create(L"Static", {}, WS_CHILD, {0, 0, 10, 10}, owner_, 5);
    ASSERT_TRUE(create(true));

    DRAWITEMSTRUCT request{};
    request.CtlType = ODT_STATIC;
    request.CtlID = 5;
    request.hwndItem = control.handle();
    SendMessageW(owner_, WM_DRAWITEM, 5, reinterpret_cast<LPARAM>(&request));
    EXPECT_EQ(ownerDrawRequests_, 1);
    EXPECT_EQ(control.drawn, 1);
}

}  // namespace
}  // namespace vantix::test
