// Random interleavings of sign-ins, sign-outs, a quit, finalize and a second life, each drawn from
// a seed. Every word is delivered at a point that the seed fixes: at the top, once the applet has
// gone quiet after the one before, or inside the n-th call of a name that the applet makes into
// the host, either on the calling thread or by another host thread while the call waits for its
// answer. So a seed replays the same every time. At the end of each life the state must follow
// the host's last word.
//
// A seed of the fixed list runs alone by its name, and any other seeds through VANTIX_SEEDS, a list
// separated by commas:
//   scripts/test --gtest_filter='Fixed/Seeded.Interleaving/7343679'
//   VANTIX_SEEDS=17,90210 scripts/test --gtest_filter='Chosen/*'
#include <cstdlib>
#include <exception>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "framework/Guard.h"
#include "framework/Guarded.h"
#include "tests/scenarios/Scenario.h"

namespace vantix::test {
namespace {

// Picked at random once; a seed that fails stays in the list.
constexpr unsigned kFixedSeeds[] = {7343679, 7888539, 4935898, 8534290, 5895100, 8936508, 1888738,
                                    2353276, 2940401, 3619661, 3795345, 6049808, 4652269, 1731845,
                                    2415611, 8437007, 4900499, 7325050, 9679430, 1362664};

enum class Word { SignIn, SignOut, Quit, Finalize, Live, Replay };

// Where a word nested in a call of the applet is delivered.
enum class Way {
    Inside,        // on the thread that made the call, before it is answered
    WhileItWaits,  // by another host thread, and the call is answered once that has returned
};

struct Nested {
    Word word;
    const wchar_t* call;  // the applet's message to the host
    int nth;              // counted from the start of the step
    Way way;
    int thread;  // for WhileItWaits: the preferred one, unless it made the call
};

struct Step {
    Word word;
    int thread;  // 0 and 1 are this test's own, 2 the host's UI thread
    std::vector<Nested> inside{};
};

constexpr int kThreads = 3;
constexpr int kUiThread = 2;

// The calls of the applet into the host that each word leads to, where another word may come. The
// second life's include those of the start-up replay and of its own sign-in.
struct Calls {
    Word word;
    std::vector<const wchar_t*> names;
};

const Calls kCalls[] = {
    {Word::SignIn,
     {L"GetUserProfileXml", L"SetPersonGuid", L"GetValue", L"CreateView", L"INIT", L"Init",
      L"ShowTab"}},
    {Word::SignOut, {L"SignOutComplete"}},
    {Word::Quit, {L"qlnc.core.AppletUnRegistration", L"ReleaseWaitingRequests", L"ShuttingDown"}},
    {Word::Live,
     {L"CreateView", L"GetValue", L"qlnc.core.AppletRegistration", L"GetUserProfileXml",
      L"SetPersonGuid", L"INIT", L"Init"}},
};

// The replay of the start-up begins with it, on the start-up thread.
constexpr wchar_t kReplayMark[] = L"qlnc.core.AppletUnRegistration";

// What only a sign-in sends: none of it may follow a later sign-out.
constexpr const wchar_t* kSignInTraces[] = {L"any.qlnc.app.SignedIn", L"SetPersonGuid", L"INIT",
                                            L"Init", L"ShowTab"};

const wchar_t* nameOf(Word word) {
    constexpr const wchar_t* kNames[] = {L"sign-in",  L"sign-out",    L"quit",
                                         L"finalize", L"second life", L"replay"};
    return kNames[static_cast<int>(word)];
}

// Mostly two lives of two to four words each, a quit in about a third of them. The second life's
// launch always has a word inside. Finalize and the next life come only at the top: inside a call
// of the start-up thread, finalize would spend its whole patience of 10 s waiting for that thread.
std::vector<Step> draw(unsigned seed) {
    std::mt19937 random(seed);
    const auto chance = [&](unsigned percent) { return random() % 100 < percent; };
    const auto anyOf = [&](auto count) { return static_cast<int>(random() % count); };
    const auto nested = [&](Word around, bool withQuit) {
        const std::vector<const wchar_t*>& calls =
            std::ranges::find(kCalls, around, &Calls::word)->names;
        std::vector<Nested> inside;
        for (int count = around == Word::Live ? 1 + anyOf(3) : anyOf(3); count > 0; --count) {
            const Word word = withQuit && chance(20) ? Word::Quit
                              : chance(55)           ? Word::SignOut
                                                     : Word::SignIn;
            // A sign-in from another thread would wait for the view's locks that the waiting call
            // holds.
            const Way way = word != Word::SignIn && chance(50) ? Way::WhileItWaits : Way::Inside;
            inside.push_back(
                {word, calls[anyOf(calls.size())], chance(25) ? 2 : 1, way, anyOf(kThreads)});
        }
        return inside;
    };

    std::vector<Step> script;
    const int lives = chance(80) ? 2 : 1;
    for (int life = 0; life < lives; ++life) {
        const bool quits = chance(35);
        if (life > 0) {
            script.push_back({Word::Finalize, kUiThread});
            script.push_back({Word::Live, kUiThread, nested(Word::Live, quits)});
        }
        const int words = 2 + anyOf(3);
        const int quitAt = quits ? anyOf(words) : -1;
        for (int index = 0; index < words; ++index) {
            const Word word = index == quitAt ? Word::Quit
                              : chance(50)    ? Word::SignIn
                                              : Word::SignOut;
            script.push_back({word, anyOf(kThreads), nested(word, quits)});
        }
    }
    return script;
}

class Interleaving : public Scenario {
public:
    explicit Interleaving(unsigned seed) : seed_(seed), script_(draw(seed)) {}

protected:
    void steps() override;

private:
    // A word as the host delivered it. The order of the records is the order of delivery.
    struct Delivery {
        Word word;
        int life;
        std::wstring where;
        int begun;
        int ended = INT_MAX;
        std::size_t firstSent;  // the journal's messages until it began
        std::size_t lastSent = SIZE_MAX;
    };

