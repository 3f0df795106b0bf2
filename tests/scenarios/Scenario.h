// Tests of the built DLL in the development host. They see what a host and a person would see:
// messages, log lines and windows.
#pragma once

#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "devhost/Await.h"
#include "devhost/Desktop.h"
#include "devhost/Suite.h"
#include "framework/Geometry.h"
#include "resources/Resource.h"
#include "support/XMLParser.h"
#include "tests/common/TestSupport.h"
#include "tests/scenarios/ChildProcess.h"

namespace vantix::test {

using namespace devhost;
using namespace devhost::desktop;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::Not;
using testing::SizeIs;

using Scope = PreferenceStore::Scope;
using Texts = std::vector<std::wstring>;

// An outgoing message as a table expects it.
struct Sent {
    std::wstring route;  // as in Scenario::trace
    std::wstring xml{};  // compared as a tree when it is XML
};

// One incoming message, its reply, and all that it sends.
struct Exchange {
    std::wstring name;
    std::wstring xml{};
    std::wstring reply = L"true";
    std::vector<Sent> sent{};
};

class Scenario : protected Suite {
public:
    virtual ~Scenario() = default;

    // Runs the steps, then checks what must hold after any scenario.
    void run();

protected:
    // Text that must survive every trip through XML, plain and as an element's content.
    static constexpr wchar_t kAwkward[] = L"a&b <c> 'd' é日本";
    static inline const std::wstring kAwkwardXml = L"a&amp;b &lt;c&gt; 'd' é日本";

    // No log line may hold it.
    static inline const std::wstring kPassword = L"hunter2-secret";

    virtual void steps() = 0;

    // Each initialises the applet, launches it, and waits until nothing more happens.
    void start(const std::wstring& arguments = L"");  // the children of <CommandLineArguments>
    void startAtSignInPage(const std::wstring& arguments = L"");
    void startSignedIn(const std::wstring& arguments = L"");

    // Launches the applet that the host has initialised, and waits until nothing more happens: the
    // service's announcement too, unless it is silent.
    void launchAndSettle(const std::wstring& arguments = L"");

    std::wstring call(const std::wstring& name, const std::wstring& xml = L"");
    // As the business-logic applet sends it, naming its instance.
    std::wstring callFromLogic(const std::wstring& name);
    std::future<std::wstring> callOnOtherThread(const std::wstring& name,
                                                const std::wstring& xml = L"");
    static std::wstring replyOf(std::future<std::wstring>& reply);

    // Straight into the DLL on the calling thread, as a host thread of its own delivers it.
    std::wstring callHere(const std::wstring& name, const std::wstring& xml = L"");

    // Asynchronously on the UI thread, where it can open a dialog inside another.
    void post(const std::wstring& name, const std::wstring& xml = L"");

    // Runs on the thread that sends the next message of this name, while it waits for the reply:
    // as a host does that dispatches what is sent to it meanwhile.
    void deliverInside(const std::wstring& name, std::function<void()> delivery);

    // Waits until the host has delivered all that is on its way.
    void settle();

    // The messages sent so far are forgotten.
    void forget();

    std::vector<Message> sent(const std::wstring& name) { return host.journal().messages(name); }
    Message awaitSent(const std::wstring& name, std::size_t count = 1);

    // "receiver name", then " async" and " main" as they apply, for each message sent. Left out are
    // those that come at times of their own (pings, and resizes on activation) and localisation.
    Texts trace();
    void expectSent(const std::vector<Sent>& expected);
    void expectExchanges(const std::vector<Exchange>& exchanges);

    // A message to the main view with this payload; a notice to its preferences page.
    Sent toView(const std::wstring& name, const std::wstring& payload = L"") const;
    Sent toPage(const std::wstring& notice) const;

    std::size_t countLogged(int level, const std::wstring& text);
    std::size_t countLoggedAsFormat(int level, const std::wstring& text);  // no value put in
    void awaitLogged(int level, const std::wstring& text, std::size_t count = 1);

    std::wstring localized(const std::wstring& key) const;  // the key without "$$$/QLNC/"
    int quitCount() { return host.uiThread().quitCount(); }
    void awaitQuit();
    void awaitShown();
    static HWND awaitAlert(const std::wstring& text = L"");
    static HWND findAlert() { return findDialog(IDC_ALERT_TEXT); }

    // Its answers go to "Receiver", named after `action`, which is also its heading.
    static std::wstring alert(const std::wstring& action, const std::wstring& more =
                                                              L"<okText>Yes</okText>"
                                                              L"<cancelText>No</cancelText>");

    HWND window = nullptr;

private:
    std::vector<Message> tracedMessages();
    void printJournal();

    std::wstring mainViewGuid_;
};

// The text at a path of a message's payload.
std::wstring textIn(const Message& message, XmlPath path);

// Runs the task on a thread of its own, which nobody joins. The thread starts the task only once it
// is detached: the threads library frees the record of a thread that has ended as soon as it is
// detached, while that thread is still using it on its way out, and hands the record to the next
// thread, whose locks and keys it then tears down. The next call on another thread would hang.
template <class Task>
void runDetached(Task task) {
    std::promise<void> detached;
    std::thread thread([task = std::move(task), go = detached.get_future()]() mutable {
        go.wait();
        task();
    });
    thread.detach();
    detached.set_value();
}

template <class Steps, class... Arguments>
void runScenario(const Arguments&... arguments) {
    if (isChildProcess())
        Steps(arguments...).run();
    else
        runCurrentTestInChild();
}

}  // namespace vantix::test

// Like TEST_F with the fixture Scenario, in a process of its own.
#define SCENARIO(suite, name) SCENARIO_F(Scenario, suite, name)

#define SCENARIO_F(fixture, suite, name) \
    struct suite##name : fixture {       \
        void steps() override;           \
    };                                   \
    TEST(suite, name) {                  \
        runScenario<suite##name>();      \
    }                                    \
    void suite##name::steps()
