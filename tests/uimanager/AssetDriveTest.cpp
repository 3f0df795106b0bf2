#include "uimanager/AssetDrive.h"

#include "support/StringUtils.h"
#include "tests/common/TestSupport.h"

namespace vantix::test {
namespace {

TEST(AssetDrive, OffersTheFreeLettersAndChoosesOne) {
    constexpr unsigned kAllButEAndG = ~(1u << 4 | 1u << 6);
    const struct {
        unsigned inUse;
        const wchar_t* wanted;
        const wchar_t* mounted;
        const wchar_t* letters;
        const wchar_t* chosen;
    } cases[] = {
        {kAllButEAndG, L"G:", L"", L"E:G:", L"G:"},     {kAllButEAndG, L"F:", L"", L"E:G:", L"G:"},
        {kAllButEAndG, L"H:", L"", L"E:G:", L"E:"},     {kAllButEAndG, L"g:", L"", L"E:G:", L"E:"},
        {kAllButEAndG, L"G:", L"F:", L"E:F:G:", L"F:"}, {~0u, L"G:", L"", L"", L""},
    };
    for (const auto& row : cases) {
        const DriveChoice choice = chooseDrive(row.inUse, row.wanted, row.mounted);
        EXPECT_EQ(StringUtils::Join({choice.letters.begin(), choice.letters.end()}, L""),
                  row.letters);
        EXPECT_EQ(choice.driveToMount, row.chosen) << row.wanted;
    }
}

}  // namespace
}  // namespace vantix::test