    struct Armed {
        std::vector<Nested> due;
        std::map<std::wstring, int> calls;
    };

    enum class State { SignedOut, SignedIn, Either };

    std::size_t sentSoFar() { return host.journal().messages().size(); }
    bool isHostThread() const { return hostThreads_.contains(GetCurrentThreadId()); }

    void onThread(int thread, const std::function<void()>& task) {
        if (thread == kUiThread)
            host.uiThread().run(task);
        else
            threads_[thread].run(task);
    }

    std::size_t begin(Word word, const std::wstring& where) {
        const std::size_t sent = sentSoFar();
        return deliveries_.with([&](std::vector<Delivery>& deliveries) {
            deliveries.push_back({word, life_, where, ++clock_, INT_MAX, sent});
            return deliveries.size() - 1;
        });
    }

    void end(std::size_t index) {
        const std::size_t sent = sentSoFar();
        deliveries_.with([&](std::vector<Delivery>& deliveries) {
            deliveries[index].ended = ++clock_;
            deliveries[index].lastSent = sent;
        });
    }

    void say(Word word, const std::wstring& where);
    void onCall(const Message& message);
    void awaitLaunched(std::size_t since);
    State expected(const std::vector<Delivery>& life) const;
    void checkLife();
    std::wstring describe() const;

