#include "tests/core/ContextFixture.h"

namespace vantix::test {
namespace {

using Localization = ContextFixture;

TEST_F(Localization, TheLocaleIsFetchedOnceAndDefaultsToEnglish) {
    const std::pair<const wchar_t*, const wchar_t*> cases[] = {
        {L"ja_JP", L"ja_JP"}, {L"", L"en_US"}, {L"<undefined/>", L"en_US"}};
    for (const auto& [reply, locale] : cases) {
        answer(L"GetLocaleForApplet", reply);
        LocalizationCache cache(*context().gateway);
        EXPECT_EQ(cache.getLocale(), locale);
        EXPECT_EQ(cache.getLocale(), locale);

        const std::vector<Command> sent = takeSent();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_THAT(XMLParser(sent[0].xmlData).textAt(L"/localize/path"),
                    testing::EndsWith(L"\\dist\\QLN\\resource\\Dictionary"));
    }
}

TEST_F(Localization, OnlyABatchIsKept) {
    LocalizationCache& cache = *context().localizationCache;
    answer(L"LocalizeData",
           L"<localizedData><data toLocalize='k'>early</data><data "
           L"toLocalize='k'>late</data></localizedData>");
    const std::wstring_view keys[] = {L"k", L"a&b"};
    cache.localizeBatch(keys);
    const Command request = takeSent().at(0);
    EXPECT_EQ(request.source(), knownApplet(L"Q7Container_UI"));
    EXPECT_EQ(XMLParser(request.xmlData).elementsAt(L"/localize/localizeData/data").size(), 2u);

    EXPECT_EQ(cache.getLocalizedString(L"k"), L"late");
    EXPECT_EQ(cache.getLocalizedString(L"other"), L"early");
    answer(L"LocalizeData", L"rubbish");
    EXPECT_EQ(cache.getLocalizedString(L"other"), L"");
    EXPECT_EQ(takeSent().size(), 2u);
}

TEST_F(Localization, TheCommonTextsAreLoadedOnceWhateverComesBack) {
    answer(L"LocalizeData", L"<undefined/>");
    context().localizedStrings->loadAll();
    EXPECT_EQ(context().localizedStrings->text(L"$$$/QLNC/Ok"), L"");

    const std::vector<Command> sent = takeSent();
    EXPECT_EQ(sent.size(), 1u + 104u);
    EXPECT_EQ(XMLParser(sent.at(0).xmlData).elementsAt(L"//data").size(), 102u);
    context().localizedStrings->loadAll();
    EXPECT_THAT(takeSent(), testing::IsEmpty());
}

}  // namespace
}  // namespace vantix::test
