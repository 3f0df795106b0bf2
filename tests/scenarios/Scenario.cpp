/*
 * Runs a scenario's steps against the applet in its host and supplies the calls, waits and
 * comparisons that they use. run() turns exceptions into failures, stops the host and then checks
 * its faults and log. The comparisons rest on the host's journal: awaitSent and awaitLogged poll
 * it, settle() waits until its log stops growing, and forget() empties its messages. startSignedIn
 * also keeps the main view's guid, which toView and toPage put into the messages they expect.
 */
#include "tests/scenarios/Scenario.h"

#include <objbase.h>

#include <algorithm>

namespace vantix::test {
namespace {

// Applies to the messages and to the log lines separately.
constexpr std::size_t kLinesOnFailure = 40;

// Gives for example "Q7Container_BL SignOutCancel async main". The marks come in this order, so
// expected routes have to be written the same way.
std::wstring routeOf(const Message& message) {
    return message.receiver() + L' ' + message.name + (message.isAsync ? L" async" : L"") +
           (message.mainThread ? L" main" : L"");
}

// Returns once the tasks posted before have started.
void drain(MessageThread& thread) {
    // Shared with the task, which may still run after a wait that gave up has left this function.
    const auto done = std::make_shared<std::atomic<bool>>(false);
    thread.post([done] { *done = true; });
    await(L"a thread of the host", [&] { return done->load(); });
}

}  // namespace

std::wstring textIn(const Message& message, XmlPath path) {
    return XMLParser(message.xml).textAt(path);
}

void Scenario::run() {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    // An exception, such as one from a wait, ends the steps but not the run: the host is still
    // stopped and the checks below still happen.
    try {
        steps();
    } catch (const std::exception& error) {
        ADD_FAILURE() << error.what();
    }
    if (testing::Test::HasFailure())
        printJournal();

    // Stopped first, so that the faults and the log are complete when they are read.
    host.stop();
    EXPECT_THAT(host.faults(), IsEmpty());
    // Holds for each scenario, whatever it tests: neither the password nor a token may appear in
    // the log.
    for (const LogLine& line : host.journal().log()) {
        for (const wchar_t* secret :
             {kPassword.c_str(), BusinessLogic::kAccessToken, BusinessLogic::kRefreshToken})
            EXPECT_THAT(line.text, Not(HasSubstr(std::wstring(secret))));
    }
}

void Scenario::printJournal() {
    const auto printLast = [](const auto& entries, const auto& describe) {
        // Starts at the last forty entries: 100 entries begin at index 60, 12 begin at 0. Without
        // the minimum, the unsigned subtraction would wrap around for a short list.
        for (std::size_t index = entries.size() - std::min(entries.size(), kLinesOnFailure);
             index < entries.size(); ++index)
            printLine(describe(entries[index]).substr(0, 120));
    };
    printLast(host.journal().messages(),
              [](const Message& message) { return L"  sent: " + routeOf(message); });
    std::vector<LogLine> log = host.journal().log();
    // Removed before the cut, so that these lines take no place among the last forty.
    std::erase_if(log, [](const LogLine& line) { return line.text.ends_with(L"Applet..."); });
    printLast(log, [](const LogLine& line) { return L"  log: " + line.text; });
}

void Scenario::start(const std::wstring& arguments) {
    host.initialize();
    launchAndSettle(arguments);
}

void Scenario::startAtSignInPage(const std::wstring& arguments) {
    start(arguments);
    awaitLogged(10, L"ShowKdpView");
    settle();
}

void Scenario::startSignedIn(const std::wstring& arguments) {
    // Has to come before the launch, which finds the user already signed in.
    businessLogic.setSignedIn(true);
    start(arguments);
    awaitSent(L"any.qlnc.app.SignedIn");
    settle();
    mainViewGuid_ = textIn(awaitSent(L"ShowTab"), L"/xmldata/guid");
}

void Scenario::launchAndSettle(const std::wstring& arguments) {
    constexpr wchar_t kAnnouncement[] = L"any.qlnc.app.StartedUp";
    // Counted before the launch, as an earlier launch may have left announcements in the journal:
    // with one there, the wait below is for the second.
    const std::size_t announced = sent(kAnnouncement).size();
    window = launch(L"<CommandLineArguments>" + arguments + L"</CommandLineArguments>");
    // A launch that returned no window has no OnUILaunch to wait for.
    if (window)
        awaitSent(L"OnUILaunch");
    // A service that this launch started announces itself a while later. Left to come in a later
    // step, the business logic would take it for a start of that step's life, and sign in there.
    if (!commandCenter.service().isSilent())
        awaitSent(kAnnouncement, announced + 1);
    settle();
}

std::wstring Scenario::call(const std::wstring& name, const std::wstring& xml) {
    return host.call({.name = name, .xml = xml, .source = {L"Caller", L"2.0", L"caller-1"}});
}

std::wstring Scenario::callFromLogic(const std::wstring& name) {
    return host.call({.name = name, .source = {kBusinessLogicId, L"1.0", kBusinessLogicInstance}});
}

std::future<std::wstring> Scenario::callOnOtherThread(const std::wstring& name,
                                                      const std::wstring& xml) {
    // Unlike one from std::async, this future does not wait in its destructor, where a failed
    // scenario would hang on its open dialog.
    std::packaged_task<std::wstring()> task([=, this] { return call(name, xml); });
    // Taken while the task is still here; the next line moves it away.
    std::future<std::wstring> reply = task.get_future();
    runDetached(std::move(task));
    return reply;
}

std::wstring Scenario::replyOf(std::future<std::wstring>& reply) {
    await(L"a reply",
          [&] { return reply.wait_for(std::chrono::seconds(0)) == std::future_status::ready; });
    return reply.get();
}

// Enters the DLL on the calling thread, without the host's own call in between. The reply is
// copied before it is freed, as the text must not be read afterwards.
std::wstring Scenario::callHere(const std::wstring& name, const std::wstring& xml) {
    const Message message{.name = name, .xml = xml, .source = {L"Caller", L"2.0", L"caller-1"}};
    const HostCommand command = message.toCommand();
    FreeReplyFunc freeReply = nullptr;
    const wchar_t* const text = host.exports().processMessage(&command, &freeReply);
    std::wstring reply = text ? text : L"";
    if (freeReply)
        freeReply(text);
    return reply;
}

void Scenario::post(const std::wstring& name, const std::wstring& xml) {
    // The name and payload are captured by value, since the task runs after this function has
    // returned.
    host.uiThread().post([=, this] { call(name, xml); });
}

void Scenario::deliverInside(const std::wstring& name, std::function<void()> delivery) {
    host.intercept(name, [this, name, delivery = std::move(delivery)](const Message&) {
        // Taken out before the delivery, so it acts only once, and a message of the same name sent
        // during the delivery does not start it again.
        host.intercept(name, {});  // this hook runs on as a copy
        delivery();
        return std::optional<std::wstring>();
    });
}

// A task of one thread may post to the other, so both are drained again until a whole pass adds no
// log line. Threads other than these two are noticed only through what they log.
void Scenario::settle() {
    std::size_t activity = 0;
    do {
        activity = host.journal().log().size();
        drain(host.worker());
        drain(host.uiThread());
    } while (activity != host.journal().log().size());
}

void Scenario::forget() {
    // Lets messages on their way arrive first, or they would be counted in the next step.
    settle();
    host.journal().forgetMessages();
}

// The count starts at one and includes what is already in the journal: a count of 2 returns the
// second message of that name since the last forget().
Message Scenario::awaitSent(const std::wstring& name, std::size_t count) {
    await(name, [&] { return sent(name).size() >= count; });
    return sent(name)[count - 1];
}

std::vector<Message> Scenario::tracedMessages() {
    std::vector<Message> messages = host.journal().messages();
    // Pings, resizes and requests for texts are left out, so that expected lists need not name
    // them.
    std::erase_if(messages, [](const Message& message) {
        return message.name == L"qlnc.app.PingRequest" || message.name == L"ResizeView" ||
               message.receiver() == kLocalizationId;
    });
    return messages;
}

Texts Scenario::trace() {
    Texts routes;
    std::ranges::transform(tracedMessages(), std::back_inserter(routes), routeOf);
    return routes;
}

// Compares routes, payloads and order in full, with the XML in canonical form on both sides.
// Clearing the journal at the end lets the next comparison start from nothing.
void Scenario::expectSent(const std::vector<Sent>& expected) {
    settle();
    Texts wanted;
    for (const Sent& message : expected)
        wanted.push_back(message.route + L' ' + canonicalXml(message.xml));
    Texts actual;
    for (const Message& message : tracedMessages())
        actual.push_back(routeOf(message) + L' ' + canonicalXml(message.xml));
    EXPECT_EQ(actual, wanted);
    host.journal().forgetMessages();
}

// Only the first exchange needs the clearing here; expectSent does it after each of them. The
// applet's state does carry over from one exchange to the next.
void Scenario::expectExchanges(const std::vector<Exchange>& exchanges) {
    forget();
    for (const Exchange& exchange : exchanges) {
        SCOPED_TRACE(toUtf8(exchange.name + L' ' + exchange.xml));
        EXPECT_THAT(call(exchange.name, exchange.xml), IsXml(exchange.reply));
        expectSent(exchange.sent);
    }
}

// The guid is stored by startSignedIn, so these expectations need a scenario that began with it.
Sent Scenario::toView(const std::wstring& name, const std::wstring& payload) const {
    return {L"Q7Container_UICore " + name,
            L"<xmldata><guid>" + mainViewGuid_ + L"</guid>" + payload + L"</xmldata>"};
}

Sent Scenario::toPage(const std::wstring& notice) const {
    return toView(L"ManageGeneralPreferences",
                  L"<data><messageName>" + notice + L"</messageName></data>");
}

// Compares the finished text, arguments included; countLoggedAsFormat below compares the format,
// for lines whose arguments vary.
std::size_t Scenario::countLogged(int level, const std::wstring& text) {
    return std::ranges::count_if(host.journal().log(), [&](const LogLine& line) {
        return line.level == level && line.text == text;
    });
}

std::size_t Scenario::countLoggedAsFormat(int level, const std::wstring& text) {
    return std::ranges::count_if(host.journal().log(), [&](const LogLine& line) {
        return line.level == level && line.format == text;
    });
}

void Scenario::awaitLogged(int level, const std::wstring& text, std::size_t count) {
    await(L"the log line " + text, [&] { return countLogged(level, text) >= count; });
}

std::wstring Scenario::localized(const std::wstring& key) const {
    return localization.text(L"$$$/QLNC/" + key);
}

void Scenario::awaitQuit() {
    await(L"WM_QUIT", [&] { return quitCount(); });
    settle();
}

void Scenario::awaitShown() {
    // A minimized window still counts as visible for IsWindowVisible, hence the second condition.
    await(L"the main window", [&] { return IsWindowVisible(window) && !IsIconic(window); });
    settle();
}

HWND Scenario::awaitAlert(const std::wstring& text) {
    return awaitDialog(IDC_ALERT_TEXT, text);
}

// The action serves as the heading and as the message to send on the click, and the context is
// made from it: "Retry" gives "about Retry". More elements go in last, inside the same root.
std::wstring Scenario::alert(const std::wstring& action, const std::wstring& more) {
    return L"<AlertWithList>" + xmlElement(L"heading", action) +
           xmlElement(L"onActionMessage", action) + xmlElement(L"context", L"about " + action) +
           L"<ActionReceiverClientInfo><id>Receiver</id><version>3.0</version>"
           L"<instanceId>r-1</instanceId></ActionReceiverClientInfo>" +
           more + L"</AlertWithList>";
}

}  // namespace vantix::test
