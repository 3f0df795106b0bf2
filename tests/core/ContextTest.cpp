#include <fstream>
#include <regex>
#include <sstream>

#include "handlers/HandlerTables.h"
#include "tests/core/ContextFixture.h"
#include "tests/scenarios/MessageNames.h"

namespace vantix::test {
namespace {

using testing::ElementsAre;
using testing::UnorderedElementsAreArray;
using Context = ContextFixture;

std::wstring feature(const std::wstring& name, const std::wstring& state,
                     const std::wstring& data = {}) {
    return L"<feature-entry id='com.morva.quob.qln.v1." + name + L"' state='" + state + L"'>" +
           xmlElement(L"data", data) + L"</feature-entry>";
}

bool respond(const std::wstring& entries) {
    return appContext().processFeatureResponse(L"<feature-response>" + entries +
                                               L"</feature-response>");
}

TEST(HandlerTables, HoldEveryNameOnce) {
    std::set<std::wstring> names;
    for (const HandlerTable& table : allHandlerTables()) {
        for (const HandlerEntry& entry : table)
            EXPECT_TRUE(names.insert(entry.name).second) << entry.name;
    }
    EXPECT_THAT(names, UnorderedElementsAreArray(kMessageNames));
}

// A document of the source tree, whole.
std::string sourceFile(const char* name) {
    std::ifstream file(std::string(VANTIX_SOURCE_DIR "/") + name);
    EXPECT_TRUE(file) << name;
    return {std::istreambuf_iterator<char>(file), {}};
}

// What the documents say it answers: the names that begin the rows of the message reference, and
// the count in the README.
TEST(HandlerTables, AreWhatTheDocumentsSayItAnswers) {
    std::vector<std::wstring> names;
    for (const HandlerTable& table : allHandlerTables()) {
        for (const HandlerEntry& entry : table)
            names.emplace_back(entry.name);
    }

    std::vector<std::wstring> rows;
    std::istringstream reference(sourceFile("docs/messages.md"));
    for (std::string line; std::getline(reference, line);) {
        if (line.starts_with("| `"))
            rows.emplace_back(line.begin() + 3, std::find(line.begin() + 3, line.end(), '`'));
    }
    EXPECT_THAT(rows, UnorderedElementsAreArray(names));

    std::smatch count;
    const std::string readme = sourceFile("README.md");
    ASSERT_TRUE(std::regex_search(readme, count, std::regex("answers ([0-9]+) of them")));
    EXPECT_EQ(std::stoul(count[1]), names.size());
}

TEST_F(Context, ALeaseKeepsItsContextThroughFinalizeButSendsNothingMore) {
    {
        const ApplicationContext::Lease lease;
        lease->quitDisableCount = 42;
        ApplicationContext::destroyInstance();
        EXPECT_EQ(ApplicationContext::existingInstance(), nullptr);
        EXPECT_EQ(context().quitDisableCount, 42);

        context().sendToCore(L"Late");
        EXPECT_THAT(takeSentNames(), ElementsAre());
        EXPECT_EQ(context().startThread([] {}), nullptr);
        EXPECT_EQ(timesLogged(L"ApplicationContext: Destructed..."), 0);
    }
    EXPECT_EQ(timesLogged(L"ApplicationContext: Destructed..."), 1);
    EXPECT_EQ(context().quitDisableCount, 1);
}

TEST_F(Context, ItsOwnThreadMayFinalizeIt) {
    context().startThread(ApplicationContext::destroyInstance);
    EXPECT_TRUE(waitUntil([&] { return timesLogged(L"ApplicationContext: Destructed...") == 1; }));
}

TEST_F(Context, ItsThreadHoldersGoBeforeItSaysItIsDestructed) {
    const auto holder = [] {
        return std::shared_ptr<WorkerThread>(new WorkerThread, [](WorkerThread* thread) {
            appletLogger(L"Test").trace(L"holder freed");
            std::default_delete<WorkerThread>()(thread);
        });
    };
    context().startupThread.set(holder());
    context().ackWaitThread.set(holder());
    ApplicationContext::destroyInstance();

    const std::vector<std::wstring> lines = log_.lines();
    const auto destructed = std::ranges::find(lines, L"10 ApplicationContext: Destructed...");
    ASSERT_NE(destructed, lines.end());
    EXPECT_EQ(std::count(lines.begin(), destructed, L"10 holder freed"), 2);
}

TEST_F(Context, TheLastFeatureEntryDecidesBadging) {
    EXPECT_TRUE(respond(feature(L"homePanelBadging", L"ENABLED")));
    EXPECT_TRUE(respond(feature(L"other", L"DISABLED")));
    EXPECT_FALSE(respond(L"<"));
    EXPECT_TRUE(context().badgingEnabled);
    respond(feature(L"homePanelBadging", L"ENABLED") + feature(L"homePanelBadging", L"enabled"));
    EXPECT_FALSE(context().badgingEnabled);
}

TEST_F(Context, TheDeprecationBannerShowsOnlyToASignedInUserWhoHasNotDismissedIt) {
    answer(L"LocalizeData", L"<localizedData><data>Ends on {0}</data></localizedData>");
    context().localizedStrings->loadAll();
    const auto outcomeOf = [](const wchar_t* state, const std::wstring& type) -> std::wstring {
        takeSent();
        respond(feature(
            L"selfUpdateDeprecateFeature", state,
            L"<details><type>" + type + L"</type><os-name><win>7</win></os-name></details>"));
        const std::vector<Command> sent = takeSent();
        return sent.empty()
                   ? L""
                   : sent.back().message + XMLParser(sent.back().xmlData).textAt(L"//isVisible");
    };

    EXPECT_EQ(outcomeOf(L"ENABLED", L"eol-notice"), L"UpdateSelfUpdateDeprecatedBanner");
    EXPECT_TRUE(context().selfUpdateDeprecatedState);
    EXPECT_EQ(context().selfUpdateDeprecatedText.get(), L"Ends on 7");

    context().signInComplete = true;
    EXPECT_EQ(outcomeOf(L"ENABLED", L"eol-notice"), L"UpdateSelfUpdateDeprecatedBanner");
    context().prefsManager->setCached(pref::kBannerDismissed, L"false");
    EXPECT_EQ(outcomeOf(L"ENABLED", L"eol-notice"), L"ShowSelfUpdateDeprecatedBannertrue");
    EXPECT_EQ(outcomeOf(L"ENABLED", L"other"), L"ShowSelfUpdateDeprecatedBannerfalse");
    EXPECT_EQ(outcomeOf(L"DISABLED", L"eol-notice"), L"ShowSelfUpdateDeprecatedBannerfalse");
    EXPECT_FALSE(context().selfUpdateDeprecatedState);
}

}  // namespace
}  // namespace vantix::test
