#include "support/LocaleUtils.h"

#include "tests/common/TestSupport.h"

namespace vantix::test {
namespace {

TEST(LocaleUtils, TheUsersRegionCountsOnlyWithinTheUiLanguage) {
    const struct {
        LANGID ui;
        LANGID user;
        const wchar_t* locale;
    } cases[] = {
        {0x0809, 0x0809, L"en_GB"}, {0x0809, 0x0409, L"en_US"}, {0x0809, 0x0407, L"en_GB"},
        {0x0816, 0x0816, L"pt_BR"}, {0x040D, 0x040D, L"en_IL"}, {0x041E, 0x041E, L"en_US"},
        {0x0401, 0x1801, L"fr_MA"}, {0x0401, 0x0401, L"en_AE"}, {0x1004, 0x0409, L"zh_CN"},
        {0x0C04, 0x0409, L"zh_TW"}, {0x080A, 0x080A, L"es_MX"}, {0x0C0C, 0x0C0C, L"fr_CA"},
    };
    for (const auto& row : cases)
        EXPECT_EQ(LocaleUtils::LocaleForLanguages(row.ui, row.user), row.locale) << row.ui;
}

TEST(LocaleUtils, ThePreferenceWinsEvenWithoutItsTerminator) {
    constexpr wchar_t kKey[] = L"Software\\Morva\\TRELK";
    RegSetKeyValueW(HKEY_CURRENT_USER, kKey, L"QLLangPref", REG_BINARY, L"de_DE!",
                    5 * sizeof(wchar_t));
    EXPECT_EQ(LocaleUtils::GetUILocale(), L"de_DE");
    RegDeleteKeyW(HKEY_CURRENT_USER, kKey);
    EXPECT_EQ(LocaleUtils::GetUILocale(), L"en_US");
}

}  // namespace
}  // namespace vantix::test