    const unsigned seed_;
    const std::vector<Step> script_;
    MessageThread threads_[2];
    std::set<DWORD> hostThreads_;  // written before the first hook
    Guarded<Armed> armed_;
    Guarded<std::vector<Delivery>> deliveries_;
    Guarded<std::set<std::wstring>> views_;  // those that this life has made
    int clock_ = 0;                          // under the lock of `deliveries_`
    std::atomic<int> life_ = 0;
    std::size_t lifeBegan_ = 0;
};

void Interleaving::say(Word word, const std::wstring& where) {
    const std::size_t delivery = begin(word, where);
    const Identity logic{kBusinessLogicId, L"1.0", kBusinessLogicInstance};
    switch (word) {
    case Word::SignIn:
        host.call({.name = L"SignInComplete", .source = logic});
        break;
    case Word::SignOut:
        host.call({.name = L"SignOutComplete", .source = logic});
        break;
    case Word::Quit:
        call(L"Quit", L"<data><noQuitDialog>true</noQuitDialog></data>");
        break;
    case Word::Finalize:
        host.finalize();
        break;
    case Word::Live:
        host.initialize();
        window = launch();
        break;
    case Word::Replay:
        break;
    }
    end(delivery);
}

// On the thread that makes the call, while it waits for the answer.
void Interleaving::onCall(const Message& message) {
    if (message.name == kReplayMark && !isHostThread()) {
        const bool first = deliveries_.with([&](const std::vector<Delivery>& deliveries) {
            return std::ranges::none_of(deliveries, [&](const Delivery& delivery) {
                return delivery.word == Word::Replay && delivery.life == life_;
            });
        });
        if (first)
            begin(Word::Replay, L"on the start-up thread");
        return;
    }
    // The host's worker delivers an asynchronous one whenever it comes to it.
    if (message.isAsync)
        return;
    const std::optional<Nested> due = armed_.with([&](Armed& armed) -> std::optional<Nested> {
        const int nth = ++armed.calls[message.name];
        const auto found = std::ranges::find_if(armed.due, [&](const Nested& nested) {
            return nested.call == message.name && nested.nth == nth;
        });
        if (found == armed.due.end())
            return std::nullopt;
        const Nested nested = *found;
        armed.due.erase(found);
        return nested;
    });
    if (!due)
        return;
    const std::wstring where =
        std::wstring(L"inside call ") + std::to_wstring(due->nth) + L" of " + due->call;
    if (due->way == Way::Inside) {
        say(due->word, where + L" on its thread");
        return;
    }
    const DWORD caller = GetCurrentThreadId();
    int thread = due->thread;
    for (int tries = 0; tries < kThreads; ++tries, thread = (thread + 1) % kThreads) {
        DWORD id = 0;
        onThread(thread, [&] { id = GetCurrentThreadId(); });
        if (id != caller)
            break;
    }
    onThread(thread, [&] { say(due->word, where + L" from thread " + std::to_wstring(thread)); });
}

// The launch hands the rest to the start-up thread, and the replay's sign-in comes back through the
// host's worker ahead of the business-logic applet's "OnUILaunch".
void Interleaving::awaitLaunched(std::size_t since) {
    await(L"the start-up thread's end of the launch", [&] {
        const std::vector<Message> messages = host.journal().messages();
        return std::any_of(messages.begin() + static_cast<std::ptrdiff_t>(since), messages.end(),
                           [](const Message& message) {
                               return message.name == L"OnUILaunch" ||
                                      message.name == L"ShuttingDown";
                           });
    });
    settle();
}

Interleaving::State Interleaving::expected(const std::vector<Delivery>& life) const {
    const auto quit = std::ranges::find(life, Word::Quit, &Delivery::word);
    const Delivery* last = nullptr;
    for (auto delivery = life.begin(); delivery != life.end(); ++delivery) {
        const bool signsIn = delivery->word == Word::SignIn || delivery->word == Word::Replay;
        // A sign-in after the quit is refused, and changes nothing.
        if (delivery->word == Word::SignOut || (signsIn && delivery < quit))
            last = &*delivery;
    }
    if (!last || last->word == Word::SignOut)
        return State::SignedOut;
    // A quit that came before the sign-in was done ended it where it was.
    return quit != life.end() && quit->begun < last->ended ? State::Either : State::SignedIn;
}

void Interleaving::checkLife() {
    settle();
    const std::vector<Message> messages = host.journal().messages();
    std::vector<Delivery> life = deliveries_.get();
    std::erase_if(life, [&](const Delivery& delivery) { return delivery.life != life_; });
    const auto isSignIn = [&](const Delivery& delivery) {
        return delivery.word == Word::SignIn || delivery.word == Word::Replay;
    };
    const auto quit = std::ranges::find(life, Word::Quit, &Delivery::word);

    // Until a later sign-in, nothing of a sign-in follows a sign-out.
    for (auto signOut = life.begin(); signOut != life.end(); ++signOut) {
        if (signOut->word != Word::SignOut)
            continue;
        const auto next = std::find_if(std::next(signOut), life.end(), [&](const Delivery& later) {
            return isSignIn(later) && (quit == life.end() || &later < &*quit);
        });
        const std::size_t until = next == life.end() ? messages.size() : next->firstSent;
        Texts traces;
        for (std::size_t index = signOut->firstSent; index < until; ++index) {
            if (std::ranges::find(kSignInTraces, messages[index].name) != std::end(kSignInTraces))
                traces.push_back(messages[index].receiver() + L' ' + messages[index].name);
        }
        EXPECT_THAT(traces, IsEmpty()) << "sent after the sign-out " << toUtf8(signOut->where);
    }

    // A view of an earlier life is going away, and its initialisation would be lost.
    const std::set<std::wstring> views = views_.get();
    for (std::size_t index = lifeBegan_; index < messages.size(); ++index) {
        if (messages[index].name == L"INIT") {
            EXPECT_TRUE(views.contains(textIn(messages[index], L"/xmldata/guid")))
                << "\"INIT\" went to a view of an earlier life";
        }
    }

    // Once the applet has said it shuts down, only a sign-out that the host delivers later tells
    // the core of itself.
    const auto shutDown =
        std::find_if(messages.begin() + static_cast<std::ptrdiff_t>(lifeBegan_), messages.end(),
                     [](const Message& message) { return message.name == L"ShuttingDown"; });
    Texts afterQuit;
    for (auto message = shutDown == messages.end() ? shutDown : std::next(shutDown);
         message != messages.end(); ++message) {
        const std::size_t index = static_cast<std::size_t>(message - messages.begin());
        const bool askedFor = std::ranges::any_of(life, [&](const Delivery& delivery) {
            return delivery.word == Word::SignOut && delivery.firstSent <= index &&
                   index < delivery.lastSent;
        });
        if (!(askedFor && message->name == L"SignOutComplete" && message->receiver() == kCore))
            afterQuit.push_back(message->receiver() + L' ' + message->name);
    }
    EXPECT_THAT(afterQuit, IsEmpty()) << "sent after \"ShuttingDown\"";

    const State state = expected(life);
    const std::wstring profile = call(L"GetUserProfileXml");
    if (state == State::SignedOut) {
        EXPECT_EQ(profile, L"<undefined/>") << "signed out, yet the profile is held";
    } else if (state == State::SignedIn) {
        EXPECT_THAT(profile, HasSubstr(BusinessLogic::kAccessToken)) << "signed in without a token";
    } else if (profile != L"<undefined/>") {
        EXPECT_THAT(profile, HasSubstr(BusinessLogic::kEmail));
    }
    // The signed-in flag as a host sees it: only a signed-in applet initialises its view.
    if (quit == life.end() && state != State::Either) {
        const std::size_t before = sent(L"INIT").size();
        call(L"InitView");
        EXPECT_EQ(sent(L"INIT").size() - before, state == State::SignedIn ? 1u : 0u)
            << "the signed-in flag is " << (state == State::SignedIn ? "clear" : "set");
    }
}

std::wstring Interleaving::describe() const {
    std::wostringstream text;
    text << L"seed " << seed_ << L" delivered:\n";
    for (const Delivery& delivery : deliveries_.get()) {
        text << L"  life " << delivery.life + 1 << L": " << nameOf(delivery.word) << L' '
             << delivery.where << L'\n';
    }
    return text.str();
}

void Interleaving::steps() {
    SCOPED_TRACE("seed " + std::to_string(seed_));
    // Also when a wait runs out and throws.
    const ScopeExit account([this] {
        if (std::uncaught_exceptions() || testing::Test::HasFailure())
            printLine(describe());
    });
    hostThreads_.insert(GetCurrentThreadId());
    for (int thread = 0; thread < kThreads; ++thread)
        onThread(thread, [&] { hostThreads_.insert(GetCurrentThreadId()); });
    host.worker().run([&] { hostThreads_.insert(GetCurrentThreadId()); });
    std::set<std::wstring> names = {kReplayMark};
    for (const Calls& calls : kCalls)
        names.insert(calls.names.begin(), calls.names.end());
    for (const std::wstring& name : names)
        host.intercept(name, [this](const Message& message) {
            onCall(message);
            return std::optional<std::wstring>();
        });

    host.filterReplies([this](const Message& message, std::wstring reply) {
        if (message.name == L"CreateView")
            views_.with([&](std::set<std::wstring>& views) { views.insert(reply); });
        return reply;
    });
    startAtSignInPage();
    businessLogic.setSignedIn(true);  // and so it answers every request for the profile
    lifeBegan_ = sentSoFar();
    for (const Step& step : script_) {
        if (step.word == Word::Finalize) {
            checkLife();
            say(Word::Finalize, L"at the top");
            views_.set({});
            ++life_;
            continue;
        }
        armed_.set({step.inside, {}});
        const std::size_t before = sentSoFar();
        if (step.word == Word::Live)
            lifeBegan_ = before;
        onThread(step.thread, [&] {
            say(step.word, L"at the top from thread " + std::to_wstring(step.thread));
        });
        if (step.word == Word::Live)
            awaitLaunched(before);
        settle();
        armed_.set({});
    }
    checkLife();
}

class Seeded : public testing::TestWithParam<unsigned> {};

TEST_P(Seeded, Interleaving) {
    runScenario<Interleaving>(GetParam());
}

std::vector<unsigned> chosenSeeds() {
    std::vector<unsigned> seeds;
    const char* const list = std::getenv("VANTIX_SEEDS");
    std::istringstream text(list ? list : "");
    for (std::string seed; std::getline(text, seed, ',');)
        seeds.push_back(static_cast<unsigned>(std::strtoul(seed.c_str(), nullptr, 10)));
    return seeds;
}

std::string seedName(const testing::TestParamInfo<unsigned>& seed) {
    return std::to_string(seed.param);
}

INSTANTIATE_TEST_SUITE_P(Fixed, Seeded, testing::ValuesIn(kFixedSeeds), seedName);
INSTANTIATE_TEST_SUITE_P(Chosen, Seeded, testing::ValuesIn(chosenSeeds()), seedName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(Seeded);

}  // namespace
}  // namespace vantix::test
